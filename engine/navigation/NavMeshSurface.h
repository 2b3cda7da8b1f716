#pragma once
// A level's baked navigation surface: a grid of walkable cells that is the navigation
// mesh while the component is enabled, as a scene's baked data is while the scene is
// loaded. A second enabled surface takes over; disabling the one in force clears the
// mesh (a surface that was taken over leaves its successor in place). Settings that
// would make no grid, or one too large to hold, are refused with an error naming the
// object and the field, and the mesh is left as it was. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {

class NavMeshSurface : public MonoBehaviour {
 public:
  // The cell count a surface may have (2048 x 2048).
  static constexpr long long kMaxCells = 2048LL * 2048LL;

  // The grid's corner (x, z) and the surface's height (y), in world space.
  Vector3 origin{0, 0, 0};
  float cellSize = 1;
  int cols = 0;
  int rows = 0;

  // The surface whose grid is the navigation mesh now, or null.
  static NavMeshSurface* Active() { return active_.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  static void RegisterComponentType();

 private:
  static inline Ref<NavMeshSurface> active_;
};

}  // namespace Engine
