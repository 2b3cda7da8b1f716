#pragma once
// The battle scripts' buff callbacks (the animation callback is the skills' type, see
// SkillCallbacks.h). Complete types: converting a callback pushes its arguments by
// their class.

#include "battle/buff/BuffManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"

namespace Callbacks {
using System_Func_Game_BuffAnchorType_Engine_GameObject_Engine_GameObject =
    Game::BuffCallbacks::GetAnchorDelegate;
using System_Action_Game_BuffPlayer = Game::BuffManager::CreateCallback;
}  // namespace Callbacks
