// The animator as the scripts see it: parameters by name, playing states, speed, and
// the named events of its states (ListenEvent, UnlistenEvent, WaitEvent). A function
// listened to is unlistened by passing it (or a callback made from it) again.
#include "battle/anim/AnimatorEvents.h"
#include "binding/callbacks/EngineEventCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/animation/Animator.h"

using Engine::Animator;
using Engine::AnimatorStateInfo;
using Velmora::AnimatorExtensions;

namespace {

using StateEvent = Lua::Stack<Callbacks::System_Action_string_Engine_AnimatorStateInfo>;

// animator:<Name>(eventName, callback): the callback a function, a callback value of
// exactly its type, or nil; with its event object, which identifies it for removal.
template <Lua::FixedName Name, void (*Op)(Animator*, const std::string&, StateEvent::Value)>
int EventMember(lua_State* L) {
  int r = Lua::detail::Run(L, Name.c_str(), [L]() -> int {
    const int n = lua_gettop(L);
    if (n != 3) {
      lua_pushfstring(L, "no overload for method takes '%d' arguments", n);
      return -1;
    }
    Animator* self = Lua::detail::CheckSelf<Animator>(L);
    const std::string eventName = Lua::Stack<std::string>::Check(L, 2);
    Op(self, eventName,
       Lua::detail::CallbackArgAt<Callbacks::System_Action_string_Engine_AnimatorStateInfo>(L, 3));
    return 0;
  });
  return r >= 0 ? r : lua_error(L);
}

Velmora::AnimatorEventCallback Listener(Callbacks::System_Action_string_Engine_AnimatorStateInfo fn) {
  if (!fn) return nullptr;
  return [fn = std::move(fn)](const std::string& param, const AnimatorStateInfo& info) { fn(param, info); };
}

void Listen(Animator* a, const std::string& name, StateEvent::Value cb) {
  if (!cb.fn) return;  // nothing to call
  if (cb.event)
    AnimatorExtensions::ListenEvent(a, name, Listener(std::move(cb.fn)), cb.event.get());
  else
    AnimatorExtensions::ListenEvent(a, name, Listener(std::move(cb.fn)));
}

void Unlisten(Animator* a, const std::string& name, StateEvent::Value cb) {
  if (cb.event) AnimatorExtensions::UnlistenEvent(a, name, static_cast<const void*>(cb.event.get()));
}

void Wait(Animator* a, const std::string& name, StateEvent::Value cb) {
  AnimatorExtensions::WaitEvent(a, name, Listener(std::move(cb.fn)));
}

}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AnimatorWrap,
  Lua::Class<Animator, Engine::Component, "Engine.Animator",
    Lua::Fn<"SetBool", +[](Animator& a, std::string name, bool v) { a.SetBool(name, v); }>,
    Lua::Fn<"GetBool", +[](Animator& a, std::string name) { return a.GetBool(name); }>,
    Lua::Fn<"SetInteger", +[](Animator& a, std::string name, int v) { a.SetInteger(name, v); }>,
    Lua::Fn<"GetInteger", +[](Animator& a, std::string name) { return a.GetInteger(name); }>,
    Lua::Fn<"SetFloat", +[](Animator& a, std::string name, float v) { a.SetFloat(name, v); }>,
    Lua::Fn<"GetFloat", +[](Animator& a, std::string name) { return a.GetFloat(name); }>,
    Lua::Fn<"SetTrigger", +[](Animator& a, std::string name) { a.SetTrigger(name); }>,
    Lua::Fn<"ResetTrigger", +[](Animator& a, std::string name) { a.ResetTrigger(name); }>,
    Lua::Fn<"Play", +[](Animator& a, std::string state) { a.Play(state); },
                    +[](Animator& a, std::string state, int layer) { a.Play(state, layer); },
                    +[](Animator& a, std::string state, int layer, float t) { a.Play(state, layer, t); }>,
    Lua::Fn<"StringToHash", +[](std::string name) { return Animator::StringToHash(name); }>,
    Lua::Var<"speed", +[](Animator& a) { return a.speed; }, +[](Animator& a, float s) { a.speed = s; }>,
    Lua::Var<"enabled", &Animator::Enabled, &Animator::SetEnabled>,
    Lua::RawFn<"ListenEvent", &EventMember<"ListenEvent", &Listen>>,
    Lua::RawFn<"UnlistenEvent", &EventMember<"UnlistenEvent", &Unlisten>>,
    Lua::RawFn<"WaitEvent", &EventMember<"WaitEvent", &Wait>>>)
// clang-format on
