/*
 * Registers the skill components by name: the flyer asset through its own function, the skill
 * player and manager directly under their "Game." names.
 */
#include "battle/skill/ComponentTypes.h"

#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillFlyerAsset.h"
#include "battle/skill/SkillManager.h"
#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterSkillComponentTypes() {
  SkillFlyerAsset::RegisterComponentType();
  Engine::ComponentRegistry::Register<SkillAssetPlayer>("Game.SkillAssetPlayer");
  Engine::ComponentRegistry::Register<SkillManager>("Game.SkillManager");
}

}  // namespace Game
