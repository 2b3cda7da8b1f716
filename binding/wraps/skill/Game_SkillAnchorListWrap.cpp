// The list the anchor callback fills: scripts add the anchor transforms.
#include "battle/skill/SkillManager.h"
#include "binding/glue/Glue.h"

using Game::SkillAnchorList;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillAnchorListWrap,
  Lua::Class<SkillAnchorList, void, "Game.SkillAnchorList",
    Lua::Fn<"Add", &SkillAnchorList::Add>,
    Lua::Fn<"Clear", &SkillAnchorList::Clear>,
    Lua::Fn<"Get", &SkillAnchorList::Get>,
    Lua::Var<"Count", &SkillAnchorList::Count>>)
// clang-format on
