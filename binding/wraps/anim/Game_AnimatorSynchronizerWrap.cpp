// The animator parameter synchroniser as the scripts see it: its source animator.
#include "battle/anim/AnimatorBehaviours.h"
#include "binding/glue/Glue.h"
#include "engine/animation/Animator.h"

using Engine::Animator;

// clang-format off
VELMORA_LUA_WRAPPER(Game_AnimatorSynchronizerWrap,
  Lua::Class<Velmora::AnimatorSynchronizer, Engine::Component, "Game.AnimatorSynchronizer",
    Lua::Fn<"SourceAnimator", &Velmora::AnimatorSynchronizer::SourceAnimator>,
    Lua::Var<"source", +[](Velmora::AnimatorSynchronizer& s) { return s.source.Get(); },
             +[](Velmora::AnimatorSynchronizer& s, Animator* a) { s.SourceAnimator(a); }>>)
// clang-format on
