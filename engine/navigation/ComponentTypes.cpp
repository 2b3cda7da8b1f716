#include "engine/navigation/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

void RegisterNavigationComponentTypes() { ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent"); }

}  // namespace Engine
