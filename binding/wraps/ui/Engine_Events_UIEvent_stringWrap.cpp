// The UI toolkit's the string event (an input field's text) as the scripts see it: scripts make one or listen
// to an object's.
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::Events::UIEvent_string;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_Events_UIEvent_stringWrap,
  Lua::Class<UIEvent_string, void, "Engine.Events.UIEvent_string",
    Lua::New<&Lua::Construct<UIEvent_string>>,
    Lua::UIEventListeners>)
// clang-format on
