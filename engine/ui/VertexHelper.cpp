/*
 * Builds UI meshes as one vertex list plus triangle indices into it. Quads share their two
 * diagonal corners, so four vertices serve six indices. An effect that needs separate triangles
 * expands the mesh with GetUIVertexStream, edits that list and hands it back through
 * AddUIVertexTriangleStream, after which no vertices are shared.
 */
#include "engine/ui/VertexHelper.h"

namespace Engine {

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
  // Taken before the push, so the indices follow what is already there: with 8 vertices the
  // triangles are (8, 9, 10) and (10, 11, 8).
  const int start = currentVertCount();
  for (const UIVertex& v : quad) verts_.push_back(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin,
                           const glm::vec2& uvMax, const Color& c) {
  const UIVertex quad[4] = {UIVertex::Make({min.x, max.y}, c, {uvMin.x, uvMax.y}),
                            UIVertex::Make({max.x, max.y}, c, {uvMax.x, uvMax.y}),
                            UIVertex::Make({max.x, min.y}, c, {uvMax.x, uvMin.y}),
                            UIVertex::Make({min.x, min.y}, c, {uvMin.x, uvMin.y})};
  AddUIVertexQuad(quad);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_) stream.push_back(verts_[static_cast<std::size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  Clear();
  verts_ = stream;
  // One or two vertices left over at the end stay in verts_ but get no triangle.
  for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(i, i + 1, i + 2);
}

}  // namespace Engine
