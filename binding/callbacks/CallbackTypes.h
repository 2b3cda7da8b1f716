#pragma once
// The callback types scripts can hand to the system. A callback type is a
// std::function; its Lua constructor lives in the module CallbackList.inc names.

#include <functional>
#include <string>

// Callback types declared by the bound classes, with the Lua forms of what they pass.
#include "battle/timeline/TimelineHandle.h"
#include "binding/callbacks/ChannelLua.h"

// Complete types: converting a callback pushes its arguments by their class.
#include "battle/buff/BuffManager.h"
#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillAssetPlayer.h"
#include "battle/skill/SkillFeatureInst.h"
#include "battle/skill/SkillFlyerPath.h"
#include "battle/skill/SkillManager.h"
#include "binding/callbacks/ModelCameraLua.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Callbacks {
using System_Action = std::function<void()>;
using System_Action_int = std::function<void(int)>;
using System_Action_bool = std::function<void(bool)>;
using System_Action_float = std::function<void(float)>;
using System_Action_string = std::function<void(std::string)>;
using System_Action_int_int = std::function<void(int, int)>;
using System_Action_string_float = std::function<void(std::string, float)>;
using System_Func_bool = std::function<bool()>;
using System_Predicate_int = std::function<bool(int)>;
using System_Comparison_int = std::function<int(int, int)>;
using System_Func_int_int = std::function<int(int)>;
using System_Action_Engine_GameObject = std::function<void(Engine::GameObject*)>;
using System_Action_Engine_Object_string = std::function<void(Engine::Object*, std::string)>;
using System_Action_Engine_Scene = std::function<void(Engine::Scene*)>;
using Velmora_AssetManager_UpdateDelegate = std::function<void(float, int, int, int)>;
using Game_TimelineResourceRequest = Game::TimelineHandle::ResourceRequest;
// The battle scripts' skill callbacks.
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
// Material effects and model preview cameras.
using System_Action_Engine_AnimationClip = std::function<void(Engine::AnimationClip*)>;
using System_Action_Game_ModelCameraData = Game::ModelCameraBrain::DataChanged;
using System_Action_Engine_MaterialPropertyBlock = std::function<void(Engine::MaterialPropertyBlock*)>;
// The battle scripts' buff callbacks (the animation callback is the skills' type).
using System_Func_Game_BuffAnchorType_Engine_GameObject_Engine_GameObject =
    Game::BuffCallbacks::GetAnchorDelegate;
using System_Action_Game_BuffPlayer = Game::BuffManager::CreateCallback;
}  // namespace Callbacks
