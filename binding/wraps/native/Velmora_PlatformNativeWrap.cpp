// The application's product name, as the scripts see it.
#include "binding/glue/Glue.h"
#include "device/native/NativeAccess.h"

using Velmora::PlatformNative;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_PlatformNativeWrap,
  Lua::StaticLib<"Velmora.PlatformNative",
    Lua::Fn<"getProductName", &PlatformNative::getProductName>>)
// clang-format on
