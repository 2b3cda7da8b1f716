#pragma once
// Ordering components keep canvases and world renderers that draw by sorting order
// alone in the order of the UI hierarchy. Each finds its sorting canvas (the nearest
// canvas above its object that overrides sorting) and its sibling path below it; the
// UI manager sorts the components of each sorting canvas by that path and hands each
// a relative order, which the kind of component turns into sorting orders.
//
// A component marks itself with the manager when it is enabled, and, while active and
// enabled, when the canvases above it or its parent change; it leaves the manager when
// it is disabled or destroyed. A change of sibling order alone marks nothing.
// Without a UI manager nothing is marked; the manager takes in the enabled components
// when it is created. Main thread only.

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/UIBehaviour.h"

namespace Game {

class UIOrderCanvas : public Engine::UIBehaviour {
 public:
  ~UIOrderCanvas() override;

  // Ordered beneath the content of its sorting canvas instead of above it.
  bool BelowCanvas() const { return below; }

  // Negative when this component sorts before `other`, positive after, 0 for equal.
  virtual int CompareTo(const UIOrderCanvas& other) const;
  // Finds the sorting canvas and the sibling path again; returns the sorting canvas
  // or null. Kinds that override it call this first.
  virtual Engine::Canvas* RefreshCanvasAndSiblingIndexs();
  // Turns the relative order from the manager (…, −2, −1 below; 1, 2, … above) into
  // sorting orders.
  virtual void SetOrder(int order) = 0;

  // What the last refresh found.
  Engine::Canvas* SortingCanvas() const { return canvas_.Get(); }
  Engine::Canvas* ClosestParentCanvas() const { return closestParentCanvas_.Get(); }
  // Element 0 is the own object's sibling index, the last that of the ancestor right
  // below the sorting canvas's object.
  const std::vector<int>& SiblingIndexs() const { return siblingIndexs_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCanvasHierarchyChanged() override;
  void OnTransformParentChanged() override;

  // Component setting.
  bool below = false;

 protected:
  UIOrderCanvas() = default;
  UIOrderCanvas(const UIOrderCanvas& other) : Engine::UIBehaviour(other), below(other.below) {}

 private:
  void MarkIfLive();
  void Leave();

  Engine::Ref<Engine::Canvas> canvas_;
  Engine::Ref<Engine::Canvas> closestParentCanvas_;
  std::vector<int> siblingIndexs_;

  // The manager's bookkeeping, kept on the component so that marking, removing and
  // looking up cost no search: the slot in the manager's mark queue (−1 when not
  // marked), whether that slot is in the running pass's queue, and the id of the
  // sorting canvas it is registered under (0 when not registered).
  friend class UIManager;
  int markSlot_ = -1;
  bool markInPass_ = false;
  int registeredCanvasId_ = 0;
};

// Orders the nested canvas on its own object. The canvas is switched to override
// sorting when the component is created (one is added when the object has none), and
// follows the enabled state of its sorting canvas.
class UIOrderCanvasOverrider : public UIOrderCanvas {
 public:
  UIOrderCanvasOverrider() = default;
  UIOrderCanvasOverrider(const UIOrderCanvasOverrider& other)
      : UIOrderCanvas(other), addLayer(other.addLayer) {}

  void Awake() override;
  Engine::Canvas* RefreshCanvasAndSiblingIndexs() override;
  // The own canvas's sorting order becomes order + the sorting canvas's order + addLayer.
  void SetOrder(int order) override;

  Engine::Canvas* OverrideCanvas() const { return overrideCanvas_.Get(); }

  // Registers the ordering component types by name, with their settings.
  static void RegisterComponentTypes();

  // Component setting: a fixed offset added to the sorting order.
  int addLayer = 0;

 private:
  Engine::Ref<Engine::Canvas> overrideCanvas_;
};

}  // namespace Game
