// The animator as the scripts see it: parameters by name, playing states, speed.
#include "binding/glue/Glue.h"
#include "engine/animation/Animator.h"

using Engine::Animator;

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
    Lua::Var<"enabled", &Animator::Enabled, &Animator::SetEnabled>>)
// clang-format on
