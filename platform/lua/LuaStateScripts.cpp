// Script loading (through the reader slot) and references to Lua values.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaStateParts.h"
#include "platform/lua/ScriptReader.h"
#include "platform/lua/Stack.h"

namespace Lua {

namespace detail {

// The searcher that makes every require go through the reader slot.
int ReaderSearcher(lua_State* L) {
  // Runs as one of the searchers that require tries in turn. Returning a function tells require
  // the module was found; returning a string adds to its "not found" message and lets the next
  // searcher try. A script that is found but does not load raises an error instead, so the search
  // stops there.
  std::size_t n = 0;
  const char* raw = luaL_checklstring(L, 1, &n);
  std::string name(raw, n);
  // The module "ui.main" is asked of the reader as "ui/main".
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
      // The message is pushed here but raised after the handler has ended, because lua_error does
      // not return and must not jump out of a live catch block.
      lua_pushstring(L, e.what());
      failed = true;
    }
  }
  if (failed) return lua_error(L);
  return 0;
}

}  // namespace detail

// ---------------------------------------------------------------- scripts

void LuaState::LoadText(std::string_view bytes, std::string_view name) {
  // The "@" tells Lua that the chunk name is a file name, so messages start with the script's name
  // and line instead of quoting its source.
  std::string chunkName = "@";
  chunkName.append(name);
  // Mode "t" accepts source text and refuses precompiled chunks. On success the compiled function
  // stays on the stack, not yet run, for ProtectedCall.
  if (luaL_loadbufferx(state_, bytes.data(), bytes.size(), chunkName.c_str(), "t") != 0) {
    std::string msg = "cannot load script '" + std::string(name) + "': " + detail::ToText(state_, -1);
    // The error text is popped before the throw, so the caller finds the stack at its old height.
    lua_pop(state_, 1);
    throw LuaException(msg);
  }
}

// Expects the function and its nargs arguments on top of the stack and consumes them. On success
// nresults values take their place; on failure nothing does, and the error is thrown as a
// LuaException.
void LuaState::ProtectedCall(int nargs, int nresults) {
  Busy busy(this);
  // With a top of 5 and two arguments the function sits at 3. The traceback handler is inserted
  // there, which moves the function to 4 and the arguments to 5 and 6.
  const int base = lua_gettop(state_) - nargs;  // the function
  lua_rawgeti(state_, LUA_REGISTRYINDEX, tracebackRef_);
  lua_insert(state_, base);
  if (lua_pcall(state_, nargs, nresults, base) != 0) {
    std::string msg = detail::ToText(state_, -1);
    // Drops the error and the handler together. In the example the top becomes 2, the height below
    // the function.
    lua_settop(state_, base - 1);
    throw LuaException(msg);
  }
  // The results lie just above the handler, so removing it shifts them down to where the function
  // was.
  lua_remove(state_, base);
}

// Runs the start-up script, preferring the installed reader's version to the built-in one, so a
// reader can override it.
void LuaState::Start() {
  Busy busy(this);
  std::optional<std::string> text;
  if (ScriptReader* reader = ScriptReader::Instance()) text = reader->ReadFile(kStartupScriptName);
  // The lookup is used without a test, so BridgeScripts must hold an entry under
  // kStartupScriptName.
  if (!text) text = BridgeScripts().find(kStartupScriptName)->second;
  const int top = lua_gettop(state_);
  LoadText(*text, kStartupScriptName);
  ProtectedCall(0, 0);
  lua_settop(state_, top);
  // Reached when the script has both loaded and run; an exception from either step leaves the flag
  // as it was.
  started_ = true;
}

