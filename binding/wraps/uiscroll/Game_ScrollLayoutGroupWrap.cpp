// The virtualised scroll lists and grids as the scripts drive them: the entry count,
// rebinding and the extent of the first entries.
#include "binding/glue/Glue.h"
#include "ui/scroll/ScrollLayoutGroup.h"

using Game::ScrollLayoutGroup;

// clang-format off
VELMORA_LUA_WRAPPER(Game_ScrollLayoutGroupWrap,
  Lua::Class<ScrollLayoutGroup, Engine::Component, "Game.ScrollLayoutGroup",
    Lua::Fn<"ComputeLayoutVertical", &ScrollLayoutGroup::ComputeLayoutVertical>,
    Lua::Fn<"SetItemCount", &ScrollLayoutGroup::SetItemCount>,
    Lua::Fn<"CacuSize", &ScrollLayoutGroup::CacuSize>,
    Lua::Fn<"SetLayoutDirty", &ScrollLayoutGroup::SetLayoutDirty>,
    Lua::Var<"scrollRect", &ScrollLayoutGroup::scrollRect>,
    Lua::Var<"itemCount", &ScrollLayoutGroup::itemCount>,
    Lua::Var<"itemSource", &ScrollLayoutGroup::itemSource, &ScrollLayoutGroup::SetitemSource>>)
// clang-format on
