#pragma once
// The drop shadow of a graphic: a copy of its triangles drawn behind them, moved by the
// effect distance and tinted with the effect colour. Kinds that draw several copies (an
// outline) call ApplyShadow once per copy on the range they want copied. Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Engine {

class Shadow : public BaseMeshEffect {
 public:
  Shadow() = default;
  Shadow(const Shadow& o)
      : BaseMeshEffect(o),
        effectColor_(o.effectColor_),
        effectDistance_(o.effectDistance_),
        useGraphicAlpha_(o.useGraphicAlpha_) {}

  // Registers "Shadow" with its three settings as template fields.
  static void RegisterComponentType();

  // Changing a setting rebuilds the graphic's mesh.
  const Color& effectColor() const { return effectColor_; }
  void SetEffectColor(const Color& c);
  const glm::vec2& effectDistance() const { return effectDistance_; }
  void SetEffectDistance(const glm::vec2& d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on);

  void ModifyMesh(VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

 protected:
  // Appends the vertices [start, end) unchanged at the end of `verts` and turns the ones
  // in the range into copies moved by (x, y) in `color` (its alpha times the vertex's
  // alpha when use-graphic-alpha is set).
  void ApplyShadow(std::vector<UIVertex>& verts, const Color& color, int start, int end, float x,
                   float y) const;

  // Adds the shadow's template fields to a kind's registration (engine/ui/ShadowFields.h).
  template <class Kind, class Builder>
  friend void AddShadowFields(Builder& builder);

  Color effectColor_{0, 0, 0, 0.5f};
  glm::vec2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace Engine
