// The platform display flags that ChannelAgent.GetPlatInfo returns; read-only.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::PlatInfo;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_PlatInfoWrap,
  Lua::Class<PlatInfo, void, "Velmora.PlatInfo",
    Lua::Fn<"__tostring", &PlatInfo::ToString>,
    Lua::RecordVars<PlatInfo>>)
// clang-format on
