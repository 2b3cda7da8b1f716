// The follow target as the scripts set it up on a name plate: what it follows and
// the settings they keep on it.
#include "binding/glue/Glue.h"
#include "ui/scroll/UIFollowTarget.h"

using Game::UIFollowTarget;

// clang-format off
VELMORA_LUA_WRAPPER(Game_UIFollowTargetWrap,
  Lua::Class<UIFollowTarget, Engine::Component, "Game.UIFollowTarget",
    Lua::Var<"Offset", &UIFollowTarget::Offset, &UIFollowTarget::SetOffset>,
    Lua::Var<"Target", &UIFollowTarget::Target, &UIFollowTarget::SetTarget>,
    Lua::Var<"AdaptBound", &UIFollowTarget::AdaptBound, &UIFollowTarget::SetAdaptBound>,
    Lua::Var<"AdaptOffset", &UIFollowTarget::AdaptOffset, &UIFollowTarget::SetAdaptOffset>,
    Lua::Var<"ScaleMaxY", &UIFollowTarget::ScaleMaxY, &UIFollowTarget::SetScaleMaxY>>)
// clang-format on
