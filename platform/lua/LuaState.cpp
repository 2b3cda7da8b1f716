#include "platform/lua/LuaState.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/core/Debug.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/ScriptReader.h"
#include "platform/lua/Stack.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_lpeg(lua_State* L);
}

namespace Lua {

namespace {

std::atomic<std::uint64_t> nextGeneration{1};

std::string ToText(lua_State* L, int idx) {
  std::size_t n = 0;
  const char* s = lua_tolstring(L, idx, &n);
  if (s) return std::string(s, n);
  return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
}

int Traceback(lua_State* L) {
  if (!lua_isstring(L, 1)) {
    const std::string text = ToText(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    lua_replace(L, 1);
  }
  luaL_traceback(L, L, lua_tostring(L, 1), 1);
  return 1;
}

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

// The searcher that makes every require go through the reader slot.
int ReaderSearcher(lua_State* L) {
  std::size_t n = 0;
  const char* raw = luaL_checklstring(L, 1, &n);
  std::string name(raw, n);
  for (char& c : name)
    if (c == '.') c = '/';
  bool failed = false;
  {
    try {
      if (auto reason = CheckScriptName(name)) throw LuaException(*reason);
      ScriptReader* reader = ScriptReader::Instance();
      std::optional<std::string> bytes = reader ? reader->ReadFile(name) : std::nullopt;
      if (!bytes) {
        lua_pushfstring(L, "\n\tno script '%s' from the script reader", name.c_str());
        return 1;
      }
      LuaState* s = LuaState::From(L);
      if (!s) throw LuaException("no bridge state");
      s->LoadText(*bytes, name);
      return 1;
    } catch (const std::exception& e) {
      lua_pushstring(L, e.what());
      failed = true;
    }
  }
  if (failed) return lua_error(L);
  return 0;
}

// --- 64-bit integer values ---
std::int64_t Arg64(lua_State* L, int i) {
  if (IsInt64(L, i)) return ToInt64(L, i);
  if (lua_type(L, i) == LUA_TSTRING) return std::strtoll(lua_tostring(L, i), nullptr, 10);
  return SaturateToInteger<std::int64_t>(luaL_checknumber(L, i));
}
int I64ToString(lua_State* L) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(ToInt64(L, 1)));
  lua_pushstring(L, buf);
  return 1;
}
int I64Eq(lua_State* L) {
  lua_pushboolean(L, Arg64(L, 1) == Arg64(L, 2));
  return 1;
}
int I64Lt(lua_State* L) {
  lua_pushboolean(L, Arg64(L, 1) < Arg64(L, 2));
  return 1;
}
int I64Le(lua_State* L) {
  lua_pushboolean(L, Arg64(L, 1) <= Arg64(L, 2));
  return 1;
}
// Wrapping arithmetic (done unsigned, so overflow is defined).
int I64Add(lua_State* L) {
  PushInt64(L, static_cast<std::int64_t>(static_cast<std::uint64_t>(Arg64(L, 1)) +
                                         static_cast<std::uint64_t>(Arg64(L, 2))));
  return 1;
}
int I64Sub(lua_State* L) {
  PushInt64(L, static_cast<std::int64_t>(static_cast<std::uint64_t>(Arg64(L, 1)) -
                                         static_cast<std::uint64_t>(Arg64(L, 2))));
  return 1;
}
int I64Mul(lua_State* L) {
  PushInt64(L, static_cast<std::int64_t>(static_cast<std::uint64_t>(Arg64(L, 1)) *
                                         static_cast<std::uint64_t>(Arg64(L, 2))));
  return 1;
}
int I64Div(lua_State* L) {
  const std::int64_t a = Arg64(L, 1), b = Arg64(L, 2);
  if (b == 0) return luaL_error(L, "int64 division by zero");
  if (b == -1) {
    PushInt64(L, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(a)));
    return 1;
  }
  PushInt64(L, a / b);
  return 1;
}
int I64Mod(lua_State* L) {
  const std::int64_t a = Arg64(L, 1), b = Arg64(L, 2);
  if (b == 0) return luaL_error(L, "int64 division by zero");
  PushInt64(L, b == -1 ? 0 : a % b);
  return 1;
}
int I64Unm(lua_State* L) {
  PushInt64(L, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(Arg64(L, 1))));
  return 1;
}
int I64New(lua_State* L) {
  PushInt64(L, Arg64(L, 1));
  return 1;
}
int I64ToNumber(lua_State* L) {
  lua_pushnumber(L, static_cast<lua_Number>(Arg64(L, 1)));
  return 1;
}

