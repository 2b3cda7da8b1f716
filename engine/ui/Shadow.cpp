/*
 * Doubles a graphic's triangle stream so that a moved, tinted copy lies behind the original. The
 * setters only mark the vertices dirty; ModifyMesh does the work when the mesh is next built.
 */
#include "engine/ui/Shadow.h"

#include <cstddef>

#include "engine/ui/ShadowFields.h"

namespace Engine {

void Shadow::RegisterComponentType() {
  auto builder = ComponentRegistry::Register<Shadow>("Shadow");
  AddShadowFields<Shadow>(builder);
}

void Shadow::SetEffectColor(const Color& c) {
  if (c == effectColor_) return;
  effectColor_ = c;
  MarkVerticesDirty();
}

void Shadow::SetEffectDistance(const glm::vec2& d) {
  if (d == effectDistance_) return;
  effectDistance_ = d;
  MarkVerticesDirty();
}

void Shadow::SetUseGraphicAlpha(bool on) {
  if (on == useGraphicAlpha_) return;
  useGraphicAlpha_ = on;
  MarkVerticesDirty();
}

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const Color& color, int start, int end, float x,
                         float y) const {
  for (int i = start; i < end; ++i) {
    UIVertex v = verts[static_cast<std::size_t>(i)];
    // The original goes to the end and the copy takes its earlier slot, because earlier triangles
    // are drawn first. With 6 vertices, slots 0 to 5 become the shadow and 6 to 11 the graphic.
    verts.push_back(v);
    v.position.x += x;
    v.position.y += y;
    Color c = color;
    // A half-transparent vertex under a shadow alpha of 0.5 gives 0.25.
    if (useGraphicAlpha_) c.a *= v.color.a;
    v.color = c;
    verts[static_cast<std::size_t>(i)] = v;
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> stream;
  vh.GetUIVertexStream(stream);
  stream.reserve(stream.size() * 2);
  ApplyShadow(stream, effectColor_, 0, static_cast<int>(stream.size()), effectDistance_.x, effectDistance_.y);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

}  // namespace Engine
