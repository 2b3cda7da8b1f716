// Device queries through the native-access library, as the scripts see them.
#include "binding/glue/Glue.h"
#include "device/native/NativeAccess.h"

using Velmora::DeviceTool;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_DeviceToolWrap,
  Lua::StaticLib<"Velmora.DeviceTool",
    Lua::Fn<"GetUniqueID", &DeviceTool::GetUniqueID>,
    Lua::Fn<"GetUUID", &DeviceTool::GetUUID>,
    Lua::Fn<"GetBatteryLevel", &DeviceTool::GetBatteryLevel>>)
// clang-format on