// Base library parts that are easiest in Lua: event objects and the vector metatables.
constexpr const char* kBaseChunk = R"lua(
local reg = ...
local EventOp = {}
local Event = {}
Event.__add = function(ev, fn) return setmetatable({ op = 1, fn = fn, ev = ev }, EventOp) end
Event.__sub = function(ev, fn) return setmetatable({ op = 2, fn = fn, ev = ev }, EventOp) end
Event.__tostring = function(ev) return "event " .. tostring(ev.name) end
reg.event, reg.eventOp = Event, EventOp
local fmt = string.format
reg.v2 = { __tostring = function(v) return fmt("(%g, %g)", v.x, v.y) end }
reg.v3 = { __tostring = function(v) return fmt("(%g, %g, %g)", v.x, v.y, v.z) end }
reg.v4 = { __tostring = function(v) return fmt("(%g, %g, %g, %g)", v.x, v.y, v.z, v.w) end }
)lua";

void SetRegistry(lua_State* L, void* key) {  // registry[key] = top (popped)
  lua_pushlightuserdata(L, key);
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace

// ---------------------------------------------------------------- life cycle

LuaState::LuaState() : generation_(nextGeneration++) {
  L_ = luaL_newstate();
  if (!L_) throw std::runtime_error("cannot create a Lua state");
  luaL_openlibs(L_);
  lua_pushlightuserdata(L_, this);
  SetRegistry(L_, &detail::stateKey);
  OpenBaseLibrary();
  lua_settop(L_, 0);
}

LuaState::~LuaState() {
  for (detail::RefData* d : refs_) {
    d->state = nullptr;
    d->ref = 0;
    if (d->holders == 0) delete d;  // only queued ones have no holder
  }
  refs_.clear();
  pending_.clear();
  // Closing finalises every box, reachable or not.
  lua_pushlightuserdata(L_, &detail::liveBoxesKey);
  lua_pushnil(L_);
  lua_rawset(L_, LUA_REGISTRYINDEX);
  lua_close(L_);
}

void LuaState::Close(std::unique_ptr<LuaState> state) {
  if (!state) return;
  if (state->InUse())
    state.release()->closing_ = true;
  else
    state.reset();
}

LuaState* LuaState::From(lua_State* L) {
  lua_pushlightuserdata(L, &detail::stateKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* s = static_cast<LuaState*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return s;
}

void LuaState::OpenBaseLibrary() {
  lua_State* L = L_;
  lua_pushcfunction(L, Traceback);
  tracebackRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_newtable(L);
  refIndexRef_ = luaL_ref(L, LUA_REGISTRYINDEX);

  // Object cache: pointer -> box, weak in its values.
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  SetRegistry(L, &detail::objectCacheKey);
  // Every live box, by its address, weak in its values (see BoxGc).
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  SetRegistry(L, &detail::liveBoxesKey);
  lua_newtable(L);
  SetRegistry(L, &detail::preloadKey);

  // 64-bit integers.
  lua_newtable(L);
  const luaL_Reg i64[] = {
      {"__tostring", I64ToString}, {"__eq", I64Eq},   {"__lt", I64Lt},   {"__le", I64Le},
      {"__add", I64Add},           {"__sub", I64Sub}, {"__mul", I64Mul}, {"__div", I64Div},
      {"__mod", I64Mod},           {"__unm", I64Unm}, {nullptr, nullptr}};
  luaL_register(L, nullptr, i64);
  SetRegistry(L, &detail::int64MetaKey);
  lua_newtable(L);
  lua_pushcfunction(L, I64New);
  lua_setfield(L, -2, "new");
  lua_pushcfunction(L, I64ToNumber);
  lua_setfield(L, -2, "tonum");
  lua_setglobal(L, "int64");

  lua_pushcfunction(L, IsNilFn);
  lua_setglobal(L, "IsNil");

  // Package searchers: preloads, then the reader slot; no file or C-library search.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  lua_rawgeti(L, -1, 1);
  lua_newtable(L);
  lua_insert(L, -2);
  lua_rawseti(L, -2, 1);
  lua_pushcfunction(L, ReaderSearcher);
  lua_rawseti(L, -2, 2);
  lua_setfield(L, -3, "loaders");
  lua_pop(L, 2);

  if (luaL_loadbuffer(L, kBaseChunk, std::strlen(kBaseChunk), "=bridge") != 0)
    throw std::runtime_error(ToText(L, -1));
  lua_newtable(L);
  lua_pushvalue(L, -1);
  lua_insert(L, -3);
  lua_call(L, 1, 0);
  lua_getfield(L, -1, "event");
  SetRegistry(L, &detail::eventMetaKey);
  lua_getfield(L, -1, "eventOp");
  SetRegistry(L, &detail::eventOpMetaKey);
  lua_getfield(L, -1, "v2");
  SetRegistry(L, &detail::vectorMetaKey[1]);
  lua_getfield(L, -1, "v3");
  SetRegistry(L, &detail::vectorMetaKey[2]);
  lua_getfield(L, -1, "v4");
  SetRegistry(L, &detail::vectorMetaKey[3]);
  lua_pop(L, 1);
}

void LuaState::OpenLibs() {
  lua_State* L = L_;
  const int top = lua_gettop(L);
  lua_pushcfunction(L, luaopen_lpeg);
  lua_call(L, 0, 1);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, "lpeg");
  lua_settop(L, top);
  OpenCJson();
}

void LuaState::OpenCJson() {
  lua_State* L = L_;
  const int top = lua_gettop(L);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushcfunction(L, luaopen_cjson);
  lua_call(L, 0, 1);
  lua_setfield(L, -2, "cjson");
  lua_pushcfunction(L, luaopen_cjson_safe);
  lua_call(L, 0, 1);
  lua_setfield(L, -2, "cjson.safe");
  lua_settop(L, top);
}

// ---------------------------------------------------------------- scripts

void LuaState::LoadText(std::string_view bytes, std::string_view name) {
  std::string chunkName = "@";
  chunkName.append(name);
  if (luaL_loadbufferx(L_, bytes.data(), bytes.size(), chunkName.c_str(), "t") != 0) {
    std::string msg = "cannot load script '" + std::string(name) + "': " + ToText(L_, -1);
    lua_pop(L_, 1);
    throw LuaException(msg);
  }
}

void LuaState::ProtectedCall(int nargs, int nresults) {
  Busy busy(this);
  const int base = lua_gettop(L_) - nargs;  // the function
  lua_rawgeti(L_, LUA_REGISTRYINDEX, tracebackRef_);
  lua_insert(L_, base);
  if (lua_pcall(L_, nargs, nresults, base) != 0) {
    std::string msg = ToText(L_, -1);
    lua_settop(L_, base - 1);
    throw LuaException(msg);
  }
  lua_remove(L_, base);
}

void LuaState::Start() {
  Busy busy(this);
  std::optional<std::string> text;
  if (ScriptReader* reader = ScriptReader::Instance()) text = reader->ReadFile(kStartupScriptName);
  if (!text) text = BridgeScripts().find(kStartupScriptName)->second;
  const int top = lua_gettop(L_);
  LoadText(*text, kStartupScriptName);
  ProtectedCall(0, 0);
  lua_settop(L_, top);
  started_ = true;
}

void LuaState::DoFile(std::string_view fileName) {
  Busy busy(this);
  std::string_view name = fileName;
  if (name.size() > 4 && name.substr(name.size() - 4) == ".lua") name.remove_suffix(4);
  if (auto reason = CheckScriptName(name)) throw LuaException(*reason);
  ScriptReader* reader = ScriptReader::Instance();
  std::optional<std::string> bytes = reader ? reader->ReadFile(name) : std::nullopt;
  if (!bytes) throw LuaException("cannot open script '" + std::string(name) + "'");
  const int top = lua_gettop(L_);
  LoadText(*bytes, name);
  ProtectedCall(0, 0);
  lua_settop(L_, top);
}

void LuaState::DoString(std::string_view source, std::string_view chunkName) {
  Busy busy(this);
  const int top = lua_gettop(L_);
  LoadText(source, chunkName);
  ProtectedCall(0, 0);
  lua_settop(L_, top);
}

namespace {
// require(name), with the global looked up inside the protected call: the globals
// table may carry a script's metamethods.
int RequireFn(lua_State* L) {
  lua_getglobal(L, "require");
  lua_insert(L, 1);
  lua_call(L, 1, 0);
  return 0;
}
}  // namespace

void LuaState::Require(std::string_view moduleName) {
  Busy busy(this);
  const int top = lua_gettop(L_);
  lua_pushcfunction(L_, RequireFn);
  lua_pushlstring(L_, moduleName.data(), moduleName.size());
  ProtectedCall(1, 0);
  lua_settop(L_, top);
}

void LuaState::PushGlobal(std::string_view dottedName) {
  lua_pushvalue(L_, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  while (start <= dottedName.size()) {
    std::size_t dot = dottedName.find('.', start);
    if (dot == std::string_view::npos) dot = dottedName.size();
    const std::string_view part = dottedName.substr(start, dot - start);
    const int t = lua_type(L_, -1);
    if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
      lua_pop(L_, 1);
      lua_pushnil(L_);
      return;
    }
    try {
      detail::ProtectedGetField(L_, -1, part);
    } catch (...) {
      lua_pop(L_, 1);
      throw;
    }
    lua_remove(L_, -2);
    start = dot + 1;
  }
}

LuaFunction LuaState::GetFunction(std::string_view dottedName, bool logMissing) {
  Busy busy(this);
  const int top = lua_gettop(L_);
  PushGlobal(dottedName);
  LuaFunction f;
  if (lua_isfunction(L_, -1))
    f = LuaFunction(LuaRef::Adopt(MakeRef(-1)));
  else if (logMissing)
    Engine::Debug::LogError("Lua function " + std::string(dottedName) + " not exists");
  lua_settop(L_, top);
  return f;
}

LuaTable LuaState::GetTable(std::string_view dottedName, bool logMissing) {
  Busy busy(this);
  const int top = lua_gettop(L_);
  PushGlobal(dottedName);
  LuaTable t;
  if (lua_istable(L_, -1))
    t = LuaTable(LuaRef::Adopt(MakeRef(-1)));
  else if (logMissing)
    Engine::Debug::LogError("Lua table " + std::string(dottedName) + " not exists");
  lua_settop(L_, top);
  return t;
}

namespace {
// (deltaTime, unscaledDeltaTime, fixedDeltaTime) into the table "Time", as one
// protected call: "Time" and the globals are the scripts' and may have metamethods.
int SetFrameTimeFn(lua_State* L) {
  lua_getglobal(L, "Time");
  if (!lua_istable(L, 4)) return 0;
  lua_pushvalue(L, 1);
  lua_setfield(L, 4, "deltaTime");
  lua_pushvalue(L, 2);
  lua_setfield(L, 4, "unscaledDeltaTime");
  lua_pushvalue(L, 3);
  lua_setfield(L, 4, "fixedDeltaTime");
  lua_getfield(L, 4, "frameCount");
  lua_pushnumber(L, lua_tonumber(L, -1) + 1);
  lua_setfield(L, 4, "frameCount");
  return 0;
}
}  // namespace

void LuaState::SetFrameTime(float deltaTime, float unscaledDeltaTime, float fixedDeltaTime) {
  Busy busy(this);
  const int top = lua_gettop(L_);
  lua_pushcfunction(L_, SetFrameTimeFn);
  lua_pushnumber(L_, deltaTime);
  lua_pushnumber(L_, unscaledDeltaTime);
  lua_pushnumber(L_, fixedDeltaTime);
  if (lua_pcall(L_, 3, 0, 0) != 0) detail::ThrowCallError(L_, top);
}

// ---------------------------------------------------------------- references

detail::RefData* LuaState::MakeRef(int index) {
  const int idx = index > 0 ? index : lua_gettop(L_) + index + 1;
  lua_rawgeti(L_, LUA_REGISTRYINDEX, refIndexRef_);
  lua_pushvalue(L_, idx);
  lua_rawget(L_, -2);
  if (lua_type(L_, -1) == LUA_TLIGHTUSERDATA) {
    auto* d = static_cast<detail::RefData*>(lua_touserdata(L_, -1));
    lua_pop(L_, 2);
    ++d->holders;
    return d;
  }
  lua_pop(L_, 1);
  auto* d = new detail::RefData;
  d->state = this;
  d->generation = generation_;
  d->holders = 1;
  lua_pushvalue(L_, idx);
  d->ref = luaL_ref(L_, LUA_REGISTRYINDEX);
  lua_pushvalue(L_, idx);
  lua_pushlightuserdata(L_, d);
  lua_rawset(L_, -3);
  lua_pop(L_, 1);
  refs_.insert(d);
  return d;
}

void LuaState::DropRef(detail::RefData* d) {
  if (--d->holders > 0) return;
  if (!d->state) {
    delete d;
    return;
  }
  if (!d->queued) {
    d->queued = true;
    d->state->pending_.push_back(d);
  }
}

void LuaState::Collect() {
  std::vector<detail::RefData*> batch;
  batch.swap(pending_);
  for (detail::RefData* d : batch) {
    d->queued = false;
    if (d->holders > 0) continue;  // taken again before the release ran
    lua_rawgeti(L_, LUA_REGISTRYINDEX, refIndexRef_);
    lua_rawgeti(L_, LUA_REGISTRYINDEX, d->ref);
    lua_pushnil(L_);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
    luaL_unref(L_, LUA_REGISTRYINDEX, d->ref);
    refs_.erase(d);
    delete d;
  }
}

void LuaState::FullGC() {
  Collect();
  lua_gc(L_, LUA_GCCOLLECT, 0);
}

std::shared_ptr<void> LuaState::FindEvent(const ClassInfo* type, std::uint64_t key) {
  auto it = events_.find(EventKey{type, key});
  if (it == events_.end()) return nullptr;
  std::shared_ptr<void> ev = it->second.lock();
  if (!ev) events_.erase(it);
  return ev;
}

void LuaState::AddEvent(const ClassInfo* type, std::uint64_t key, const std::shared_ptr<void>& event) {
  if (key < 1) return;
  events_[EventKey{type, key}] = event;
}

// ---------------------------------------------------------------- registrar

void LuaState::CheckRegistering(const char* what) const {
  if (depth_ < 1)
    throw std::logic_error(std::string("cannot open ") + what + ": no module is open in the registrar");
}

void LuaState::BeginModule(const char* name) {
  if (!name) {
    lua_pushvalue(L_, LUA_GLOBALSINDEX);
    modulePath_.push_back("");
    ++depth_;
    return;
  }
  CheckRegistering("module");
  lua_pushstring(L_, name);
  lua_rawget(L_, -2);
  if (!lua_istable(L_, -1)) {
    lua_pop(L_, 1);
    lua_newtable(L_);
    lua_pushstring(L_, name);
    lua_pushvalue(L_, -2);
    lua_rawset(L_, -4);
  }
  const std::string& parent = modulePath_.back();
  modulePath_.push_back(parent.empty() ? std::string(name) : parent + "." + name);
  ++depth_;
}

void LuaState::EndModule() {
  if (depth_ < 1) throw std::logic_error("no module to close in the registrar");
  lua_pop(L_, 1);
  modulePath_.pop_back();
  --depth_;
}

// A table whose members are found through the registered getters and setters: the
// shape of every class metatable and static library.
void LuaState::PushDispatchTable() {
  lua_newtable(L_);
  lua_pushliteral(L_, "__index");
  lua_pushcfunction(L_, IndexFn);
  lua_rawset(L_, -3);
  lua_pushliteral(L_, "__newindex");
  lua_pushcfunction(L_, NewIndexFn);
  lua_rawset(L_, -3);
  lua_newtable(L_);
  lua_rawseti(L_, -2, detail::kGetters);
  lua_newtable(L_);
  lua_rawseti(L_, -2, detail::kSetters);
}

int LuaState::MetaRef(const ClassInfo* cls) {
  auto it = metaRefs_.find(cls);
  if (it != metaRefs_.end()) return it->second;
  PushDispatchTable();
  lua_pushliteral(L_, "__gc");
  lua_pushcfunction(L_, BoxGc);
  lua_rawset(L_, -3);
  lua_pushliteral(L_, "__tostring");
  lua_pushcfunction(L_, ToStringFn);
  lua_rawset(L_, -3);
  lua_pushlightuserdata(L_, const_cast<ClassInfo*>(cls));
  lua_rawseti(L_, -2, detail::kClass);
  lua_pushvalue(L_, -1);
  lua_setmetatable(L_, -2);  // class tables dispatch their static members the same way
  lua_pushlightuserdata(L_, const_cast<ClassInfo*>(cls));
  lua_pushvalue(L_, -2);
  lua_rawset(L_, LUA_REGISTRYINDEX);
  const int ref = luaL_ref(L_, LUA_REGISTRYINDEX);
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
  const int ref = MetaRef(cls);
  const char* luaName = name ? name : LastComponent(cls->Name());
  lua_rawgeti(L_, LUA_REGISTRYINDEX, ref);
  lua_pushinteger(L_, 1);
  lua_rawseti(L_, -2, detail::kKind);
  if (base) {
    lua_rawgeti(L_, LUA_REGISTRYINDEX, MetaRef(base));
    lua_rawseti(L_, -2, detail::kBase);
  }
  lua_pushstring(L_, luaName);
  lua_pushvalue(L_, -2);
  lua_rawset(L_, -4);
  ++depth_;
  return ref;
}

void LuaState::EndClass() {
  lua_pop(L_, 1);
  --depth_;
}

void LuaState::BeginStaticLibs(const char* name) {
  CheckRegistering("static library");
  lua_pushstring(L_, name);
  lua_rawget(L_, -2);
  if (!lua_istable(L_, -1)) {
    lua_pop(L_, 1);
    PushDispatchTable();
    lua_pushinteger(L_, 2);
    lua_rawseti(L_, -2, detail::kKind);
    lua_pushvalue(L_, -1);
    lua_setmetatable(L_, -2);
    lua_pushstring(L_, name);
    lua_pushvalue(L_, -2);
    lua_rawset(L_, -4);
  }
  ++depth_;
}

void LuaState::EndStaticLibs() { EndClass(); }

void LuaState::BeginEnum(const ClassInfo* cls, const char* name) {
  BeginClass(cls, nullptr, name);
  lua_pushinteger(L_, 3);
  lua_rawseti(L_, -2, detail::kKind);
}

void LuaState::EndEnum() { EndClass(); }

void LuaState::RegFunction(const char* name, lua_CFunction fn) {
  lua_pushstring(L_, name);
  lua_pushcfunction(L_, fn);
  lua_rawset(L_, -3);
}

void LuaState::RegVar(const char* name, lua_CFunction get, lua_CFunction set) {
  if (get) {
    lua_rawgeti(L_, -1, detail::kGetters);
    lua_pushstring(L_, name);
    lua_pushcfunction(L_, get);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
  }
  if (set) {
    lua_rawgeti(L_, -1, detail::kSetters);
    lua_pushstring(L_, name);
    lua_pushcfunction(L_, set);
    lua_rawset(L_, -3);
    lua_pop(L_, 1);
  }
}

void LuaState::RegConstant(const char* name, double value) {
  lua_pushstring(L_, name);
  lua_pushnumber(L_, value);
  lua_rawset(L_, -3);
}

void LuaState::RegConstant(const char* name, bool value) {
  lua_pushstring(L_, name);
  lua_pushboolean(L_, value);
  lua_rawset(L_, -3);
}

void LuaState::BeginPreLoad() {
  CheckRegistering("preload list");
  lua_getglobal(L_, "package");
  lua_getfield(L_, -1, "preload");
  lua_remove(L_, -2);
  ++depth_;
  ++preloadDepth_;
}

void LuaState::AddPreLoad(const char* dottedPath, lua_CFunction opener, const ClassInfo* cls) {
  (void)cls;
  if (preloadDepth_ < 1) throw std::logic_error("no preload list is open in the registrar");
  // package.preload[path] = opener
  lua_pushstring(L_, dottedPath);
  lua_pushcfunction(L_, opener);
  lua_rawset(L_, -3);
  lua_pushlightuserdata(L_, &detail::preloadKey);
  lua_rawget(L_, LUA_REGISTRYINDEX);
  lua_pushstring(L_, dottedPath);
  lua_pushcfunction(L_, opener);
  lua_rawset(L_, -3);
  lua_pop(L_, 1);
  // The module table opens the class on its first read of the name.
  const char* dot = std::strrchr(dottedPath, '.');
  if (!dot) return;
  const std::string module(dottedPath, dot);
  PushGlobal(module);
  if (lua_istable(L_, -1)) {
    if (!lua_getmetatable(L_, -1)) {
      lua_newtable(L_);
      lua_pushliteral(L_, "__index");
      lua_pushstring(L_, module.c_str());
      lua_pushcclosure(L_, PreloadIndex, 1);
      lua_rawset(L_, -3);
      lua_setmetatable(L_, -2);
    } else {
      lua_pop(L_, 1);
    }
  }
  lua_pop(L_, 1);
}

void LuaState::EndPreLoad() {
  lua_pop(L_, 1);
  --depth_;
  --preloadDepth_;
}

void LuaState::BeginPreModule(const char* name) {
  PushGlobal(name);
  if (!lua_istable(L_, -1)) {
    lua_pop(L_, 1);
    lua_newtable(L_);
    lua_pushvalue(L_, -1);
    lua_setglobal(L_, name);
  }
  modulePath_.push_back(name);
  ++depth_;
}

void LuaState::EndPreModule(int metaRef) {
  lua_pop(L_, 1);
  modulePath_.pop_back();
  --depth_;
  lua_rawgeti(L_, LUA_REGISTRYINDEX, metaRef);
}

// ---------------------------------------------------------------- LuaRef

void LuaRef::ThrowDisposed() { throw LuaException("LuaFunction has been disposed"); }

namespace detail {
void ThrowCallError(lua_State* L, int top) {
  std::string msg = ToText(L, -1);
  lua_settop(L, top);
  throw LuaException(msg);
}

namespace {
int GetFieldFn(lua_State* L) {  // (t, key)
  lua_gettable(L, 1);
  return 1;
}
int SetFieldFn(lua_State* L) {  // (t, key, value)
  lua_settable(L, 1);
  return 0;
}
int AbsIndex(lua_State* L, int idx) {
  return idx < 0 && idx > LUA_REGISTRYINDEX ? lua_gettop(L) + idx + 1 : idx;
}
// Whether t[key] with metamethods is the raw access for the table at `idx`: a raw
// value is there, or its metatable has no `event` field.
bool RawWillDo(lua_State* L, int idx, std::string_view key, const char* event) {
  lua_pushlstring(L, key.data(), key.size());
  lua_rawget(L, idx);
  const bool set = !lua_isnil(L, -1);
  lua_pop(L, 1);
  if (set) return true;
  if (!luaL_getmetafield(L, idx, event)) return true;
  lua_pop(L, 1);
  return false;
}
}  // namespace

void ProtectedGetField(lua_State* L, int idx, std::string_view key) {
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) == LUA_TTABLE && RawWillDo(L, idx, key, "__index")) {
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, idx);
    return;
  }
  lua_pushcfunction(L, GetFieldFn);
  lua_pushvalue(L, idx);
  lua_pushlstring(L, key.data(), key.size());
  if (lua_pcall(L, 2, 1, 0) != 0) {
    std::string msg = ToText(L, -1);
    lua_pop(L, 1);
    throw LuaException(msg);
  }
}

