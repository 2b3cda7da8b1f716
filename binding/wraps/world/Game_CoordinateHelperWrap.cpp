// Coordinate frames as the scripts see them; `isPos` defaults to true.
#include "binding/glue/Glue.h"
#include "shell/world/CoordinateHelper.h"

using Game::CoordinateHelper;
using glm::vec3;

// clang-format off
VELMORA_LUA_WRAPPER(Game_CoordinateHelperWrap,
  Lua::Class<CoordinateHelper, void, "Game.CoordinateHelper",
    Lua::Fn<"LocalToWorld", &CoordinateHelper::LocalToWorld,
                            +[](CoordinateHelper& h, vec3 v) { return h.LocalToWorld(v, true); }>,
    Lua::Fn<"WorldToLocal", &CoordinateHelper::WorldToLocal,
                            +[](CoordinateHelper& h, vec3 v) { return h.WorldToLocal(v, true); }>,
    Lua::Fn<"__tostring", +[](CoordinateHelper&) { return std::string("Game.CoordinateHelper"); }>,
    Lua::New<&Lua::Construct<CoordinateHelper, vec3, vec3, vec3, vec3>>>)
// clang-format on
