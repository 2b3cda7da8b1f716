#include "engine/physics/mesh/ComponentTypes.h"

#include "engine/physics/mesh/MeshCollider.h"

namespace Engine {

void RegisterMeshPhysicsComponentTypes() { MeshCollider::RegisterComponentType(); }

}  // namespace Engine
