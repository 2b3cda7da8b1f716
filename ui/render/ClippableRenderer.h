#pragma once
// World renderers clipped by the UI's rectangular masks. A ClippableRenderer takes part
// in the clipping of the nearest active RectMask2D above it as one of its clippables:
// while it is inside one it switches the toolkit's rect-clip keyword on on the
// materials of every renderer at and below its object (their own instances, collected
// once at the first switch-on), and each frame writes the mask's rectangle, in the
// normalised device coordinates of the root canvas's camera, as "_ClipRect" into
// every renderer's property block (none under an overlay canvas, which has no camera).
// The mask's culling never hides the renderers. The skeletal kind also switches the
// shared materials of the skeletal sprite meshes below it. Renderers, blocks and the
// mask are weak handles. Main thread only.

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIBehaviour.h"
#include "render/kit/RendererMaterialPropertyBlock.h"

namespace Game {

class ClippableRenderer : public Engine::UIBehaviour, public Engine::IClippable {
 public:
  ClippableRenderer() = default;
  ClippableRenderer(const ClippableRenderer& other)
      : Engine::UIBehaviour(other), cullEnabled(other.cullEnabled) {}

  Engine::RectTransform* RectTransformOf() const { return rectTransform(); }
  // The first active, enabled canvas at or above the object; once found it stays.
  Engine::Canvas* canvas();
  Engine::RectMask2D* ParentMask() const { return m_ParentMask.Get(); }

  Engine::GameObject* ClipGameObject() const override { return gameObject(); }
  Engine::RectTransform* ClipRectTransform() const override { return rectTransform(); }
  void RecalculateClipping() override { UpdateClipParent(); }
  void Cull(const Engine::Rect&, bool) override {}
  void SetClipRect(const Engine::Rect& clipRect, bool validRect) override {
    ApplyClipRect(clipRect, validRect);
  }

  void RefreshClipping() { UpdateClipParent(); }
  void ApplyClipRect(const Engine::Rect& clipRect, bool validRect);
  void UpdateClipParent();
  virtual void UpdateMaterialsCull(bool cull);
  template <class F>
  void foreachBlocks(F&& f) {
    for (const auto& b : materialBlocks)
      if (auto* block = b.Get()) f(block);
  }

  // The materials switched so far (empty until the first switch-on).
  std::vector<Engine::Material*> Materials() const;
  bool Collected() const { return collected_; }

  void OnEnable() override { UpdateClipParent(); }
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override { UpdateClipParent(); }
  void OnCanvasGroupChanged() override { UpdateClipParent(); }
  void OnCanvasHierarchyChanged() override { UpdateClipParent(); }

  static void RegisterComponentType();

  bool cullEnabled = false;

 protected:
  // The materials to switch: the renderers' own (and, for the skeletal kind, more).
  virtual void CollectMaterials(std::vector<std::shared_ptr<Engine::Material>>& out);
  void SwitchKeyword(bool on);

  std::vector<std::shared_ptr<Engine::Material>> mats;
  std::vector<Engine::Ref<Orlith::RendererMaterialPropertyBlock>> materialBlocks;

 private:
  void UpdateClipParent(bool active);

  Engine::Ref<Engine::RectMask2D> m_ParentMask;
  Engine::Ref<Engine::Canvas> m_Canvas;
  bool collected_ = false;
};

class ClippableSkeletal2DRenderer : public ClippableRenderer {
 public:
  ClippableSkeletal2DRenderer() = default;
  ClippableSkeletal2DRenderer(const ClippableSkeletal2DRenderer& other) : ClippableRenderer(other) {}
  static void RegisterComponentType();

 protected:
  void CollectMaterials(std::vector<std::shared_ptr<Engine::Material>>& out) override;
};

}  // namespace Game
