// Buttons as the scripts see them: the click event.
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/eventsystem/Selectable.h"

using Engine::Button;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_ButtonWrap,
  Lua::Class<Button, Engine::Component, "Engine.Button",
    Lua::Var<"onClick", &Button::onClick, Lua::kReadOnly>,
    Lua::Var<"interactable", &Button::Interactable, &Button::SetInteractable>>)
// clang-format on
