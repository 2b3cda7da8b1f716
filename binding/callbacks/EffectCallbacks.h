#pragma once
// The callbacks of material effects. Complete types: converting a callback pushes its
// arguments by their class.

#include <functional>

#include "engine/animation/AnimationClip.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Callbacks {
using System_Action_Engine_AnimationClip = std::function<void(Engine::AnimationClip*)>;
using System_Action_Engine_MaterialPropertyBlock = std::function<void(Engine::MaterialPropertyBlock*)>;
}  // namespace Callbacks
