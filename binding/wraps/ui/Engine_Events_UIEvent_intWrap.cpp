// The UI toolkit's the integer event (a paged view's page) as the scripts see it: scripts make one or listen
// to an object's.
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::Events::UIEvent_int;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_Events_UIEvent_intWrap,
  Lua::Class<UIEvent_int, void, "Engine.Events.UIEvent_int",
    Lua::New<&Lua::Construct<UIEvent_int>>,
    Lua::UIEventListeners>)
// clang-format on
