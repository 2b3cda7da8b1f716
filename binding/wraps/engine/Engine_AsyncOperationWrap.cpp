// A load or unload in progress as the scripts see it: polled (isDone, progress) or
// awaited through its completed event. A script's handle holds a share of the operation.
#include "binding/callbacks/EngineEventCallbacks.h"
#include "binding/glue/Glue.h"
#include "engine/core/Scene.h"

using Engine::AsyncOperation;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_AsyncOperationWrap,
  Lua::Class<AsyncOperation, void, "Engine.AsyncOperation",
    Lua::Var<"isDone", &AsyncOperation::IsDone>,
    Lua::Var<"progress", &AsyncOperation::Progress>,
    Lua::Var<"priority", &AsyncOperation::Priority, &AsyncOperation::SetPriority>,
    Lua::Var<"allowSceneActivation", &AsyncOperation::AllowSceneActivation,
             &AsyncOperation::SetAllowSceneActivation>,
    Lua::Event<"completed", &AsyncOperation::completed>>)
// clang-format on
