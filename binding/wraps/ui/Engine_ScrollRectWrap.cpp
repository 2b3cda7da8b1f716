// Scroll views as the scripts see them: the position and its change event.
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/eventsystem/ScrollRect.h"

using Engine::ScrollRect;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_ScrollRectWrap,
  Lua::Class<ScrollRect, Engine::Component, "Engine.ScrollRect",
    Lua::Var<"onValueChanged", &ScrollRect::onValueChanged, Lua::kReadOnly>,
    Lua::Var<"normalizedPosition", &ScrollRect::NormalizedPosition, &ScrollRect::SetNormalizedPosition>>)
// clang-format on
