#pragma once
// The engine types whose classes register on their first use (the preload lines of
// WrapList.inc): the binder names each type when it records its opener.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/BlendWeights.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/mesh/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
