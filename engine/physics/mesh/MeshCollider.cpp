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
  if (world_.empty()) {
    min_ = max_ = Vector3(m[3]);
    cellStart_.assign(2, 0);
    cellTris_.clear();
    cols_ = rows_ = 1;
    return;
  }
  // About one triangle per cell.
  const int tris = static_cast<int>(world_.size() / 3);
  const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<float>(tris)))), 1, 256);
  const float w = max_.x - min_.x, d = max_.z - min_.z;
  cols_ = w > 1e-6f ? side : 1;
  rows_ = d > 1e-6f ? side : 1;
  cellW_ = w > 1e-6f ? w / static_cast<float>(cols_) : 1;
  cellD_ = d > 1e-6f ? d / static_cast<float>(rows_) : 1;
  auto cellRange = [&](size_t i, int& c0, int& c1, int& r0, int& r1) {
    const Vector3 lo = glm::min(world_[i], glm::min(world_[i + 1], world_[i + 2]));
    const Vector3 hi = glm::max(world_[i], glm::max(world_[i + 1], world_[i + 2]));
    c0 = std::clamp(static_cast<int>((lo.x - min_.x) / cellW_), 0, cols_ - 1);
    c1 = std::clamp(static_cast<int>((hi.x - min_.x) / cellW_), 0, cols_ - 1);
    r0 = std::clamp(static_cast<int>((lo.z - min_.z) / cellD_), 0, rows_ - 1);
    r1 = std::clamp(static_cast<int>((hi.z - min_.z) / cellD_), 0, rows_ - 1);
  };
  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  std::vector<int> counts(cells + 1, 0);
  for (size_t i = 0; i < world_.size(); i += 3) {
    int c0, c1, r0, r1;
    cellRange(i, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) ++counts[CellIndex(c, r) + 1];
  }
  for (size_t k = 1; k <= cells; ++k) counts[k] += counts[k - 1];
  cellStart_ = counts;
  cellTris_.assign(static_cast<size_t>(counts[cells]), 0);
  for (size_t i = 0; i < world_.size(); i += 3) {
    int c0, c1, r0, r1;
    cellRange(i, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        cellTris_[static_cast<size_t>(counts[CellIndex(c, r)]++)] = static_cast<int>(i);
  }
}

bool MeshCollider::HitTriangle(size_t first, const Ray& ray, float& best, Vector3& normal) const {
  // Möller-Trumbore.
  const Vector3& a = world_[first];
  const Vector3 e1 = world_[first + 1] - a, e2 = world_[first + 2] - a;
  const Vector3 p = glm::cross(ray.direction, e2);
  const float det = glm::dot(e1, p);
  if (std::abs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  const Vector3 s = ray.origin - a;
  const float u = glm::dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  const Vector3 q = glm::cross(s, e1);
  const float v = glm::dot(ray.direction, q) * inv;
  if (v < 0 || u + v > 1) return false;
  const float t = glm::dot(e2, q) * inv;
  if (t <= 0 || t >= best) return false;
  best = t;
  normal = glm::normalize(glm::cross(e1, e2));
  return true;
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
  // Walk the grid cells the ray crosses in x-z, nearest first; a hit inside the
  // current cell's stretch of the ray is the nearest one.
  const float inf = Physics::kInfinity;
  const Vector3 start = ray.GetPoint(tmin);
  int cx = std::clamp(static_cast<int>((start.x - min_.x) / cellW_), 0, cols_ - 1);
  int cz = std::clamp(static_cast<int>((start.z - min_.z) / cellD_), 0, rows_ - 1);
  const Vector3& dir = ray.direction;
  const int stepX = cols_ == 1 ? 0 : (dir.x > 1e-9f ? 1 : (dir.x < -1e-9f ? -1 : 0));
  const int stepZ = rows_ == 1 ? 0 : (dir.z > 1e-9f ? 1 : (dir.z < -1e-9f ? -1 : 0));
  float tMaxX = stepX != 0
                    ? (min_.x + static_cast<float>(cx + (stepX > 0 ? 1 : 0)) * cellW_ - ray.origin.x) / dir.x
                    : inf;
  float tMaxZ = stepZ != 0
                    ? (min_.z + static_cast<float>(cz + (stepZ > 0 ? 1 : 0)) * cellD_ - ray.origin.z) / dir.z
                    : inf;
  const float tDeltaX = stepX != 0 ? cellW_ / std::abs(dir.x) : inf;
  const float tDeltaZ = stepZ != 0 ? cellD_ / std::abs(dir.z) : inf;
  while (true) {
    const size_t cell = CellIndex(cx, cz);
    for (int k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k)
      HitTriangle(static_cast<size_t>(cellTris_[static_cast<size_t>(k)]), ray, best, bestN);
    const float tExit = std::min({tMaxX, tMaxZ, tmax});
    if (best <= tExit + 1e-5f || tExit >= tmax) break;
    if (tMaxX < tMaxZ) {
      cx += stepX;
      tMaxX += tDeltaX;
    } else {
      cz += stepZ;
      tMaxZ += tDeltaZ;
    }
    if (cx < 0 || cx >= cols_ || cz < 0 || cz >= rows_) break;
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
