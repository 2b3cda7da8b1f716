/*
 * Builds a map from dotted path to the members scripts can reach there, starting at the tables
 * held by Lua globals. WalkSurface copies the global names first, then hands each table that is
 * not skipped to one Walker. The Walker takes its table from the top of the Lua stack, sorts the
 * members into an entry and recurses into tables under string keys. Its set of visited addresses
 * is shared by the whole run.
 */
#include "platform/lua/SurfaceWalk.h"

#include <vector>

#include "platform/lua/ClassInfo.h"
#include "platform/lua/LuaApi.h"

namespace Lua {

namespace {

using Kind = SurfaceEntry::Kind;

// The metamethods every bridge table carries; they are no members of the class.
bool IsMachinery(const std::string& name) {
  return name == "__index" || name == "__newindex" || name == "__gc" || name == "__tostring" ||
         name == "__eq" || name == "__call";
}

const char* ClassName(lua_State* L, int table) {
  lua_rawgeti(L, table, detail::kClass);
  const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return cls ? cls->Name() : nullptr;
}

// The string keys of the table at integer key `key` of the table at `t`.
std::set<std::string> KeysAt(lua_State* L, int t, int key) {
  lua_rawgeti(L, t, key);
  std::set<std::string> keys = StringKeys(L, lua_gettop(L));
  lua_pop(L, 1);
  return keys;
}

class Walker {
 public:
  explicit Walker(lua_State* L) : state_(L) {}

  // The table on top of the stack, reached as `path`.
  void Walk(const std::string& path) {
    const int t = lua_gettop(state_);
    // The first path wins and cycles end here: if A.B and global B are the same table and A is
    // walked first, only A.B is recorded.
    if (!seen_.insert(lua_topointer(state_, t)).second) return;  // reached twice (an alias)
    // Nested walks insert into this map too, but std::map insertion keeps the reference valid.
    SurfaceEntry& e = entries_[path];
    lua_rawgeti(state_, t, detail::kKind);
    const int kind = lua_isnumber(state_, -1) ? static_cast<int>(lua_tointeger(state_, -1)) : 0;
    lua_pop(state_, 1);
    // A missing or unknown kind counts as Module, whose class slots are not read.
    e.kind = kind == 1 ? Kind::Class : kind == 2 ? Kind::StaticLib : kind == 3 ? Kind::Enum : Kind::Module;
    if (e.kind != Kind::Module) {
      lua_rawgeti(state_, t, detail::kBase);
      if (lua_istable(state_, -1))
        if (const char* base = ClassName(state_, lua_gettop(state_))) e.base = base;
      lua_pop(state_, 1);
      const std::set<std::string> getters = KeysAt(state_, t, detail::kGetters);
      const std::set<std::string> setters = KeysAt(state_, t, detail::kSetters);
      e.events = KeysAt(state_, t, detail::kEvents);
      e.statics = KeysAt(state_, t, detail::kStatics);
      // For a class with getters x, y and setters y, z and no events: x is read-only, y read-write
      // and, in the next loop, z write-only.
      for (const auto& g : getters) {
        if (e.kind == Kind::Enum)
          e.values.insert(g);
        else if (!e.events.count(g))
          (setters.count(g) ? e.readWrite : e.readOnly).insert(g);
      }
      for (const auto& s : setters)
        if (!getters.count(s)) e.writeOnly.insert(s);
    }
    // Names are gathered before recursing, because the lua_settop after each nested walk would
    // drop the key lua_next continues from.
    std::vector<std::string> nested;
    lua_pushnil(state_);
    while (lua_next(state_, t) != 0) {
      if (lua_type(state_, -2) == LUA_TSTRING) {
        const std::string key = lua_tostring(state_, -2);
        if (lua_isfunction(state_, -1) && !IsMachinery(key))
          e.functions.insert(key);
        else if (lua_istable(state_, -1))
          nested.push_back(key);
      }
      lua_pop(state_, 1);
    }
    for (const auto& key : nested) {
      lua_pushstring(state_, key.c_str());
      lua_rawget(state_, t);
      std::string inner = path;
      inner += '.';
      inner += key;
      Walk(inner);
      lua_settop(state_, t);
    }
    // A module that only groups others gets no entry, while its nested tables keep theirs. This
    // must come last, since erasing invalidates e.
    if (e.kind == Kind::Module && e.functions.empty()) entries_.erase(path);
  }

  std::map<std::string, SurfaceEntry> Take() { return std::move(entries_); }

 private:
  lua_State* state_;
  std::set<const void*> seen_;
  std::map<std::string, SurfaceEntry> entries_;
};

}  // namespace

// The index must not be relative to the top, as the pushed nil would shift it. A non-table gives
// an empty set, which covers absent slots.
std::set<std::string> StringKeys(lua_State* L, int table) {
  std::set<std::string> keys;
  if (!lua_istable(L, table)) return keys;
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    // The type test comes first because lua_tostring would convert a number key in place and
    // confuse lua_next.
    if (lua_type(L, -2) == LUA_TSTRING) keys.insert(lua_tostring(L, -2));
    lua_pop(L, 1);
  }
  return keys;
}

std::map<std::string, SurfaceEntry> WalkSurface(lua_State* L, const std::set<std::string>& skipGlobals) {
  const int top = lua_gettop(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  const std::set<std::string> globals = StringKeys(L, lua_gettop(L));
  lua_settop(L, top);
  Walker walker(L);
  for (const auto& name : globals) {
    if (skipGlobals.count(name)) continue;
    lua_getglobal(L, name.c_str());
    if (lua_istable(L, -1)) walker.Walk(name);
    lua_settop(L, top);
  }
  return walker.Take();
}

}  // namespace Lua
