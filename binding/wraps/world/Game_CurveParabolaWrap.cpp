// Motion paths as the scripts see them.
#include "binding/glue/Glue.h"
#include "binding/wraps/engine/EngineLua.h"
#include "shell/world/CurveParabola.h"

using Game::CurveParabola;
using glm::vec3;

// clang-format off
VELMORA_LUA_WRAPPER(Game_CurveParabolaWrap,
  Lua::Class<CurveParabola, void, "Game.CurveParabola",
    Lua::Fn<"GetPos", &CurveParabola::GetPos>,
    Lua::Fn<"GetDir", &CurveParabola::GetDir>,
    Lua::Fn<"TotalTime", &CurveParabola::TotalTime>,
    Lua::Fn<"__tostring", +[](CurveParabola&) { return std::string("Game.CurveParabola"); }>,
    Lua::New<&Lua::Construct<CurveParabola, vec3, vec3, vec3, float>,
             &Lua::Construct<CurveParabola, vec3, vec3, vec3, vec3>>,
    Lua::Var<"L2wMatrix", +[](CurveParabola& c) { return c.L2wMatrix(); }>>)
// clang-format on