void LuaState::DoFile(std::string_view fileName) {
  Busy busy(this);
  std::string_view name = fileName;
  // "ui/main.lua" becomes "ui/main". A name that is just ".lua" is not longer than four characters
  // and stays as it is. Other dots are kept, unlike in require, where they turn into slashes.
  if (name.size() > 4 && name.substr(name.size() - 4) == ".lua") name.remove_suffix(4);
  if (auto reason = CheckScriptName(name)) throw LuaException(*reason);
  ScriptReader* reader = ScriptReader::Instance();
  std::optional<std::string> bytes = reader ? reader->ReadFile(name) : std::nullopt;
  if (!bytes) throw LuaException("cannot open script '" + std::string(name) + "'");
  const int top = lua_gettop(state_);
  LoadText(*bytes, name);
  ProtectedCall(0, 0);
  // No cleanup is needed for exceptions: LoadText and ProtectedCall bring the stack back to this
  // height themselves before they throw.
  lua_settop(state_, top);
}

// Compiles the given text directly, without the reader and without a name check; chunkName serves
// to label the chunk in messages.
void LuaState::DoString(std::string_view source, std::string_view chunkName) {
  Busy busy(this);
  const int top = lua_gettop(state_);
  LoadText(source, chunkName);
  ProtectedCall(0, 0);
  lua_settop(state_, top);
}

namespace {
// require(name), with the global looked up inside the protected call: the globals
// table may carry a script's metamethods.
int RequireFn(lua_State* L) {
  lua_getglobal(L, "require");
  // lua_call wants the function below its argument, so require is moved under the name that was
  // passed in.
  lua_insert(L, 1);
  lua_call(L, 1, 0);
  return 0;
}
}  // namespace

// The name is passed on as given, dots included, because ReaderSearcher does the translation to
// slashes.
void LuaState::Require(std::string_view moduleName) {
  Busy busy(this);
  const int top = lua_gettop(state_);
  lua_pushcfunction(state_, RequireFn);
  lua_pushlstring(state_, moduleName.data(), moduleName.size());
  ProtectedCall(1, 0);
  lua_settop(state_, top);
}

