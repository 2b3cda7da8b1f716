/*
 * Registers the navigation components by name, giving the agent's stored fields names of their
 * own; the surface component registers itself through its static function.
 */
#include "engine/navigation/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSurface.h"

namespace Engine {

void RegisterNavigationComponentTypes() {
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed_)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
      .Field("isStopped", &NavMeshAgent::isStopped_);
  NavMeshSurface::RegisterComponentType();
}

}  // namespace Engine
