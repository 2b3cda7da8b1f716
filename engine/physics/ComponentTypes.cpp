/*
 * Registers the physics component types by name, handing the work to the registration function of
 * each class in turn.
 */
#include "engine/physics/ComponentTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider2D.h"

namespace Engine {

void RegisterPhysicsComponentTypes() {
  Physics::RegisterComponentTypes();
  CharacterController::RegisterComponentType();
  PolygonCollider2D::RegisterComponentType();
}

}  // namespace Engine
