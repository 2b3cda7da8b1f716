/*
 * Bakes a pose on the CPU: positions and normals are transformed into local vectors, then moved
 * into the caller's mesh. That mesh must not be the shared mesh itself, because it is cleared
 * before the source is read.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <vector>

namespace Engine {

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) const {
  ++bakeCount_;
  mesh.Clear();
  if (!mesh_) {
    mesh.RecalculateBounds();
    return;
  }
  const Mesh& source = *mesh_;
  std::vector<glm::vec3> vertices;
  vertices.reserve(source.vertices().size());
  for (const glm::vec3& v : source.vertices()) vertices.emplace_back(pose_ * glm::vec4(v, 1.0f));
  // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2, 1, 1)
  // halves their x instead of doubling it.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(pose_)));
  std::vector<glm::vec3> normals;
  normals.reserve(source.normals().size());
  for (const glm::vec3& n : source.normals()) {
    const glm::vec3 posed = normalMatrix * n;
    const float length = glm::length(posed);
    // A zero normal is kept, since dividing by its length would give NaN.
    normals.push_back(length > 0.0f ? posed / length : posed);
  }
  mesh.SetVertices(std::move(vertices));
  mesh.SetNormals(std::move(normals));
  mesh.SetColors(source.colors());
  mesh.SetColors32(source.colors32());
  mesh.SetUV(source.uv());
  mesh.SetUV2(source.uv2());
  for (int i = 0; i < source.subMeshCount(); ++i) {
    const std::span<const int> indices = source.GetIndices(i);
    mesh.SetIndices(std::vector<int>(indices.begin(), indices.end()), source.GetTopology(i), i);
  }
  mesh.RecalculateBounds();
}

}  // namespace Engine
