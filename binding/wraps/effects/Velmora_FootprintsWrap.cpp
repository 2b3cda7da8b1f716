// The scene's footprints as the scripts lay them: the live instance and one print.
#include "binding/glue/Glue.h"
#include "render/effects/Footprints.h"

using Velmora::Footprints;

// clang-format off
VELMORA_LUA_WRAPPER(Velmora_FootprintsWrap,
  Lua::Class<Footprints, Engine::Component, "Velmora.Footprints",
    Lua::Fn<"AddFootprint", &Footprints::AddFootprint>,
    Lua::Var<"Instance", +[] { return Footprints::Instance(); }>>)
// clang-format on
