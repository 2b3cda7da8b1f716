#pragma once
// Canvas renderers: what a canvas draws for one graphic. The graphic's rebuild (in the
// canvas update phase) writes the vertices and the material with its texture; the
// same phase numbers every renderer of a root canvas in drawing order (absolute depth)
// and within its own canvas (relative depth). The colour (white unless a selectable's
// tint wrote it) multiplies every vertex colour of the draw; clearing the mesh keeps it.
// The alpha the draw uses is the renderer's own times the canvas groups above it. A culled renderer is not
// drawn; a rect clip limits the draw to a rectangle of the root canvas's local space. Material and texture
// are weak handles: a destroyed one reads null. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {

class CanvasRenderer : public Component {
 public:
  CanvasRenderer() = default;

  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  void SetVertices(const std::vector<UIVertex>& v) { vertices_ = v; }
  void Clear() {
    vertices_.clear();
    material_.Reset();
    texture_.Reset();
  }

  Material* GetMaterial() const { return material_.Get(); }
  Object* GetTexture() const { return texture_.Get(); }
  void SetMaterial(Material* m, Object* texture);
  int materialCount() const { return material_ ? 1 : 0; }

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }

  float GetAlpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }
  // The own alpha times the alphas of the canvas groups at and above the object.
  float GetInheritedAlpha() const;

  bool cull() const { return cull_; }
  void SetCull(bool c) { cull_ = c; }

  bool hasRectClipping() const { return hasRectClipping_; }
  const Rect& clipRect() const { return clipRect_; }
  void EnableRectClipping(const Rect& r) {
    hasRectClipping_ = true;
    clipRect_ = r;
  }
  void DisableRectClipping() { hasRectClipping_ = false; }

  // Set by the canvas update phase; -1 until the renderer was first placed.
  int relativeDepth() const { return relativeDepth_; }
  int absoluteDepth() const { return absoluteDepth_; }
  void SetDepths(int relative, int absolute) {
    relativeDepth_ = relative;
    absoluteDepth_ = absolute;
  }

 private:
  std::vector<UIVertex> vertices_;
  Ref<Material> material_;
  Ref<Object> texture_;
  Color color_ = Color::White();
  float alpha_ = 1.0f;
  bool cull_ = false;
  bool hasRectClipping_ = false;
  Rect clipRect_;
  int relativeDepth_ = -1;
  int absoluteDepth_ = -1;
};

}  // namespace Engine
