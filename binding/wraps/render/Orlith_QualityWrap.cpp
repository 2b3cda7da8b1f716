// The quality tiers as the scripts see them: the current tier is a static of the class
// table (Orlith.Quality.CurrentQuality), and so are the tier names.
#include "binding/glue/Glue.h"
#include "render/kit/Quality.h"

using Orlith::Quality;

// clang-format off
VELMORA_LUA_WRAPPER(Orlith_QualityWrap,
  Lua::Class<Quality, Engine::Component, "Orlith.Quality",
    Lua::Fn<"GetQualitySetting", &Quality::GetQualitySetting>,
    Lua::Fn<"GetActiveQualitySetting", &Quality::GetActiveQualitySetting>,
    Lua::Fn<"ActivityRendererQuality", &Quality::ActivityRendererQuality>,
    Lua::Fn<"DeactivityRendererQuality", &Quality::DeactivityRendererQuality>,
    Lua::Var<"QualityNames", +[] { return Quality::QualityNames; }, &Quality::SetQualityNames>,
    Lua::Var<"DefaultQuality", &Quality::DefaultQuality>,
    Lua::Var<"CurrentQuality", +[] { return Quality::CurrentQuality(); },
             Lua::Pick<void(std::string)>(&Quality::SetCurrentQuality)>,
    Lua::Var<"SceneSun", &Quality::SceneSun>,
    Lua::Var<"ShadowDirection", &Quality::ShadowDirection>,
    Lua::Var<"Strength", &Quality::Strength, &Quality::SetStrength>>)
// clang-format on
