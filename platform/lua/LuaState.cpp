/*
 * Builds, equips and closes one Lua state. The constructor opens the standard libraries and
 * records the owning object in the registry, where From finds it again, then sets up the registry
 * tables, package searchers and metatables that the rest of the bridge looks up by key. LPeg and
 * the JSON modules are added by separate calls that write straight into the table of loaded
 * modules. Closing first detaches the reference records from the state, since handles may outlive
 * it, and is put off while C++ code still holds the state in use.
 */
#include "platform/lua/LuaState.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/lua/LuaStateParts.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_lpeg(lua_State* L);
}

namespace Lua {

namespace detail {

// Copies the text, so the caller may pop the value afterwards. Strings and numbers convert;
// anything else gets a description, so error({}) reads "(error object is a table value)".
std::string ToText(lua_State* L, int idx) {
  std::size_t n = 0;
  const char* s = lua_tolstring(L, idx, &n);
  if (s) return std::string(s, n);
  return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
}

void SetRegistry(lua_State* L, void* key) {  // registry[key] = top (popped)
  lua_pushlightuserdata(L, key);
  // rawset expects the key below the value, so the key just pushed is moved under it.
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace detail

namespace {

// Starts at 1 because an empty LuaRef reports generation 0.
std::atomic<std::uint64_t> nextGeneration{1};

// Message handler for protected calls: it runs before the stack unwinds, while the failing frames
// can still be listed. An error object that is not text is replaced by its description first, and
// level 1 leaves the handler itself out of the trace.
int Traceback(lua_State* L) {
  if (!lua_isstring(L, 1)) {
    const std::string text = detail::ToText(L, 1);
    lua_pushlstring(L, text.data(), text.size());
    lua_replace(L, 1);
  }
  luaL_traceback(L, L, lua_tostring(L, 1), 1);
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

}  // namespace

// ---------------------------------------------------------------- life cycle

LuaState::LuaState() : generation_(nextGeneration++) {
  state_ = luaL_newstate();
  if (!state_) throw std::runtime_error("cannot create a Lua state");
  luaL_openlibs(state_);
  lua_pushlightuserdata(state_, this);
  detail::SetRegistry(state_, &detail::stateKey);
  OpenBaseLibrary();
  lua_settop(state_, 0);
}

// Records that still have holders are not deleted here: their handles keep pointing at them and
// read as none through the null state.
LuaState::~LuaState() {
  for (detail::RefData* d : refs_) {
    d->state = nullptr;
    d->ref = 0;
    if (d->holders == 0) delete d;  // only queued ones have no holder
  }
  refs_.clear();
  pending_.clear();
  // Closing finalises every box, reachable or not.
  lua_pushlightuserdata(state_, &detail::liveBoxesKey);
  // BoxGc refuses a box it still finds in this table. With the table gone, the finalisers run by
  // lua_close do their work even for boxes that were reachable until now.
  lua_pushnil(state_);
  lua_rawset(state_, LUA_REGISTRYINDEX);
  lua_close(state_);
}

void LuaState::Close(std::unique_ptr<LuaState> state) {
  if (!state) return;
  // Deleting now would free the Lua stack under running calls, so ownership passes to the Busy
  // guards and the last one deletes the state.
  if (state->InUse())
    state.release()->closing_ = true;
  else
    state.reset();
}

// Coroutines share the registry of their main state, so any of its threads gives the same answer.
// The stack height is unchanged.
LuaState* LuaState::From(lua_State* L) {
  lua_pushlightuserdata(L, &detail::stateKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* s = static_cast<LuaState*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return s;
}

void LuaState::OpenBaseLibrary() {
  lua_State* L = state_;
  lua_pushcfunction(L, Traceback);
  tracebackRef_ = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_newtable(L);
  refIndexRef_ = luaL_ref(L, LUA_REGISTRYINDEX);

  // Object cache: pointer -> box, weak in its values.
  lua_newtable(L);
  lua_newtable(L);
  // A strong cache would keep each cached box reachable, so the collector would never finalise it.
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  detail::SetRegistry(L, &detail::objectCacheKey);
  // Every live box, by its address, weak in its values (see BoxGc).
  lua_newtable(L);
  lua_newtable(L);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  detail::SetRegistry(L, &detail::liveBoxesKey);
  lua_newtable(L);
  // Maps dotted paths to class openers; AddPreLoad fills it and PreloadIndex reads it.
  detail::SetRegistry(L, &detail::preloadKey);

  detail::OpenInt64(L);

  // A script can't use == nil for this: a box whose object is gone is still a userdata and never
  // equals nil, whereas IsNil returns true for it.
  lua_pushcfunction(L, detail::IsNilFn);
  lua_setglobal(L, "IsNil");

  // Package searchers: preloads, then the reader slot; no file or C-library search.
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaders");
  // The first standard loader is the one that consults package.preload. It is kept as entry 1 of a
  // new list, with the reader as entry 2, and that list replaces the old one.
  lua_rawgeti(L, -1, 1);
  lua_newtable(L);
  lua_insert(L, -2);
  lua_rawseti(L, -2, 1);
  lua_pushcfunction(L, detail::ReaderSearcher);
  lua_rawseti(L, -2, 2);
  lua_setfield(L, -3, "loaders");
  lua_pop(L, 2);

  if (luaL_loadbuffer(L, kBaseChunk, std::strlen(kBaseChunk), "=bridge") != 0)
    throw std::runtime_error(detail::ToText(L, -1));
  lua_newtable(L);
  lua_pushvalue(L, -1);
  // Turns chunk, table, table into table, chunk, table: the call consumes the upper two and leaves
  // the table the chunk has filled.
  lua_insert(L, -3);
  lua_call(L, 1, 0);
  lua_getfield(L, -1, "event");
  detail::SetRegistry(L, &detail::eventMetaKey);
  lua_getfield(L, -1, "eventOp");
  detail::SetRegistry(L, &detail::eventOpMetaKey);
  lua_getfield(L, -1, "v2");
  // The index is the field count minus one, so two fields use slot 1 and four use slot 3.
  detail::SetRegistry(L, &detail::vectorMetaKey[1]);
  lua_getfield(L, -1, "v3");
  detail::SetRegistry(L, &detail::vectorMetaKey[2]);
  lua_getfield(L, -1, "v4");
  detail::SetRegistry(L, &detail::vectorMetaKey[3]);
  lua_pop(L, 1);
}

void LuaState::OpenLibs() {
  lua_State* L = state_;
  const int top = lua_gettop(L);
  lua_pushcfunction(L, luaopen_lpeg);
  lua_call(L, 0, 1);
  // "_LOADED" is the registry's name for the table scripts see as package.loaded, which require
  // checks before it tries a searcher.
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushvalue(L, -2);
  lua_setfield(L, -2, "lpeg");
  lua_settop(L, top);
  OpenCJson();
}

void LuaState::OpenCJson() {
  lua_State* L = state_;
  const int top = lua_gettop(L);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushcfunction(L, luaopen_cjson);
  lua_call(L, 0, 1);
  lua_setfield(L, -2, "cjson");
  lua_pushcfunction(L, luaopen_cjson_safe);
  lua_call(L, 0, 1);
  // The dot is part of one flat key, matching require("cjson.safe"); no field is set inside the
  // cjson table.
  lua_setfield(L, -2, "cjson.safe");
  lua_settop(L, top);
}

}  // namespace Lua
