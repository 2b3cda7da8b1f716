#include "engine/physics/mesh/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentFields.h"

namespace Engine {

MeshCollider::MeshCollider(const MeshCollider& other) : Collider(other), mesh_(other.mesh_) {}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  cacheValid_ = false;
}

void MeshCollider::RebuildCache() const {
  const Matrix4x4 m = transform()->LocalToWorldMatrix();
  if (cacheValid_ && m == cachedMatrix_) return;
  cachedMatrix_ = m;
  cacheValid_ = true;
  world_.clear();
  min_ = Vector3(Physics::kInfinity);
  max_ = Vector3(-Physics::kInfinity);
  if (!mesh_) {
    min_ = max_ = Vector3(m[3]);
    return;
  }
  const auto& verts = mesh_->vertices();
  const int count = static_cast<int>(verts.size());
  for (int sub = 0; sub < mesh_->subMeshCount(); ++sub) {
    if (mesh_->GetTopology(sub) != MeshTopology::Triangles) continue;
    const std::span<const int> idx = mesh_->GetIndices(sub);
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (idx[i] < 0 || idx[i] >= count || idx[i + 1] < 0 || idx[i + 1] >= count || idx[i + 2] < 0 ||
          idx[i + 2] >= count)
        continue;  // a broken index list drops the triangle, never reads past the vertices
      for (size_t k = 0; k < 3; ++k) {
        const Vector3 p = Vector3(m * glm::vec4(verts[static_cast<size_t>(idx[i + k])], 1.0f));
        world_.push_back(p);
        min_ = glm::min(min_, p);
        max_ = glm::max(max_, p);
      }
    }
  }
  if (world_.empty()) min_ = max_ = Vector3(m[3]);
}

bool MeshCollider::RaycastShape(const Ray& ray, float& distance, Vector3& normal) const {
  RebuildCache();
  if (world_.empty()) return false;
  // Slab test against the bounds first: most rays of a scene miss most meshes.
  float tmin = 0, tmax = Physics::kInfinity;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(ray.direction[a]) < 1e-12f) {
      if (ray.origin[a] < min_[a] || ray.origin[a] > max_[a]) return false;
      continue;
    }
    float t1 = (min_[a] - ray.origin[a]) / ray.direction[a];
    float t2 = (max_[a] - ray.origin[a]) / ray.direction[a];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  float best = Physics::kInfinity;
  Vector3 bestN(0);
  for (size_t i = 0; i < world_.size(); i += 3) {
    // Möller-Trumbore.
    const Vector3& a = world_[i];
    const Vector3 e1 = world_[i + 1] - a, e2 = world_[i + 2] - a;
    const Vector3 p = glm::cross(ray.direction, e2);
    const float det = glm::dot(e1, p);
    if (std::abs(det) < 1e-12f) continue;
    const float inv = 1.0f / det;
    const Vector3 s = ray.origin - a;
    const float u = glm::dot(s, p) * inv;
    if (u < 0 || u > 1) continue;
    const Vector3 q = glm::cross(s, e1);
    const float v = glm::dot(ray.direction, q) * inv;
    if (v < 0 || u + v > 1) continue;
    const float t = glm::dot(e2, q) * inv;
    if (t <= 0 || t >= best) continue;
    best = t;
    bestN = glm::normalize(glm::cross(e1, e2));
  }
  if (best == Physics::kInfinity) return false;
  distance = best;
  normal = glm::dot(bestN, ray.direction) > 0 ? -bestN : bestN;
  return true;
}

void MeshCollider::ShapeBounds(Vector3& min, Vector3& max) const {
  RebuildCache();
  min = min_;
  max = max_;
}

void MeshCollider::RegisterComponentType() {
  ComponentRegistry::Register<MeshCollider>("MeshCollider")
      .Field<bool>("isTrigger", &MeshCollider::isTrigger_);
}

}  // namespace Engine
