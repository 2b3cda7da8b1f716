// The purchase kind a script sets on MaiRequest.Type; registered so that the field can
// be read and written at all.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::MaiType;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_MaiTypeWrap,
  Lua::Enum<MaiType, "Velmora.MaiType",
    Lua::EnumValue<"Standard", MaiType::Standard>,
    Lua::EnumValue<"AppStore", MaiType::AppStore>>)
// clang-format on
