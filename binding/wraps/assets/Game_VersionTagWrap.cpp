// The version tags the client was built with, as the scripts see them.
#include "binding/glue/Glue.h"
#include "framework/assets/BundleFileInfo.h"

// clang-format off
VELMORA_LUA_WRAPPER(Game_VersionTagWrap,
  Lua::StaticLib<"Game.VersionTag",
    Lua::Fn<"HasTag", &Game::VersionTag::HasTag>,
    Lua::Var<"vesionTag", +[] { return Game::VersionTag::Tags(); }, &Game::VersionTag::SetVesionTag>>)
// clang-format on
