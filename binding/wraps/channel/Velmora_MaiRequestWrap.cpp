// A purchase request as a script builds it for ChannelAgent.Mai.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::MaiRequest;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_MaiRequestWrap,
  Lua::Class<MaiRequest, void, "Velmora.MaiRequest",
    Lua::Fn<"ToString", &MaiRequest::ToString>,
    Lua::Fn<"__tostring", &MaiRequest::ToString>,
    Lua::New<&Lua::Construct<MaiRequest>>,
    Lua::RecordVars<MaiRequest>>)
// clang-format on
