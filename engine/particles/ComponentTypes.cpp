/*
 * Registers the particle component type through one free function.
 */
#include "engine/particles/ComponentTypes.h"

#include "engine/particles/ParticleSystem.h"

namespace Engine {

void RegisterParticleComponentTypes() { ParticleSystem::RegisterComponentType(); }

}  // namespace Engine
