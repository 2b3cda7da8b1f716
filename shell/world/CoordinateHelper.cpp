/*
 * Keeps the frame as a matrix with the axes and origin as columns, so one product maps outwards
 * and its inverse maps back.
 */
#include "shell/world/CoordinateHelper.h"

#include "engine/core/Mathf.h"

namespace Game {

CoordinateHelper::CoordinateHelper(const Vector3& baseX, const Vector3& baseY, const Vector3& baseZ,
                                   const Vector3& origin) {
  coordinateMatrix[0] = Engine::Vector4(baseX, 0);
  coordinateMatrix[1] = Engine::Vector4(baseY, 0);
  coordinateMatrix[2] = Engine::Vector4(baseZ, 0);
  coordinateMatrix[3] = Engine::Vector4(origin, 1);
}

CoordinateHelper::Vector3 CoordinateHelper::LocalToWorld(const Vector3& vector, bool isPos) const {
  // With origin (10,0,0) and baseX (2,0,0), local (3,0,0) becomes (16,0,0) as a point but (6,0,0)
  // as a direction.
  return Vector3(coordinateMatrix * Engine::Vector4(vector, isPos ? 1.0f : 0.0f));
}

CoordinateHelper::Vector3 CoordinateHelper::WorldToLocal(const Vector3& vector, bool isPos) const {
  return Vector3(Engine::Inverse(coordinateMatrix) * Engine::Vector4(vector, isPos ? 1.0f : 0.0f));
}

}  // namespace Game
