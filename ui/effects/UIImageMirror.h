#pragma once
// Image mirrors: an image's mesh squeezed into one half (or quarter) of its rectangle,
// mirrored copies filling the rest, so a symmetric sprite is stored by half. Positions
// are relative to the rectangle's pivot, which is expected at its centre.
// - Velmora::UIImageMirror moves the corners of one-quad images.
// - Game::UIImageMirror scales every vertex, keeps the borders of a nine-sliced image
//   at full size, and can put the unmirrored picture into the other half.
// Both report layout sizes twice the image's preferred size along the mirrored axes.
// Main thread only.

#include <string>
#include <vector>

#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UIHooks.h"

namespace Velmora {

class UIImageMirror : public Engine::BaseMeshEffect, public Engine::ILayoutElement {
 public:
  enum class MirrorModeType { Horizontal = 0, Vertical = 1, Quad = 2 };

  UIImageMirror() = default;
  UIImageMirror(const UIImageMirror& o) : BaseMeshEffect(o), mirrorMode(o.mirrorMode) {}

  MirrorModeType MirrorMode() const { return mirrorMode; }
  void SetMirrorMode(MirrorModeType m);

  void OnEnable() override;
  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  static void RegisterComponentType();

  MirrorModeType mirrorMode = MirrorModeType::Horizontal;
  mutable Engine::Ref<Engine::Image> image;  // looked up on first use
  Engine::Vector2 size{0, 0};

 private:
  Engine::Image* Img() const;
};

}  // namespace Velmora

namespace Game {

class UIImageMirror : public Engine::BaseMeshEffect, public Engine::ILayoutElement {
 public:
  enum class MirrorModeType { Horizontal = 0, Vertical = 1, Quad = 2 };

  UIImageMirror() = default;
  UIImageMirror(const UIImageMirror& o) : BaseMeshEffect(o), mirrorMode(o.mirrorMode), Reverse(o.Reverse) {}

  MirrorModeType MirrorMode() const { return mirrorMode; }
  void SetMirrorMode(MirrorModeType m);
  Engine::RectTransform* CacheTran();

  void OnEnable() override;
  void ModifyMesh(Engine::VertexHelper& vh) override;
  using BaseMeshEffect::ModifyMesh;

  // Diagnostics: the vertices to the error log; a marker child named after `index` at
  // a local position.
  void PrintVerts(const std::vector<Engine::UIVertex>& verts);
  void PinPos(const Engine::Vector3& position, int index);

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  static void RegisterComponentType();

  MirrorModeType mirrorMode = MirrorModeType::Horizontal;
  mutable Engine::Ref<Engine::Image> image;  // looked up on first use
  Engine::Vector2 xy{0, 0};
  std::vector<Engine::UIVertex> output;
  Engine::Ref<Engine::RectTransform> cacheTran;
  bool Reverse = false;

 private:
  Engine::Image* Img() const;
};

}  // namespace Game
