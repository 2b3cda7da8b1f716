// The player record that the user-info refresh action fills.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::UserInfo;

VELMORA_LUA_WRAPPER(Velmora_UserInfoWrap,
  Lua::Class<UserInfo, void, "Velmora.UserInfo",
    Lua::Fn<"__tostring", &UserInfo::ToString>,
    Lua::Var<"RoleId", &UserInfo::RoleId, &UserInfo::SetRoleId>,
    Lua::Var<"RoleName", &UserInfo::RoleName, &UserInfo::SetRoleName>,
    Lua::Var<"RoleLevel", &UserInfo::RoleLevel, &UserInfo::SetRoleLevel>,
    Lua::Var<"Profession", &UserInfo::Profession, &UserInfo::SetProfession>,
    Lua::Var<"ZoneId", &UserInfo::ZoneId, &UserInfo::SetZoneId>,
    Lua::Var<"ZoneName", &UserInfo::ZoneName, &UserInfo::SetZoneName>,
    Lua::Var<"Currency", &UserInfo::Currency, &UserInfo::SetCurrency>,
    Lua::Var<"Diamond", &UserInfo::Diamond, &UserInfo::SetDiamond>,
    Lua::Var<"Vip", &UserInfo::Vip, &UserInfo::SetVip>,
    Lua::Var<"PartyName", &UserInfo::PartyName, &UserInfo::SetPartyName>,
    Lua::Var<"Sign", &UserInfo::Sign, &UserInfo::SetSign>,
    Lua::Var<"AccountId", &UserInfo::AccountId, &UserInfo::SetAccountId>,
    Lua::Var<"LoginUrl", &UserInfo::LoginUrl, &UserInfo::SetLoginUrl>,
    Lua::Var<"ChargeUrl", &UserInfo::ChargeUrl, &UserInfo::SetChargeUrl>,
    Lua::Var<"IP", &UserInfo::IP, &UserInfo::SetIP>,
    Lua::Var<"RoleCreateTime", &UserInfo::RoleCreateTime, &UserInfo::SetRoleCreateTime>>)
