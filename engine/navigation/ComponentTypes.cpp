#include "engine/navigation/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Engine {

void RegisterNavigationComponentTypes() {
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
  NavMeshSurface::RegisterComponentType();
}

}  // namespace Engine
