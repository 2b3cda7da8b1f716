#include "tools/lua-api/LuaApiList.h"

#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "binding/LuaBinder.h"
#include "binding/callbacks/DelegateFactory.h"
#include "platform/lua/ClassInfo.h"
#include "platform/lua/Lua.h"
#include "platform/lua/LuaApi.h"

namespace LuaApi {
namespace {

enum class Kind { Module, Class, StaticLib, Enum };

struct Entry {
  Kind kind = Kind::Module;
  std::string base;
  std::set<std::string> functions;
  std::set<std::string> readWrite, readOnly, writeOnly;
  std::set<std::string> values;  // enumeration members
};

// The metamethods every bridge table carries; they are no members of the class.
bool IsMachinery(const std::string& name) {
  return name == "__index" || name == "__newindex" || name == "__gc" || name == "__tostring" ||
         name == "__eq" || name == "__call";
}

std::set<std::string> StringKeys(lua_State* L, int table) {
  std::set<std::string> keys;
  if (!lua_istable(L, table)) return keys;
  lua_pushnil(L);
  while (lua_next(L, table) != 0) {
    if (lua_type(L, -2) == LUA_TSTRING) keys.insert(lua_tostring(L, -2));
    lua_pop(L, 1);
  }
  return keys;
}

const char* ClassName(lua_State* L, int table) {
  lua_rawgeti(L, table, Lua::detail::kClass);
  const auto* cls = static_cast<const Lua::ClassInfo*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return cls ? cls->Name() : nullptr;
}

class Walker {
 public:
  explicit Walker(lua_State* L) : state_(L) {}

  // The table on top of the stack, reached as `path`.
  void Walk(const std::string& path) {
    const int t = lua_gettop(state_);
    if (!seen_.insert(lua_topointer(state_, t)).second) return;  // reached twice (an alias)
    Entry& e = entries_[path];
    lua_rawgeti(state_, t, Lua::detail::kKind);
    const int kind = lua_isnumber(state_, -1) ? static_cast<int>(lua_tointeger(state_, -1)) : 0;
    lua_pop(state_, 1);
    e.kind = kind == 1 ? Kind::Class : kind == 2 ? Kind::StaticLib : kind == 3 ? Kind::Enum : Kind::Module;
    if (e.kind != Kind::Module) {
      lua_rawgeti(state_, t, Lua::detail::kBase);
      if (lua_istable(state_, -1))
        if (const char* base = ClassName(state_, lua_gettop(state_))) e.base = base;
      lua_pop(state_, 1);
      lua_rawgeti(state_, t, Lua::detail::kGetters);
      const std::set<std::string> getters = StringKeys(state_, lua_gettop(state_));
      lua_pop(state_, 1);
      lua_rawgeti(state_, t, Lua::detail::kSetters);
      const std::set<std::string> setters = StringKeys(state_, lua_gettop(state_));
      lua_pop(state_, 1);
      for (const auto& g : getters) {
        if (e.kind == Kind::Enum)
          e.values.insert(g);
        else
          (setters.count(g) ? e.readWrite : e.readOnly).insert(g);
      }
      for (const auto& s : setters)
        if (!getters.count(s)) e.writeOnly.insert(s);
    }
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
    // A module that holds nothing of its own is only a path to what it holds.
    if (e.kind == Kind::Module && e.functions.empty()) entries_.erase(path);
  }

  const std::map<std::string, Entry>& Entries() const { return entries_; }

 private:
  lua_State* state_;
  std::set<const void*> seen_;
  std::map<std::string, Entry> entries_;
};

void Names(std::ostringstream& out, const char* label, const std::set<std::string>& names) {
  if (names.empty()) return;
  out << "- " << label << ":";
  const char* sep = " ";
  for (const auto& n : names) {
    out << sep << '`' << n << '`';
    sep = ", ";
  }
  out << "\n";
}

}  // namespace

std::string Markdown() {
  Lua::LuaState state;
  state.OpenLibs();
  lua_State* L = state.L();
  lua_settop(L, 0);
  // The globals before the surface is bound are the Lua libraries', not the surface's.
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  const std::set<std::string> before = StringKeys(L, 1);
  lua_settop(L, 0);
  LuaBinder::Bind(state);
  DelegateFactory::Init();

  // Classes opened on first use are opened now, so that they are listed too.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "preload");
  const std::set<std::string> preloads = StringKeys(L, lua_gettop(L));
  lua_settop(L, 0);
  for (const auto& path : preloads) {
    lua_getglobal(L, "require");
    lua_pushstring(L, path.c_str());
    if (lua_pcall(L, 1, 0, 0) != 0) lua_pop(L, 1);
  }

  Walker walker(L);
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  const std::set<std::string> after = StringKeys(L, 1);
  lua_settop(L, 0);
  for (const auto& name : after) {
    if (before.count(name)) continue;
    lua_getglobal(L, name.c_str());
    if (lua_istable(L, -1)) walker.Walk(name);
    lua_settop(L, 0);
  }

  std::ostringstream out;
  out << "# The Lua API\n\n"
         "Every class, static library and enumeration the binding registers, with its members, as\n"
         "the scripts see them (dotted names are the globals' paths). Generated from the live\n"
         "registry by `tools/lua-api` (velmora-lua-api): do not edit by hand. After changing a\n"
         "wrapper, regenerate it with\n\n"
         "```\ncmake --build --preset debug --target lua-api-doc\n```\n\n"
         "The test `LuaApiList.CommittedListMatchesTheRegistry` fails while this file and the\n"
         "registry differ. What a member does is in the wrapped class's header.\n";
  std::string module;
  for (const auto& [path, e] : walker.Entries()) {
    const std::string top = path.substr(0, path.find('.'));
    if (top != module) {
      module = top;
      out << "\n## " << module << "\n";
    }
    const char* kind = e.kind == Kind::Class       ? "class"
                       : e.kind == Kind::StaticLib ? "static library"
                       : e.kind == Kind::Enum      ? "enumeration"
                                                   : "module functions";
    out << "\n### `" << path << "` (" << kind;
    if (!e.base.empty()) out << ", base `" << e.base << '`';
    out << ")\n\n";
    const bool any = !e.functions.empty() || !e.readWrite.empty() || !e.readOnly.empty() ||
                     !e.writeOnly.empty() || !e.values.empty();
    if (!any) out << "- no members of its own\n";
    Names(out, "values", e.values);
    Names(out, "functions", e.functions);
    Names(out, "fields (read and write)", e.readWrite);
    Names(out, "fields (read only)", e.readOnly);
    Names(out, "fields (write only)", e.writeOnly);
  }
  return out.str();
}

std::optional<std::string> FirstDifference(const std::string& committed, const std::string& generated) {
  if (committed == generated) return std::nullopt;
  std::istringstream a(committed), b(generated);
  std::string la, lb;
  for (int line = 1;; ++line) {
    const bool ha = static_cast<bool>(std::getline(a, la));
    const bool hb = static_cast<bool>(std::getline(b, lb));
    if (!ha && !hb) return "line endings differ";
    if (ha != hb || la != lb) {
      std::string out = "line " + std::to_string(line);
      out += ": the file has \"";
      out += ha ? la : "(its end)";
      out += "\", the registry gives \"";
      out += hb ? lb : "(its end)";
      out += '"';
      return out;
    }
  }
}

}  // namespace LuaApi
