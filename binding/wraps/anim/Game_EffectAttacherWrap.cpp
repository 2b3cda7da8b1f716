// Effect attachment, effect level filtering, the animator and its parameter
// synchroniser as the scripts see them.
#include "battle/anim/AnimatorBehaviours.h"
#include "battle/anim/EffectAttacher.h"
#include "binding/glue/Glue.h"
#include "engine/animation/Animator.h"

using Engine::Animator;
using Game::EffectAttacher;
using Game::EffectLevelFilter;
using LevelType = EffectLevelFilter::LevelType;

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

VELMORA_LUA_WRAPPER(Game_EffectLevelFilter_LevelTypeWrap,
  Lua::Enum<LevelType, "Game.EffectLevelFilter.LevelType",
    Lua::EnumValue<"None", LevelType::None>,
    Lua::EnumValue<"Low", LevelType::Low>,
    Lua::EnumValue<"Middle", LevelType::Middle>,
    Lua::EnumValue<"High", LevelType::High>,
    Lua::EnumValue<"AboveHigh", LevelType::AboveHigh>>)

VELMORA_LUA_WRAPPER(Game_EffectLevelFilterWrap,
  Lua::Class<EffectLevelFilter, Engine::Component, "Game.EffectLevelFilter",
    Lua::Fn<"RefreshAll", &EffectLevelFilter::RefreshAll>,
    Lua::Var<"Level", &EffectLevelFilter::Level, &EffectLevelFilter::SetLevel>,
    Lua::Var<"FixedLevel", &EffectLevelFilter::FixedLevel, &EffectLevelFilter::SetFixedLevel>>)

VELMORA_LUA_WRAPPER(Game_EffectAttacherWrap,
  Lua::Class<EffectAttacher, Engine::Component, "Game.EffectAttacher",
    Lua::Fn<"getEditorObject", &EffectAttacher::getEditorObject>,
    Lua::Fn<"ChangeData", &EffectAttacher::ChangeData>,
    Lua::Fn<"CleanData", +[](EffectAttacher& a) { a.CleanData(""); }, &EffectAttacher::CleanData>,
    Lua::Fn<"ClearAllData", &EffectAttacher::ClearAllData>,
    Lua::Fn<"SetVisible", &EffectAttacher::SetVisible>,
    Lua::Fn<"SetAllVisible", &EffectAttacher::SetAllVisible>,
    Lua::Var<"FixedLevel", &EffectAttacher::FixedLevel, &EffectAttacher::SetFixedLevel>>)

VELMORA_LUA_WRAPPER(Game_AnimatorSynchronizerWrap,
  Lua::Class<Velmora::AnimatorSynchronizer, Engine::Component, "Game.AnimatorSynchronizer",
    Lua::Fn<"SourceAnimator", &Velmora::AnimatorSynchronizer::SourceAnimator>,
    Lua::Var<"source", +[](Velmora::AnimatorSynchronizer& s) { return s.source.Get(); },
             +[](Velmora::AnimatorSynchronizer& s, Animator* a) { s.SourceAnimator(a); }>>)
