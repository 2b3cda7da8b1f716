// The UI toolkit's the 2D-vector event (a scroll rect's position) as the scripts see it: scripts make one or
// listen to an object's.
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::Events::UIEvent_Engine_Vector2;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_Events_UIEvent_Engine_Vector2Wrap,
  Lua::Class<UIEvent_Engine_Vector2, void, "Engine.Events.UIEvent_Engine_Vector2",
    Lua::New<&Lua::Construct<UIEvent_Engine_Vector2>>,
    Lua::UIEventListeners>)
// clang-format on
