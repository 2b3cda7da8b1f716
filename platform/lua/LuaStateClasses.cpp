// The class tables: the registrar that builds them and the metamethods every class,
// static library, enumeration and object box carries.
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaStateParts.h"
#include "platform/lua/Stack.h"

namespace Lua {

namespace {

// The table the dispatch functions search for `self` (argument 1): an object's class
// table, or the table itself (static members). Leaves the arguments at `nargs` and
// pushes the table; false for an object without one. Any other self (only a call by
// hand passes one) is a Lua error.
bool PushDispatchFor(lua_State* L, const char* fn, int nargs) {
  const int t = lua_type(L, 1);
  if (t != LUA_TUSERDATA && t != LUA_TTABLE)
    return luaL_error(L, "bad argument #1 to '%s' (object or class table expected, got %s)", fn,
                      lua_typename(L, t));
  lua_settop(L, nargs);
  if (t == LUA_TUSERDATA) return lua_getmetatable(L, 1) != 0;
  lua_pushvalue(L, 1);
  return true;
}

// A key as error texts show it.
const char* KeyText(lua_State* L, int idx) {
  const int t = lua_type(L, idx);
  if (t == LUA_TSTRING || t == LUA_TNUMBER) return lua_tostring(L, idx);
  return lua_typename(L, t);
}

// Registered chains are a few classes long; a script can rawset a base link into a
// loop, which the walks below would follow for ever.
constexpr int kMaxBaseDepth = 64;

// The error of a walk that went too deep, naming the class it started from: the
// object's (argument 1) or, for a class table or static library, its own.
int BaseLoopError(lua_State* L) {
  const char* name = "static library";
  if (ObjectBox* b = ToBox(L, 1)) {
    name = b->cls->Name();
  } else if (lua_istable(L, 1)) {
    lua_rawgeti(L, 1, detail::kClass);
    if (const auto* cls = static_cast<const ClassInfo*>(lua_touserdata(L, -1))) name = cls->Name();
  }
  return luaL_error(L, "the base classes of '%s' form a loop (or a chain deeper than %d)", name,
                    kMaxBaseDepth);
}

// __index of every class, static library and enumeration table: raw members first,
// then getters, then the base class, so members reach through the whole chain.
int IndexFn(lua_State* L) {
  if (!PushDispatchFor(L, "__index", 2)) return 0;
  for (int depth = 0;; ++depth) {  // stack: object key table
    if (depth > kMaxBaseDepth) return BaseLoopError(L);
    lua_pushvalue(L, 2);
    lua_rawget(L, 3);
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    lua_rawgeti(L, 3, detail::kGetters);
    if (lua_istable(L, -1)) {
      lua_pushvalue(L, 2);
      lua_rawget(L, -2);
      if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 1);
        return 1;
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_rawgeti(L, 3, detail::kBase);
    if (!lua_istable(L, -1)) {
      lua_pushnil(L);
      return 1;
    }
    lua_replace(L, 3);
  }
}

int NewIndexFn(lua_State* L) {
  const bool instance = lua_type(L, 1) == LUA_TUSERDATA;
  if (!PushDispatchFor(L, "__newindex", 3)) return 0;
  bool readOnly = false;
  for (int depth = 0;; ++depth) {  // stack: object key value table
    if (depth > kMaxBaseDepth) return BaseLoopError(L);
    lua_rawgeti(L, 4, detail::kSetters);
    if (lua_istable(L, -1)) {
      lua_pushvalue(L, 2);
      lua_rawget(L, -2);
      if (lua_isfunction(L, -1)) {
        lua_pushvalue(L, 1);
        lua_pushvalue(L, 3);
        lua_call(L, 2, 0);
        return 0;
      }
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_rawgeti(L, 4, detail::kGetters);
    if (lua_istable(L, -1)) {
      lua_pushvalue(L, 2);
      lua_rawget(L, -2);
      readOnly = readOnly || lua_isfunction(L, -1);
      lua_pop(L, 1);
    }
    lua_pop(L, 1);
    lua_rawgeti(L, 4, detail::kBase);
    if (!lua_istable(L, -1)) break;
    lua_replace(L, 4);
  }
  if (readOnly) return luaL_error(L, "variable '%s' is read-only", KeyText(L, 2));
  if (instance) return luaL_error(L, "field or property '%s' does not exist", KeyText(L, 2));
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

// __gc of every box. Scripts can reach it (it is a field of the class table), so it
// frees nothing while the box is still reachable: the collector drops a box from the
// registry's weak table of live boxes before it runs the box's finaliser, and a call
// that still finds the box there is a script's. Once run, the box reads as disposed
// and a second run does nothing.
int BoxGc(lua_State* L) {
  ObjectBox* b = ToBox(L, 1);
  if (!b) return 0;
  lua_pushlightuserdata(L, &detail::liveBoxesKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) {
    lua_pushlightuserdata(L, b);
    lua_rawget(L, -2);
    if (lua_rawequal(L, -1, 1))
      return luaL_error(L, "'__gc' is called by the collector only: the object is still in use");
  }
  lua_settop(L, 1);
  if (b->ptr) {
    lua_pushlightuserdata(L, &detail::objectCacheKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(L, b->ptr);
    lua_rawget(L, -2);
    if (lua_rawequal(L, -1, 1)) {
      lua_pushlightuserdata(L, b->ptr);
      lua_pushnil(L);
      lua_rawset(L, -4);
    }
    lua_pop(L, 2);
  }
  if (auto finalize = std::exchange(b->finalize, nullptr)) finalize(b);
  b->ptr = nullptr;
  b->life.reset();  // all the box holds: nothing is left for its destructor
  return 0;
}

// Preloaded classes are opened the first time their module is asked for them.
int PreloadIndex(lua_State* L) {  // (module, key); upvalue 1: the module's dotted path
  if (lua_type(L, 2) != LUA_TSTRING) return 0;
  lua_settop(L, 2);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushliteral(L, ".");
  lua_pushvalue(L, 2);
  lua_concat(L, 3);  // path
  lua_pushlightuserdata(L, &detail::preloadKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_pushvalue(L, -2);
  lua_rawget(L, -2);
  if (!lua_isfunction(L, -1)) {
    lua_pushnil(L);
    return 1;
  }
  lua_pushvalue(L, -3);
  lua_call(L, 1, 1);  // the class table
  // package.loaded[path] = class, so a later require does not open it again.
  // stack: module key path preloads class
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaded");
  lua_pushvalue(L, 3);
  lua_pushvalue(L, 5);
  lua_settable(L, -3);
  lua_pop(L, 2);
  return 1;
}

// The generic text of an object: engine objects show their name and class.
int ToStringFn(lua_State* L) {
  ObjectBox* b = ToBox(L, 1);
  if (!b) {
    lua_pushstring(L, luaL_typename(L, 1));
    return 1;
  }
  if (!b->Alive()) {
    lua_pushliteral(L, "null");
    return 1;
  }
  void* p = b->ptr;
  if (b->life && CastTo(b->cls, ClassOf<Engine::Object>(), &p)) {
    const std::string& name = static_cast<Engine::Object*>(p)->Name();
    lua_pushfstring(L, "%s (%s)", name.c_str(), b->cls->Name());
    return 1;
  }
  lua_pushfstring(L, "%s: %p", b->cls->Name(), b->ptr);
  return 1;
}

}  // namespace

namespace detail {

int IsNilFn(lua_State* L) {
  const int t = lua_type(L, 1);
  if (t == LUA_TNIL || t == LUA_TNONE) {
    lua_pushboolean(L, 1);
    return 1;
  }
  ObjectBox* b = ToBox(L, 1);
  lua_pushboolean(L, b && !b->Alive());
  return 1;
}

}  // namespace detail

// ---------------------------------------------------------------- registrar

void LuaState::CheckRegistering(const char* what) const {
  if (depth_ < 1)
    throw std::logic_error(std::string("cannot open ") + what + ": no module is open in the registrar");
}

void LuaState::BeginModule(const char* name) {
  if (!name) {
    lua_pushvalue(state_, LUA_GLOBALSINDEX);
    modulePath_.push_back("");
    ++depth_;
    return;
  }
  CheckRegistering("module");
  lua_pushstring(state_, name);
  lua_rawget(state_, -2);
  if (!lua_istable(state_, -1)) {
    lua_pop(state_, 1);
    lua_newtable(state_);
    lua_pushstring(state_, name);
    lua_pushvalue(state_, -2);
    lua_rawset(state_, -4);
  }
  const std::string& parent = modulePath_.back();
  modulePath_.push_back(parent.empty() ? std::string(name) : parent + "." + name);
  ++depth_;
}

void LuaState::EndModule() {
  if (depth_ < 1) throw std::logic_error("no module to close in the registrar");
  lua_pop(state_, 1);
  modulePath_.pop_back();
  --depth_;
}

// A table whose members are found through the registered getters and setters: the
// shape of every class metatable and static library.
void LuaState::PushDispatchTable() {
  lua_newtable(state_);
  lua_pushliteral(state_, "__index");
  lua_pushcfunction(state_, IndexFn);
  lua_rawset(state_, -3);
  lua_pushliteral(state_, "__newindex");
  lua_pushcfunction(state_, NewIndexFn);
  lua_rawset(state_, -3);
  lua_newtable(state_);
  lua_rawseti(state_, -2, detail::kGetters);
  lua_newtable(state_);
  lua_rawseti(state_, -2, detail::kSetters);
}

int LuaState::MetaRef(const ClassInfo* cls) {
  auto it = metaRefs_.find(cls);
  if (it != metaRefs_.end()) return it->second;
  PushDispatchTable();
  lua_pushliteral(state_, "__gc");
  lua_pushcfunction(state_, BoxGc);
  lua_rawset(state_, -3);
  lua_pushliteral(state_, "__tostring");
  lua_pushcfunction(state_, ToStringFn);
  lua_rawset(state_, -3);
  lua_pushlightuserdata(state_, const_cast<ClassInfo*>(cls));
  lua_rawseti(state_, -2, detail::kClass);
  lua_pushvalue(state_, -1);
  lua_setmetatable(state_, -2);  // class tables dispatch their static members the same way
  lua_pushlightuserdata(state_, const_cast<ClassInfo*>(cls));
  lua_pushvalue(state_, -2);
  lua_rawset(state_, LUA_REGISTRYINDEX);
  const int ref = luaL_ref(state_, LUA_REGISTRYINDEX);
  metaRefs_[cls] = ref;
  return ref;
}

namespace {
const char* LastComponent(const char* dotted) {
  const char* dot = std::strrchr(dotted, '.');
  return dot ? dot + 1 : dotted;
}
}  // namespace

int LuaState::BeginClass(const ClassInfo* cls, const ClassInfo* base, const char* name) {
  CheckRegistering("class");
  unopenedPreloads_.erase(cls);
  const int ref = MetaRef(cls);
  const char* luaName = name ? name : LastComponent(cls->Name());
  lua_rawgeti(state_, LUA_REGISTRYINDEX, ref);
  lua_pushinteger(state_, 1);
  lua_rawseti(state_, -2, detail::kKind);
  if (base) {
    lua_rawgeti(state_, LUA_REGISTRYINDEX, MetaRef(base));
    lua_rawseti(state_, -2, detail::kBase);
  }
  lua_pushstring(state_, luaName);
  lua_pushvalue(state_, -2);
  lua_rawset(state_, -4);
  ++depth_;
  return ref;
}

void LuaState::EndClass() {
  lua_pop(state_, 1);
  --depth_;
}

void LuaState::BeginStaticLibs(const char* name) {
  CheckRegistering("static library");
  lua_pushstring(state_, name);
  lua_rawget(state_, -2);
  if (!lua_istable(state_, -1)) {
    lua_pop(state_, 1);
    PushDispatchTable();
    lua_pushinteger(state_, 2);
    lua_rawseti(state_, -2, detail::kKind);
    lua_pushvalue(state_, -1);
    lua_setmetatable(state_, -2);
    lua_pushstring(state_, name);
    lua_pushvalue(state_, -2);
    lua_rawset(state_, -4);
  }
  ++depth_;
}

void LuaState::EndStaticLibs() { EndClass(); }

void LuaState::BeginEnum(const ClassInfo* cls, const char* name) {
  BeginClass(cls, nullptr, name);
  lua_pushinteger(state_, 3);
  lua_rawseti(state_, -2, detail::kKind);
}

void LuaState::EndEnum() { EndClass(); }

namespace {
// Adds `name` to the name set at `key` of the open table, making the set if needed.
void MarkMember(lua_State* L, int key, const char* name) {
  lua_rawgeti(L, -1, key);
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, key);
  }
  lua_pushstring(L, name);
  lua_pushboolean(L, 1);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}
}  // namespace

void LuaState::RegFunction(const char* name, lua_CFunction fn, bool isStatic) {
  lua_pushstring(state_, name);
  lua_pushcfunction(state_, fn);
  lua_rawset(state_, -3);
  if (isStatic) MarkMember(state_, detail::kStatics, name);
}

void LuaState::RegEvent(const char* name, lua_CFunction get, lua_CFunction set, bool isStatic) {
  RegVar(name, get, set, isStatic);
  MarkMember(state_, detail::kEvents, name);
}

void LuaState::RegVar(const char* name, lua_CFunction get, lua_CFunction set, bool isStatic) {
  if (isStatic) MarkMember(state_, detail::kStatics, name);
  if (get) {
    lua_rawgeti(state_, -1, detail::kGetters);
    lua_pushstring(state_, name);
    lua_pushcfunction(state_, get);
    lua_rawset(state_, -3);
    lua_pop(state_, 1);
  }
  if (set) {
    lua_rawgeti(state_, -1, detail::kSetters);
    lua_pushstring(state_, name);
    lua_pushcfunction(state_, set);
    lua_rawset(state_, -3);
    lua_pop(state_, 1);
  }
}

void LuaState::RegConstant(const char* name, double value) {
  lua_pushstring(state_, name);
  lua_pushnumber(state_, value);
  lua_rawset(state_, -3);
}

void LuaState::RegConstant(const char* name, bool value) {
  lua_pushstring(state_, name);
  lua_pushboolean(state_, value);
  lua_rawset(state_, -3);
}

void LuaState::BeginPreLoad() {
  CheckRegistering("preload list");
  lua_getglobal(state_, "package");
  lua_getfield(state_, -1, "preload");
  lua_remove(state_, -2);
  ++depth_;
  ++preloadDepth_;
}

void LuaState::AddPreLoad(const char* dottedPath, lua_CFunction opener, const ClassInfo* cls) {
  if (preloadDepth_ < 1) throw std::logic_error("no preload list is open in the registrar");
  if (cls) unopenedPreloads_[cls] = dottedPath;
  // package.preload[path] = opener
  lua_pushstring(state_, dottedPath);
  lua_pushcfunction(state_, opener);
  lua_rawset(state_, -3);
  lua_pushlightuserdata(state_, &detail::preloadKey);
  lua_rawget(state_, LUA_REGISTRYINDEX);
  lua_pushstring(state_, dottedPath);
  lua_pushcfunction(state_, opener);
  lua_rawset(state_, -3);
  lua_pop(state_, 1);
  // The module table opens the class on its first read of the name.
  const char* dot = std::strrchr(dottedPath, '.');
  if (!dot) return;
  const std::string module(dottedPath, dot);
  PushGlobal(module);
  if (lua_istable(state_, -1)) {
    if (!lua_getmetatable(state_, -1)) {
      lua_newtable(state_);
      lua_pushliteral(state_, "__index");
      lua_pushstring(state_, module.c_str());
      lua_pushcclosure(state_, PreloadIndex, 1);
      lua_rawset(state_, -3);
      lua_setmetatable(state_, -2);
    } else {
      lua_pop(state_, 1);
    }
  }
  lua_pop(state_, 1);
}

void LuaState::OpenPreloadSlow(const ClassInfo* cls) {
  const auto it = unopenedPreloads_.find(cls);
  if (it == unopenedPreloads_.end()) return;
  const std::string path = std::move(it->second);
  unopenedPreloads_.erase(it);
  // Through require, so package.loaded holds the class as after a script's first use.
  lua_getglobal(state_, "require");
  lua_pushstring(state_, path.c_str());
  if (lua_pcall(state_, 1, 0, 0) != 0) {
    Engine::Debug::LogError("cannot open the preloaded class " + path + ": " + lua_tostring(state_, -1));
    lua_pop(state_, 1);
  }
}

void LuaState::EndPreLoad() {
  lua_pop(state_, 1);
  --depth_;
  --preloadDepth_;
}

void LuaState::BeginPreModule(const char* name) {
  PushGlobal(name);
  if (!lua_istable(state_, -1)) {
    lua_pop(state_, 1);
    lua_newtable(state_);
    lua_pushvalue(state_, -1);
    lua_setglobal(state_, name);
  }
  modulePath_.push_back(name);
  ++depth_;
}

void LuaState::EndPreModule(int metaRef) {
  lua_pop(state_, 1);
  modulePath_.pop_back();
  --depth_;
  lua_rawgeti(state_, LUA_REGISTRYINDEX, metaRef);
}

}  // namespace Lua
