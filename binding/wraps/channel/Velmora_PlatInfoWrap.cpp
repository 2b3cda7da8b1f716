// The platform display flags that ChannelAgent.GetPlatInfo returns; read-only.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::PlatInfo;

VELMORA_LUA_WRAPPER(Velmora_PlatInfoWrap,
  Lua::Class<PlatInfo, void, "Velmora.PlatInfo",
    Lua::Fn<"__tostring", &PlatInfo::ToString>,
    Lua::Var<"FacebookShow", &PlatInfo::FacebookShow>,
    Lua::Var<"MoreBuyShow", &PlatInfo::MoreBuyShow>,
    Lua::Var<"FacebookEffectShow", &PlatInfo::FacebookEffectShow>,
    Lua::Var<"EvalShow", &PlatInfo::EvalShow>,
    Lua::Var<"ZoneId", &PlatInfo::ZoneId>,
    Lua::Var<"IsReady", &PlatInfo::IsReady>>)