void ProtectedSetField(lua_State* L, int idx, std::string_view key) {
  idx = AbsIndex(L, idx);
  if (lua_type(L, idx) == LUA_TTABLE && RawWillDo(L, idx, key, "__newindex")) {
    lua_pushlstring(L, key.data(), key.size());
    lua_insert(L, -2);
    lua_rawset(L, idx);
    return;
  }
  lua_pushcfunction(L, SetFieldFn);
  lua_pushvalue(L, idx);
  lua_pushlstring(L, key.data(), key.size());
  lua_pushvalue(L, -4);  // the value
  lua_remove(L, -5);
  if (lua_pcall(L, 3, 0, 0) != 0) {
    std::string msg = ToText(L, -1);
    lua_pop(L, 1);
    throw LuaException(msg);
  }
}

void PushTableField(lua_State* L, int ref, std::string_view key) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  try {
    ProtectedGetField(L, -1, key);
  } catch (...) {
    lua_pop(L, 1);
    throw;
  }
  lua_remove(L, -2);
}
}  // namespace detail

LuaFunction LuaTable::GetFunction(std::string_view name) const {
  lua_State* L = Live();
  LuaState::Busy busy(d_->state);
  const int top = lua_gettop(L);
  detail::PushTableField(L, d_->ref, name);
  LuaFunction f;
  if (lua_isfunction(L, -1)) f = LuaFunction(LuaRef::Adopt(d_->state->MakeRef(-1)));
  lua_settop(L, top);
  return f;
}

}  // namespace Lua
