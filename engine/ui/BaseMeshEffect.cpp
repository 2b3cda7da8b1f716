/*
 * Runs a mesh effect over a plain mesh by unpacking it into a vertex builder, calling the effect's
 * own ModifyMesh and writing the result back, and finds the graphic to mark for rebuilding.
 */
#include "engine/ui/BaseMeshEffect.h"

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"

namespace Engine {

Graphic* BaseMeshEffect::graphic() const {
  if (Graphic* g = graphic_.Get()) return g;
  if (!gameObject()) return nullptr;
  Graphic* g = gameObject()->GetComponent<Graphic>();
  graphic_ = g;
  return g;
}

void BaseMeshEffect::MarkVerticesDirty() const {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

// Vertices without a colour or uv keep UIVertex's defaults, and indices beyond the last full
// triple are dropped. Only x and y of uv0 survive the way back. The mesh is cleared only after the
// output arrays are complete.
void BaseMeshEffect::ModifyMesh(Mesh& mesh) {
  VertexHelper vh;
  const auto& pos = mesh.vertices();
  const auto& colors = mesh.colors();
  const auto& uv = mesh.uv();
  for (std::size_t i = 0; i < pos.size(); ++i) {
    UIVertex v;
    v.position = pos[i];
    if (i < colors.size()) v.color = colors[i];
    if (i < uv.size()) v.uv0 = {uv[i].x, uv[i].y, 0, 0};
    vh.AddVert(v);
  }
  const auto tris = mesh.triangles();
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) vh.AddTriangle(tris[i], tris[i + 1], tris[i + 2]);
  ModifyMesh(vh);
  std::vector<glm::vec3> outPos;
  std::vector<Color> outColors;
  std::vector<glm::vec2> outUv;
  for (const UIVertex& v : vh.Vertices()) {
    outPos.push_back(v.position);
    outColors.push_back(v.color);
    outUv.emplace_back(v.uv0.x, v.uv0.y);
  }
  mesh.Clear();
  mesh.SetVertices(std::move(outPos));
  mesh.SetColors(std::move(outColors));
  mesh.SetUV(std::move(outUv));
  mesh.SetTriangles(std::vector<int>(vh.Indices()));
}

}  // namespace Engine
