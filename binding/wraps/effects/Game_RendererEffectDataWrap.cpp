// The look of a renderer effect: effect material names, a clip, carried keywords and
// copied block properties.
#include "binding/glue/Glue.h"
#include "render/effects/RendererEffect.h"

using Data = Game::RendererEffectData;

// clang-format off
VELMORA_LUA_WRAPPER(Game_RendererEffectDataWrap,
  Lua::Class<Data, void, "Game.RendererEffectData",
    Lua::New<&Lua::Construct<Data>>,
    Lua::Var<"materialNames", &Data::materialNames>,
    Lua::Var<"materialBlockProperties", &Data::materialBlockProperties>,
    Lua::Var<"materialKeywords", &Data::materialKeywords>,
    Lua::Var<"animationClipName", &Data::animationClipName>>)
// clang-format on
