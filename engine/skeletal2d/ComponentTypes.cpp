/*
 * Puts the registration of the skeletal 2D component behind one call.
 */
#include "engine/skeletal2d/ComponentTypes.h"

#include "engine/skeletal2d/SkeletalSpriteMesh.h"

namespace Engine {

void RegisterSkeletal2DComponentTypes() { SkeletalSpriteMesh::RegisterComponentType(); }

}  // namespace Engine
