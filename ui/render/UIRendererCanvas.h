#pragma once
// World renderers inside the UI (a particle effect on a button, a model or a skeletal
// sprite in a panel): the ordering component of such a subtree gives every renderer
// below it a sorting order from the relative order the UI manager assigns, switches
// the renderers with the canvases that hold them, and fades their tint colour with
// the canvas groups above through per-renderer property blocks.
//
// The renderers, their own orders and their property-block components are collected
// once, when the component is created; renderers added to the subtree later are not
// handled. All are weak handles: a renderer destroyed meanwhile is skipped.
// The base colours are captured once when the alpha first drops below 1 and reused
// while it stays below, so fades never compound; back at 1 the block colours are
// removed and the materials show their own. The listed animations run only while the
// subtree is shown at full alpha. Main thread only.

#include <memory>
#include <utility>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/skeletal2d/SkeletalSpriteMesh.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "ui/canvas/UIOrderCanvas.h"

namespace Game {

class UIRendererCanvas : public UIOrderCanvas {
 public:
  // A renderer's property-block component and the base colour of each material
  // (by instance id, never reused) captured when the current fade began.
  struct MaterialBlock {
    Engine::Ref<Orlith::RendererMaterialPropertyBlock> block;
    std::vector<std::pair<int, Engine::Color>> capturedColors;
    const Engine::Color* Captured(int materialId) const;
  };

  UIRendererCanvas() = default;
  // A copy (Instantiate) collects its own subtree when it is created.
  UIRendererCanvas(const UIRendererCanvas& other) : UIOrderCanvas(other), alphaAnims(other.alphaAnims) {}

  // The id of "_TintColor" when the material has it, else that of "_Color" when it has
  // that, else 0 (no colour to fade).
  static int GetColorPropId(const Engine::Material* material);
  // The product of the canvas-group alphas above, up to the first group that ignores
  // its parents; 1 without a group.
  float getCanvasGroupsAlpha() const;
  // Applies the combined alpha to the renderers when it changed.
  void flushAlpha();

  Engine::Canvas* RefreshCanvasAndSiblingIndexs() override;
  // The renderers' orders become their own plus the order plus the sorting canvas's.
  void SetOrder(int order) override;

  void Awake() override;
  void OnEnable() override;
  void OnTransformParentChanged() override;
  void OnCanvasGroupChanged() override;
  void RemapReferences(const Engine::RefRemap& map) override {
    for (auto& a : alphaAnims) a = map.Remap(a);
  }

  // Registers the world-renderer ordering types by name, with their settings.
  static void RegisterComponentTypes();

  // What the component keeps, for inspection.
  int sortingOrder = 0;
  float showedAlpha = 1;
  bool isShow = true;
  bool isAlphaChanging = false;
  std::vector<std::pair<Engine::Ref<Engine::Renderer>, int>> originalSortingOrder;
  std::vector<Engine::Ref<Engine::Renderer>> renderers;
  std::vector<MaterialBlock> materialBlocks;

  // Component setting: animations that run only while the subtree is shown at full alpha.
  std::vector<Engine::Ref<Engine::Animation>> alphaAnims;

  // The colour a property block reads for a colour it does not hold.
  static constexpr Engine::Color PropertyColorNone{0, 0, 0, 0};

 protected:
  // The creation step: collects the renderers, their orders and their blocks.
  virtual void Collect();
  // Records the renderer's own order; the skeletal kind records some elsewhere.
  virtual void RecordOrder(Engine::Renderer* renderer);

 private:
  void SwitchAnimations(bool on);
  static Engine::MaterialPropertyBlock& ScratchBlock();
  bool collected_ = false;
};

// The same for subtrees with skeletal sprite meshes, whose sorting order the mesh
// component holds (and hands its renderer each frame) instead of the renderer.
class UISkeletal2DRendererCanvas : public UIRendererCanvas {
 public:
  UISkeletal2DRendererCanvas() = default;
  UISkeletal2DRendererCanvas(const UISkeletal2DRendererCanvas& other) : UIRendererCanvas(other) {}

  void SetOrder(int order) override;

  std::vector<std::pair<Engine::Ref<Engine::SkeletalSpriteMesh>, int>> originalSortingOrderSpriteRender;

 protected:
  // A mesh below that has not woken yet has no renderer: it gets it first.
  void Collect() override;
  void RecordOrder(Engine::Renderer* renderer) override;
};

}  // namespace Game
