#pragma once
// The battle scripts' skill callbacks: the skill manager's static callbacks and those
// of skill assets and players. Complete types: converting a callback pushes its
// arguments by their class.

#include <functional>

#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillFlyerPath.h"
#include "battle/skill/SkillManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Callbacks {
using System_Func_Game_SkillPlayParam_int_Game_SkillAnchorList_bool =
    Game::SkillManager::GetAnchorPosDelegate;
using System_Action_Engine_Animator_string = Game::SkillManager::PlayAnimDelegate;
using System_Action_Game_SkillAssetPlayer = Game::SkillManager::PlayCompleteDelegate;
using System_Action_Game_SkillFlyerPath_Game_SkillPlayParam_Game_SkillFeatureInst =
    Game::SkillManager::BeginFlyerPathDelegate;
using System_Func_Engine_Camera = Game::SkillManager::GetVirtualCameraDelegate;
using System_Func_int_Engine_GameObject = Game::SkillManager::GetGameObjectByIndexDelegate;
using System_Action_Game_SkillAssetTriggerPoint = std::function<void(Game::SkillAssetTriggerPoint*)>;
using System_Action_Game_SkillFeature_int = std::function<void(Game::SkillFeature*, int)>;
}  // namespace Callbacks
