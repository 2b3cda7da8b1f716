#pragma once
// A collider made of the triangles of a mesh (every sub-mesh drawn as triangles),
// placed by its object's transform. Rays hit a triangle from either side; the normal
// faces the ray. The world-space triangles are cached and rebuilt when the mesh is
// replaced or the transform moves. Main thread only.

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
  mutable std::vector<Vector3> world_;  // three corners per triangle
  mutable Vector3 min_{0}, max_{0};
  mutable Matrix4x4 cachedMatrix_{1};
  mutable bool cacheValid_ = false;
};

}  // namespace Engine
