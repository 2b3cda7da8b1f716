// Native dialogs as the scripts see them: each button's listener is a System.Action.
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"
#include "device/native/NativeAccess.h"

using Velmora::DialogManager;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_DialogManagerWrap,
  Lua::StaticLib<"Velmora.DialogManager",
    Lua::Fn<"showMessage", &DialogManager::showMessage>,
    Lua::Fn<"showConfirm", &DialogManager::showConfirm>>)
// clang-format on
