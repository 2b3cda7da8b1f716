#pragma once
// A collider made of the triangles of a mesh (every sub-mesh drawn as triangles),
// placed by its object's transform. Rays hit a triangle from either side; the normal
// faces the ray. The world-space triangles are cached, with a grid over x-z that a
// ray walks cell by cell, and rebuilt when the mesh is replaced or the transform
// moves. Main thread only.

#include <memory>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshCollider : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider& other);

  Kind ShapeKind() const override { return Kind::Mesh; }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  // A changed mesh object needs SetSharedMesh again (or Refresh) to be seen.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  void Refresh() { cacheValid_ = false; }

  bool RaycastShape(const Ray& ray, float& distance, Vector3& normal) const override;
  void ShapeBounds(Vector3& min, Vector3& max) const override;

  static void RegisterComponentType();

 private:
  void RebuildCache() const;

  std::shared_ptr<Mesh> mesh_;
  size_t CellIndex(int col, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
  }
  bool HitTriangle(size_t first, const Ray& ray, float& best, Vector3& normal) const;

  mutable std::vector<Vector3> world_;  // three corners per triangle
  // The x-z grid: triangles (by first corner index) per cell, cell after cell.
  mutable int cols_ = 1, rows_ = 1;
  mutable float cellW_ = 1, cellD_ = 1;
  mutable std::vector<int> cellStart_;
  mutable std::vector<int> cellTris_;
  mutable Vector3 min_{0}, max_{0};
  mutable Matrix4x4 cachedMatrix_{1};
  mutable bool cacheValid_ = false;
};

}  // namespace Engine
