/*
 * Parks Lua threads on engine coroutines and resumes them later. A bridge function takes the Lua
 * thread as its first argument, and StartWait records it and starts a routine on the runner; when
 * the routine finishes waiting, Resume drops the record and continues the thread. The bridge
 * functions only schedule the wait and do not yield, so the calling script has to yield itself.
 * Stopping a wait goes through the same record.
 */
#include "platform/lua/Coroutines.h"

#include <memory>
#include <unordered_map>

#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/Stack.h"

namespace Lua {

namespace {

// Only the address matters: it is the registry key for the runner.
char runnerKey;

struct Waiting {
  // The reference keeps the Lua thread from being collected while only the engine routine waits on
  // it.
  LuaRef thread;
  Engine::Coroutine routine;
  bool stopped = false;
};

// Lua threads waiting now, by thread pointer (main thread only).
std::unordered_map<lua_State*, std::shared_ptr<Waiting>>& Waits() {
  static std::unordered_map<lua_State*, std::shared_ptr<Waiting>> waits;
  return waits;
}

Engine::MonoBehaviour* Runner(lua_State* L) {
  lua_pushlightuserdata(L, &runnerKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  auto* r = static_cast<Engine::MonoBehaviour*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return r;
}

void Resume(lua_State* co, const std::shared_ptr<Waiting>& w) {
  // Erased before resuming, because the script may start its next wait on the same thread, and
  // erasing afterwards would drop that new record.
  Waits().erase(co);
  if (w->stopped || w->thread.IsNone()) return;
  LuaState::Busy busy(w->thread.State());
  const int status = lua_resume(co, 0);
  if (status != 0 && status != LUA_YIELD) {
    std::size_t n = 0;
    const char* msg = lua_tolstring(co, -1, &n);
    // Copied with its length before the traceback is pushed on the same stack. An error value that
    // is neither a string nor a number gives null and gets the fixed text.
    std::string text = msg ? std::string(msg, n) : std::string("error in Lua routine");
    luaL_traceback(co, co, text.c_str(), 0);
    Engine::Debug::LogError(lua_tostring(co, -1));
    lua_settop(co, 0);
  }
}

template <class MakeRoutine>
int StartWait(lua_State* L, MakeRoutine make) {
  lua_State* co = lua_tothread(L, 1);
  if (!co) return luaL_error(L, "coroutine wait called outside a coroutine");
  Engine::MonoBehaviour* runner = Runner(L);
  LuaState* s = LuaState::From(L);
  if (!runner || Engine::IsNull(runner) || !s) return luaL_error(L, "no runner for Lua routines");
  auto w = std::make_shared<Waiting>();
  w->thread = LuaRef::Adopt(detail::MakeRefFrom(s, L, 1));
  Waits()[co] = w;
  w->routine = Engine::StartCoroutine(runner, make(co, w));
  if (!w->routine) {
    // Nothing would ever resume this thread, so its record and reference must not stay behind.
    Waits().erase(co);
    return luaL_error(L, "the runner of Lua routines is not active");
  }
  return 0;
}

Engine::Routine WaitSeconds(lua_State* co, std::shared_ptr<Waiting> w, float seconds) {
  co_await Engine::WaitForSeconds{seconds};
  Resume(co, w);
}

Engine::Routine WaitFrames(lua_State* co, std::shared_ptr<Waiting> w, int frames) {
  for (int i = 0; i < frames; ++i) co_await Engine::NextFrame{};
  Resume(co, w);
}

Engine::Routine WaitDone(lua_State* co, std::shared_ptr<Waiting> w, LuaTable handle, LuaFunction isDone) {
  for (;;) {
    // Starts true so that an IsDone that throws ends the wait after one logged error, instead of
    // failing again every frame.
    bool done = true;
    try {
      done = isDone.Invoke<bool>(handle);
    } catch (const std::exception& e) {
      Engine::Debug::LogError(e.what());
    }
    if (done) break;
    co_await Engine::NextFrame{};
  }
  Resume(co, w);
}

int BridgeWait(lua_State* L) {
  const float seconds = static_cast<float>(luaL_optnumber(L, 2, 0));
  return StartWait(
      L, [seconds](lua_State* co, std::shared_ptr<Waiting> w) { return WaitSeconds(co, w, seconds); });
}

int BridgeStep(lua_State* L) {
  const int frames = SaturateToInteger<int>(luaL_optnumber(L, 2, 1));
  return StartWait(L,
                   [frames](lua_State* co, std::shared_ptr<Waiting> w) { return WaitFrames(co, w, frames); });
}

// Waits on any value with an IsDone method (called method-style each frame).
int BridgeWaitFor(lua_State* L) {
  LuaState* s = LuaState::From(L);
  if (!s) return 0;
  // A load that could not begin answers nil: a clear error, not an index of nil.
  if (!lua_istable(L, 2) && !lua_isuserdata(L, 2))
    return luaL_error(L, "coroutine.waitfor needs a value with IsDone, got %s", luaL_typename(L, 2));
  lua_getfield(L, 2, "IsDone");
  if (!lua_isfunction(L, -1)) return luaL_error(L, "coroutine.waitfor needs a value with IsDone");
  // IsDone is looked up once and then called each frame with the handle as self. Both are held by
  // reference because the arguments leave the stack when this function returns.
  LuaFunction isDone(LuaRef::Adopt(detail::MakeRefFrom(s, L, -1)));
  lua_pop(L, 1);
  LuaTable handle(LuaRef::Adopt(detail::MakeRefFrom(s, L, 2)));
  return StartWait(L, [handle, isDone](lua_State* co, std::shared_ptr<Waiting> w) {
    return WaitDone(co, w, handle, isDone);
  });
}

int BridgeStop(lua_State* L) {
  lua_State* co = lua_tothread(L, 1);
  auto it = Waits().find(co);
  if (it != Waits().end()) {
    // The routine shares this record, so the flag makes Resume do nothing should it still get
    // there. A thread that is not waiting is ignored.
    it->second->stopped = true;
    Engine::StopCoroutine(it->second->routine);
    Waits().erase(co);
  }
  return 0;
}

}  // namespace

void Coroutines::Register(LuaState& state, Engine::MonoBehaviour* runner) {
  lua_State* L = state.L();
  lua_pushlightuserdata(L, &runnerKey);
  // Stored as a bare pointer that owns nothing, so ClearRunner has to be called before the runner
  // is destroyed.
  lua_pushlightuserdata(L, runner);
  lua_rawset(L, LUA_REGISTRYINDEX);
  lua_register(L, "__bridge_wait", BridgeWait);
  lua_register(L, "__bridge_step", BridgeStep);
  lua_register(L, "__bridge_waitfor", BridgeWaitFor);
  lua_register(L, "__bridge_stop", BridgeStop);
}

void Coroutines::ClearRunner(LuaState& state) {
  lua_State* L = state.L();
  lua_pushlightuserdata(L, &runnerKey);
  // With nil stored, Runner reads back a null pointer and StartWait raises its error. Waits
  // already under way are not touched here.
  lua_pushnil(L);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace Lua
