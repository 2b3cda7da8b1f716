// Where a buff effect is anchored, as the anchor callback receives it.
#include "battle/buff/BuffAsset.h"
#include "binding/glue/Glue.h"

using Game::BuffAnchorType;

// clang-format off
VELMORA_LUA_WRAPPER(Game_BuffAnchorTypeWrap,
  Lua::Enum<BuffAnchorType, "Game.BuffAnchorType",
    Lua::EnumValue<"Top", BuffAnchorType::Top>,
    Lua::EnumValue<"Center", BuffAnchorType::Center>,
    Lua::EnumValue<"Bottom", BuffAnchorType::Bottom>,
    Lua::EnumValue<"RightHand", BuffAnchorType::RightHand>,
    Lua::EnumValue<"LeftHand", BuffAnchorType::LeftHand>>)
// clang-format on