// Leaves exactly one value on the stack, which is nil when the path breaks off, or none when it
// throws. The last value may have any type, so callers test it.
void LuaState::PushGlobal(std::string_view dottedName) {
  lua_pushvalue(state_, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  // For "UI.Main" start goes 0, 3, 8 and the loop ends because 8 exceeds the length 7. Since the
  // test is <=, an empty name still does one lookup, with an empty key.
  while (start <= dottedName.size()) {
    std::size_t dot = dottedName.find('.', start);
    if (dot == std::string_view::npos) dot = dottedName.size();
    const std::string_view part = dottedName.substr(start, dot - start);
    const int t = lua_type(state_, -1);
    // Stops with nil instead of indexing a number, string or nil halfway along the path, which
    // would raise an error or reach a type's metatable.
    if (t != LUA_TTABLE && t != LUA_TUSERDATA) {
      lua_pop(state_, 1);
      lua_pushnil(state_);
      return;
    }
    try {
      detail::ProtectedGetField(state_, -1, part);
    } catch (...) {
      lua_pop(state_, 1);
      throw;
    }
    // Removes the container from under the field just read, so the walk holds one value however
    // long the path is.
    lua_remove(state_, -2);
    start = dot + 1;
  }
}

// Gives an empty LuaFunction when the path leads to no function. A table with a __call metamethod
// counts as missing too. An error raised by a metamethod on the way is thrown, not logged.
LuaFunction LuaState::GetFunction(std::string_view dottedName, bool logMissing) {
  Busy busy(this);
  const int top = lua_gettop(state_);
  PushGlobal(dottedName);
  LuaFunction f;
  if (lua_isfunction(state_, -1))
    f = LuaFunction(LuaRef::Adopt(MakeRef(-1)));
  else if (logMissing)
    Engine::Debug::LogError("Lua function " + std::string(dottedName) + " not exists");
  lua_settop(state_, top);
  return f;
}

LuaTable LuaState::GetTable(std::string_view dottedName, bool logMissing) {
  Busy busy(this);
  const int top = lua_gettop(state_);
  PushGlobal(dottedName);
  LuaTable t;
  if (lua_istable(state_, -1))
    t = LuaTable(LuaRef::Adopt(MakeRef(-1)));
  else if (logMissing)
    Engine::Debug::LogError("Lua table " + std::string(dottedName) + " not exists");
  lua_settop(state_, top);
  return t;
}

namespace {
// (deltaTime, unscaledDeltaTime, fixedDeltaTime) into the table "Time", as one
// protected call: "Time" and the globals are the scripts' and may have metamethods.
int SetFrameTimeFn(lua_State* L) {
  // The three arguments occupy slots 1 to 3, so the table lands in slot 4, the index used below.
  // Without such a table the update is skipped silently.
  lua_getglobal(L, "Time");
  if (!lua_istable(L, 4)) return 0;
  lua_pushvalue(L, 1);
  lua_setfield(L, 4, "deltaTime");
  lua_pushvalue(L, 2);
  lua_setfield(L, 4, "unscaledDeltaTime");
  lua_pushvalue(L, 3);
  lua_setfield(L, 4, "fixedDeltaTime");
  lua_getfield(L, 4, "frameCount");
  // An absent frameCount converts to 0, so the first update stores 1.
  lua_pushnumber(L, lua_tonumber(L, -1) + 1);
  lua_setfield(L, 4, "frameCount");
  return 0;
}
}  // namespace

void LuaState::SetFrameTime(float deltaTime, float unscaledDeltaTime, float fixedDeltaTime) {
  Busy busy(this);
  const int top = lua_gettop(state_);
  lua_pushcfunction(state_, SetFrameTimeFn);
  lua_pushnumber(state_, deltaTime);
  lua_pushnumber(state_, unscaledDeltaTime);
  lua_pushnumber(state_, fixedDeltaTime);
  if (lua_pcall(state_, 3, 0, 0) != 0) detail::ThrowCallError(state_, top);
}

// ---------------------------------------------------------------- references

detail::RefData* LuaState::MakeRef(int index) {
  // Made absolute before anything is pushed: with a top of 5, index -1 becomes 5 and keeps naming
  // the same value.
  const int idx = index > 0 ? index : lua_gettop(state_) + index + 1;
  lua_rawgeti(state_, LUA_REGISTRYINDEX, refIndexRef_);
  lua_pushvalue(state_, idx);
  lua_rawget(state_, -2);
  if (lua_type(state_, -1) == LUA_TLIGHTUSERDATA) {
    auto* d = static_cast<detail::RefData*>(lua_touserdata(state_, -1));
    lua_pop(state_, 2);
    // The entry may have no holders left and be waiting in pending_. Counting up from zero revives
    // it, and Collect then passes over it.
    ++d->holders;
    return d;
  }
  lua_pop(state_, 1);
  auto* d = new detail::RefData;
  d->state = this;
  d->generation = generation_;
  d->holders = 1;
  lua_pushvalue(state_, idx);
  // The registry slot keeps the value alive until Collect frees it; luaL_ref pops the copy.
  d->ref = luaL_ref(state_, LUA_REGISTRYINDEX);
  lua_pushvalue(state_, idx);
  lua_pushlightuserdata(state_, d);
  lua_rawset(state_, -3);
  lua_pop(state_, 1);
  refs_.insert(d);
  return d;
}

// Gives up one holder. The last one does not touch Lua: it queues the record for Collect, or
// deletes it at once if it no longer belongs to a state.
void LuaState::DropRef(detail::RefData* d) {
  if (--d->holders > 0) return;
  if (!d->state) {
    delete d;
    return;
  }
  // A record dropped, taken again and dropped again before Collect runs must be queued once, or
  // Collect would delete it twice.
  if (!d->queued) {
    d->queued = true;
    d->state->pending_.push_back(d);
  }
}

void LuaState::Collect() {
  std::vector<detail::RefData*> batch;
  // Works on a private batch, so records queued during the loop go to pending_ and wait for the
  // next call.
  batch.swap(pending_);
  for (detail::RefData* d : batch) {
    d->queued = false;
    if (d->holders > 0) continue;  // taken again before the release ran
    // The index entry is cleared while d->ref still leads to the value that is its key. If it
    // stayed, a later MakeRef could find a pointer to the deleted record.
    lua_rawgeti(state_, LUA_REGISTRYINDEX, refIndexRef_);
    lua_rawgeti(state_, LUA_REGISTRYINDEX, d->ref);
    lua_pushnil(state_);
    lua_rawset(state_, -3);
    lua_pop(state_, 1);
    luaL_unref(state_, LUA_REGISTRYINDEX, d->ref);
    refs_.erase(d);
    delete d;
  }
}

void LuaState::FullGC() {
  // Pending references go first, so the values they held can be freed by this same collection.
  Collect();
  lua_gc(state_, LUA_GCCOLLECT, 0);
}

std::shared_ptr<void> LuaState::FindEvent(const ClassInfo* type, std::uint64_t key) {
  auto it = events_.find(EventKey{type, key});
  if (it == events_.end()) return nullptr;
  std::shared_ptr<void> ev = it->second.lock();
  // The map holds weak pointers and does not keep events alive; an expired entry is removed when
  // it is next looked up.
  if (!ev) events_.erase(it);
  return ev;
}

void LuaState::AddEvent(const ClassInfo* type, std::uint64_t key, const std::shared_ptr<void>& event) {
  // Key 0 is never stored, so FindEvent finds nothing for it.
  if (key < 1) return;
  events_[EventKey{type, key}] = event;
}

// ---------------------------------------------------------------- LuaRef

void LuaRef::ThrowDisposed() { throw LuaException("LuaFunction has been disposed"); }

namespace detail {
void ThrowCallError(lua_State* L, int top) {
  // The text must be copied out before the stack is cut, which removes the error object.
  std::string msg = detail::ToText(L, -1);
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
  // With a top of 6, -2 becomes 5. Pseudo-indices such as the registry or the globals do not
  // depend on the top and pass through unchanged.
  return idx < 0 && idx > LUA_REGISTRYINDEX ? lua_gettop(L) + idx + 1 : idx;
}
// Whether t[key] with metamethods is the raw access for the table at `idx`: a raw
// value is there, or its metatable has no `event` field.
bool RawWillDo(lua_State* L, int idx, std::string_view key, const char* event) {
  // The index must already be absolute, because the key is pushed before the table is read.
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

// Pushes t[key], or throws with the stack at its old height. Plain accesses to tables skip the
// protected call; a possible metamethod, or a value that is not a table, goes through lua_pcall so
// that a Lua error becomes a LuaException.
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
    std::string msg = detail::ToText(L, -1);
    lua_pop(L, 1);
    throw LuaException(msg);
  }
}

// Sets t[key] to the value on top of the stack and removes that value, whether it succeeds or
// throws.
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
  // The stack is now value, function, table, key. The value is copied to the top as third
  // argument, and its original, by then at -5, is removed from under the function.
  lua_pushvalue(L, -4);  // the value
  lua_remove(L, -5);
  if (lua_pcall(L, 3, 0, 0) != 0) {
    std::string msg = detail::ToText(L, -1);
    lua_pop(L, 1);
    throw LuaException(msg);
  }
}

void PushTableField(lua_State* L, int ref, std::string_view key) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  try {
    ProtectedGetField(L, -1, key);
  } catch (...) {
    // ProtectedGetField has already removed its own values, so just the table pushed here is left
    // to pop.
    lua_pop(L, 1);
    throw;
  }
  lua_remove(L, -2);
}
}  // namespace detail

// A field that is missing or not a function gives an empty LuaFunction, and nothing is logged.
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
