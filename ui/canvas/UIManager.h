#pragma once
// The UI manager sits on the object of the root UI canvas. It collects the ordering
// components per sorting canvas and, once per frame after every update (just before
// rendering), works out again the ones that were marked and numbers the lists they
// changed. A frame with nothing marked costs one emptiness check.
//
// Marks made while the ordering pass runs (a refresh that enables or disables a canvas
// marks the components below it) are handled in the next frame's pass, unless the
// component is still waiting in the running pass. Components enabled before the
// manager was created are marked when it is created. Main thread only.

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/pools/ListPool.h"

namespace Game {

class UIOrderCanvas;

class UIManager : public ComponentSingleton<UIManager> {
 public:
  using OrderList = ListPool<UIOrderCanvas*>::List;

  UIManager() = default;
  // A copy (Instantiate of the UI root) is a new, unregistered manager: none of the
  // bookkeeping of the original comes along.
  UIManager(const UIManager& other) : ComponentSingleton<UIManager>(other) {}
  ~UIManager() override;

  void Awake() override;
  void OnDestroy() override;

  // The canvas on the manager's own object, cached when the manager is created.
  Engine::Canvas* Canvas() const { return canvas_.Get(); }

  // Queues the component for the next ordering pass (once, in marking order).
  void SetOrderedCanvasDirty(UIOrderCanvas* orderedCanvas);
  // Drops the component from the queue and from its sorting canvas's list; the others
  // of that list keep their orders. Safe to call from the component's destructor.
  void RemoveOrderedCanvas(UIOrderCanvas* orCan);

  // The ordering pass; the frame loop runs it before rendering.
  void RunOrderingPass();

  // Places `tran` where `position` appears to the main camera, on the manager's canvas.
  // Does nothing without a main camera or a rect transform.
  void PosSceneToUI(Engine::RectTransform* tran, const Engine::Vector3& position);
  // The world point on the plane of `transform` under the screen point of `position`
  // seen by `camera`, for the render mode of `canvas`; zero when it misses the plane.
  static Engine::Vector3 CalculateScreenPosition(const Engine::Vector3& position, Engine::Camera* camera,
                                                 Engine::Canvas* canvas, Engine::RectTransform* transform);
  // The scene point under the pointer on a minimap image `trans`: x and y of the hit
  // on the "ColliderScene" layer of the ray from the "MinimapCamera" camera, or the
  // pointer's point local to `trans` when nothing is hit.
  static Engine::Vector2 CalculateLocalPointPositon(Engine::Canvas* canvas, Engine::RectTransform* trans);

  // The global shader colour "_GQiCaiLineColor".
  static Engine::Color GQiCaiLineColor();
  static void SetGQiCaiLineColor(const Engine::Color& c);

  // --- What the manager holds, for inspection ---
  // The sorting canvas a component is registered under, or null.
  Engine::Canvas* RegisteredCanvas(const UIOrderCanvas* c) const;
  // The list of a sorting canvas, or null when it has none.
  const OrderList* ListOf(const Engine::Canvas* canvas) const;
  std::size_t SortingCanvasCount() const { return orderedCanvas_.size(); }
  std::size_t RegisteredCount() const { return registered_; }
  bool IsMarked(const UIOrderCanvas* c) const;

 private:
  struct SortingCanvas {
    Engine::Ref<Engine::Canvas> canvas;
    ListPool<UIOrderCanvas*>::Handle list;
  };

  void Unregister(UIOrderCanvas* c);
  void Number(OrderList& list);

  Engine::Ref<Engine::Canvas> canvas_;
  bool hooked_ = false;
  // Keyed by instance id, which is never reused, so a destroyed canvas can never be
  // mistaken for a new one at the same address.
  std::unordered_map<int, SortingCanvas> orderedCanvas_;
  // The component -> canvas map lives on the components (registeredCanvasId_); this
  // counts its entries.
  std::size_t registered_ = 0;
  // Components in marking order; a removed one leaves a null slot. Every non-null
  // entry is a live component: components leave the queue before they are freed.
  std::vector<UIOrderCanvas*> dirtyorderedCanvas_;
  std::size_t marked_ = 0;  // non-null entries of dirtyorderedCanvas_
  // The marks the running pass took over; removals reach them too.
  std::vector<UIOrderCanvas*> inPass_;
  std::unordered_set<int> dirtyCanvas_;  // canvas ids whose lists must be numbered
};

}  // namespace Game
