// A skill asset as the scripts see it.
#include "battle/skill/SkillAsset.h"
#include "binding/callbacks/SkillCallbacks.h"
#include "binding/glue/Glue.h"

using Game::SkillAsset;

// clang-format off
VELMORA_LUA_WRAPPER(Game_SkillAssetWrap,
  Lua::Class<SkillAsset, Engine::Object, "Game.SkillAsset",
    Lua::Fn<"IsErrorIgnore", &SkillAsset::IsErrorIgnore>,
    Lua::Fn<"ForeachTriggerPoint", +[](SkillAsset& a, Callbacks::System_Action_Game_SkillAssetTriggerPoint f) {
      // The script callback takes a mutable pointer while the visitor lends a const reference,
      // hence the cast. No copy is made, so a script that sets Key or Param1 writes to the very
      // object visited. An empty callback skips the walk altogether.
      if (f) a.ForeachTriggerPoint([&f](const Game::SkillAssetTriggerPoint& p) { f(const_cast<Game::SkillAssetTriggerPoint*>(&p)); });
    }>,
    Lua::Fn<"ForeachFeature", +[](SkillAsset& a, Callbacks::System_Action_Game_SkillFeature_int f) {
      // The feature already arrives mutable, so its address needs no cast; the index is passed on
      // unchanged as the second argument.
      if (f) a.ForeachFeature([&f](Game::SkillFeature& feature, int i) { f(&feature, i); });
    }>,
    Lua::Fn<"Init", &SkillAsset::Init>,
    Lua::Fn<"Dispose", &SkillAsset::Dispose>,
    Lua::New<&Lua::Construct<SkillAsset>>,
    Lua::Var<"Time", &SkillAsset::Time>,
    Lua::Var<"ForceCompleteTriggerData", +[](SkillAsset& a) { return const_cast<Game::SkillAnimTriggerData*>(&a.ForceCompleteTriggerData()); }>,
    Lua::Var<"IsForceComplete", &SkillAsset::IsForceComplete>,
    Lua::Var<"NeedSyncDir", &SkillAsset::NeedSyncDir>>)
// clang-format on
