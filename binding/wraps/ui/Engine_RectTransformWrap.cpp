// UI rectangles as the scripts see them: anchored position, size and position, and the
// hook that hears of changes to driven rectangles.
#include "binding/callbacks/DelegateFactory.h"
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/ui/RectTransform.h"

using Engine::RectTransform;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_RectTransformWrap,
  Lua::Class<RectTransform, Engine::Component, "Engine.RectTransform",
    Lua::Var<"anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>,
    Lua::Var<"sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta>,
    Lua::Var<"position", &RectTransform::Position, &RectTransform::SetPosition>,
    Lua::Var<"reapplyDrivenProperties", &RectTransform::reapplyDrivenProperties>,
    Lua::CallbackConstructor<"DrivenPropertiesHook", RectTransform::DrivenPropertiesHook>>)
// clang-format on
