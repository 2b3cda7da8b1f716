/*
 * Puts a grid built from the component's settings in place as the process-wide navigation mesh,
 * and removes it again. OnEnable checks the settings first, then installs the grid and records
 * itself in the shared active_. OnDisable compares itself with that record, so a refused or
 * superseded surface clears nothing.
 */
#include "engine/navigation/NavMeshSurface.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"

namespace Engine {

void NavMeshSurface::OnEnable() {
  const char* refused = nullptr;
  // Negating the comparison also refuses NaN, which is never greater than zero. The cell count is
  // multiplied as long long because 65536 x 65536 would overflow an int.
  if (!(cellSize > 0) || !std::isfinite(cellSize))
    refused = "cellSize";
  else if (cols <= 0)
    refused = "cols";
  else if (rows <= 0)
    refused = "rows";
  else if (static_cast<long long>(cols) * rows > kMaxCells)
    refused = "cols x rows";
  else if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z))
    refused = "origin";
  if (refused) {
    Debug::LogError("NavMeshSurface on '" + gameObject()->Name() + "': " + refused +
                    " makes no navigation grid (cellSize " + std::to_string(cellSize) + ", cols " +
                    std::to_string(cols) + ", rows " + std::to_string(rows) + ")");
    return;
  }
  NavMesh::SetGrid(NavGrid(origin, cellSize, cols, rows));
  active_ = this;
}

void NavMeshSurface::OnDisable() {
  if (active_.RawUnchecked() != this) return;
  NavMesh::Clear();
  active_.Reset();
}

void NavMeshSurface::RegisterComponentType() {
  ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface")
      .Field<Vector3>("origin", &NavMeshSurface::origin)
      .Field<float>("cellSize", &NavMeshSurface::cellSize)
      .Field<int>("cols", &NavMeshSurface::cols)
      .Field<int>("rows", &NavMeshSurface::rows);
}

}  // namespace Engine
