// A login report as the login callback receives it. The token reads in full; only the
// text form masks it.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::LoginData;

VELMORA_LUA_WRAPPER(Velmora_LoginDataWrap,
  Lua::Class<LoginData, void, "Velmora.LoginData",
    Lua::Fn<"ToString", &LoginData::ToString>,
    Lua::Fn<"__tostring", &LoginData::ToString>,
    Lua::New<&Lua::Construct<LoginData>>,
    Lua::Var<"customKeyArray", &LoginData::customKeyArray>,
    Lua::Var<"customValueArray", &LoginData::customValueArray>,
    Lua::Var<"CustomArray", &LoginData::CustomArray>,
    Lua::Var<"AccountId", &LoginData::AccountId>,
    Lua::Var<"Token", &LoginData::Token>,
    Lua::Var<"UserName", &LoginData::UserName>,
    Lua::Var<"Error", &LoginData::Error>,
    Lua::Var<"TimeStamp", &LoginData::TimeStamp>,
    Lua::Var<"DynamicParams", &LoginData::DynamicParams>>)
