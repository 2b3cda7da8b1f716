// The player record that the user-info refresh action fills.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::UserInfo;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_UserInfoWrap,
  Lua::Class<UserInfo, void, "Velmora.UserInfo",
    Lua::Fn<"__tostring", &UserInfo::ToString>,
    Lua::RecordVars<UserInfo>>)
// clang-format on
