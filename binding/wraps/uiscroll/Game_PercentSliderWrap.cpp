// The percent slider as the scripts set it: start, end and fraction.
#include "binding/glue/Glue.h"
#include "ui/scroll/PercentSlider.h"

using Game::PercentSlider;

// clang-format off
VELMORA_LUA_WRAPPER(Game_PercentSliderWrap,
  Lua::Class<PercentSlider, Engine::Component, "Game.PercentSlider",
    Lua::Fn<"SetFromTo", &PercentSlider::SetFromTo>,
    Lua::Var<"From", &PercentSlider::From, &PercentSlider::SetFrom>,
    Lua::Var<"To", &PercentSlider::To, &PercentSlider::SetTo>,
    Lua::Var<"Per", &PercentSlider::Per, &PercentSlider::SetPer>,
    Lua::Var<"SliderValue", &PercentSlider::SliderValue, &PercentSlider::SetSliderValue>>)
// clang-format on
