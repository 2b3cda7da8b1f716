// A purchase report as the purchase callback receives it; registered so that a script
// can read the report it is handed.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::MaiData;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_MaiDataWrap,
  Lua::Class<MaiData, void, "Velmora.MaiData",
    Lua::Fn<"ToString", &MaiData::ToString>,
    Lua::Fn<"__tostring", &MaiData::ToString>,
    Lua::RecordVars<MaiData>>)
// clang-format on
