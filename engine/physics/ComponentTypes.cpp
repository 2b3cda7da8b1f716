#include "engine/physics/ComponentTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"

namespace Engine {

void RegisterPhysicsComponentTypes() {
  Physics::RegisterComponentTypes();
  CharacterController::RegisterComponentType();
}

}  // namespace Engine
