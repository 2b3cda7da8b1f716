// The UI toolkit's the argument-less event (a button's click) as the scripts see it: scripts make one or
// listen to an object's.
#include "binding/callbacks/EngineUiCallbacks.h"
#include "binding/glue/Glue.h"

using Engine::Events::UIEvent;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_Events_UIEventWrap,
  Lua::Class<UIEvent, void, "Engine.Events.UIEvent",
    Lua::New<&Lua::Construct<UIEvent>>,
    Lua::UIEventListeners>)
// clang-format on
