// A login report as the login callback receives it. The token reads in full; only the
// text form masks it.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::LoginData;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_LoginDataWrap,
  Lua::Class<LoginData, void, "Velmora.LoginData",
    Lua::Fn<"ToString", &LoginData::ToString>,
    Lua::Fn<"__tostring", &LoginData::ToString>,
    Lua::New<&Lua::Construct<LoginData>>,
    Lua::RecordVars<LoginData>>)
// clang-format on
