// The milestones the scripts report through ChannelAgent.BehaviourTrigger.
#include "binding/callbacks/ChannelLua.h"
#include "binding/glue/Glue.h"

using Velmora::BehaviourType;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_BehaviourTypeWrap,
  Lua::Enum<BehaviourType, "Velmora.BehaviourType",
    Lua::EnumValue<"SelectServer", BehaviourType::SelectServer>,
    Lua::EnumValue<"CreateRole", BehaviourType::CreateRole>,
    Lua::EnumValue<"RoleLogin", BehaviourType::RoleLogin>,
    Lua::EnumValue<"LevelUp", BehaviourType::LevelUp>,
    Lua::EnumValue<"RoleLogout", BehaviourType::RoleLogout>,
    Lua::EnumValue<"ResetRoleName", BehaviourType::ResetRoleName>,
    Lua::EnumValue<"VipLevelUp", BehaviourType::VipLevelUp>,
    Lua::EnumValue<"GiftCodeUse", BehaviourType::GiftCodeUse>,
    Lua::EnumValue<"Count", BehaviourType::Count>>)
// clang-format on
