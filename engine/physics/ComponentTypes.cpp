#include "engine/physics/ComponentTypes.h"

#include "engine/physics/Physics.h"

namespace Engine {

void RegisterPhysicsComponentTypes() { Physics::RegisterComponentTypes(); }

}  // namespace Engine
