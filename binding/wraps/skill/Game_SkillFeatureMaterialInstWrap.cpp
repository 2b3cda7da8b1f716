// The material feature's instance as the scripts see it: the caster's still copy and
// the property blocks of its renderers.
#include "battle/skill/SkillFeatureMaterialInst.h"
#include "binding/callbacks/EffectCallbacks.h"
#include "binding/glue/Glue.h"

using Game::SkillFeatureMaterialInst;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillFeatureMaterialInstWrap,
  Lua::Class<SkillFeatureMaterialInst, Game::SkillFeatureInst, "Game.SkillFeatureMaterialInst",
    Lua::Fn<"ForeachBlock", +[](SkillFeatureMaterialInst& i, Callbacks::System_Action_Engine_MaterialPropertyBlock f) {
      if (f) i.ForeachBlock(f);
    }>,
    Lua::Fn<"Terminate", &SkillFeatureMaterialInst::Terminate>,
    Lua::Var<"Imposter", &SkillFeatureMaterialInst::Imposter>>)
// clang-format on
