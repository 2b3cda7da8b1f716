/*
 * Does the box arithmetic of Bounds and the upkeep of a mesh's sub-meshes and streams. Boxes are
 * stored as centre and half size, so changes given by corners go through SetMinMax. Index setters
 * grow the sub-mesh list on demand, while readers answer an unknown sub-mesh with an empty list or
 * Triangles. Setting vertices leaves the bounds alone until RecalculateBounds is called.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace Engine {

Bounds Bounds::FromMinMax(const glm::vec3& mn, const glm::vec3& mx) {
  Bounds b;
  b.SetMinMax(mn, mx);
  return b;
}

void Bounds::SetMinMax(const glm::vec3& mn, const glm::vec3& mx) {
  // The centre is derived from the new extents, so they come first: corners at 2 and 6 give
  // extents 2 and centre 4.
  extents = (mx - mn) * 0.5f;
  center = mn + extents;
}

// A default box is a point at the origin, not an empty box: adding x = 3 to it gives 0 to 3.
void Bounds::Encapsulate(const glm::vec3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& b) {
  Encapsulate(b.center - b.extents);
  Encapsulate(b.center + b.extents);
}

bool Bounds::Contains(const glm::vec3& p) const {
  const glm::vec3 mn = min();
  const glm::vec3 mx = max();
  return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}

bool Bounds::Intersects(const Bounds& b) const {
  const glm::vec3 amn = min();
  const glm::vec3 amx = max();
  const glm::vec3 bmn = b.min();
  const glm::vec3 bmx = b.max();
  // The boxes must overlap on all three axes; touching faces count.
  return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y && amn.z <= bmx.z &&
         amx.z >= bmn.z;
}

// The upload count is not copied, so the new mesh starts at 0.
Mesh::Mesh(const Mesh& source)
    : Object(source),
      vertices_(source.vertices_),
      normals_(source.normals_),
      colors_(source.colors_),
      colors32_(source.colors32_),
      uv_(source.uv_),
      uv2_(source.uv2_),
      subMeshes_(source.subMeshes_),
      bounds_(source.bounds_),
      dynamic_(source.dynamic_) {}

void Mesh::SetSubMeshCount(int count) { subMeshes_.resize(static_cast<size_t>(std::max(count, 0))); }

void Mesh::SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh) {
  if (subMesh < 0) return;
  // Setting sub-mesh 2 of an empty mesh also creates 0 and 1, both without indices.
  if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = SubMesh{std::move(indices), topology};
}

void Mesh::SetUV2(std::span<const glm::vec2> v) {
  uv2_.resize(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) uv2_[i] = glm::vec4(v[i], 0.0f, 0.0f);
}

void Mesh::SetTriangles(std::span<const int> t, int subMesh) {
  if (subMesh < 0) return;
  if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
  SubMesh& target = subMeshes_[static_cast<size_t>(subMesh)];
  target.indices.assign(t.begin(), t.end());
  target.topology = MeshTopology::Triangles;
}

// The span views the sub-mesh's own storage: do not keep it past a change to that sub-mesh or a
// Clear.
std::span<const int> Mesh::GetIndices(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  return subMeshes_[static_cast<size_t>(subMesh)].indices;
}

MeshTopology Mesh::GetTopology(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return MeshTopology::Triangles;
  return subMeshes_[static_cast<size_t>(subMesh)].topology;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a real vertex, since starting from zero would pull the origin into the box.
  glm::vec3 mn = vertices_.front();
  glm::vec3 mx = mn;
  for (const glm::vec3& v : vertices_) {
    mn = glm::min(mn, v);
    mx = glm::max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  colors32_.clear();
  uv_.clear();
  uv2_.clear();
  subMeshes_.clear();
  bounds_ = Bounds();
}

}  // namespace Engine
