/*
 * Registers the two animation component types, Animator first and then Animation, in one call.
 */
#include "engine/animation/ComponentTypes.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"

namespace Engine {

void RegisterAnimationComponentTypes() {
  Animator::RegisterComponentType();
  Animation::RegisterComponentType();
}

}  // namespace Engine
