#pragma once
// A scroll view inside another one that scrolls the other way: every drag goes to the
// outer view too, and the drag's direction decides which of the two may move (the
// other is disabled until the drag ends). The outer view is the one set, else the
// nearest scroll view above the inner one. Without an outer view the drags only go to
// the inner view, which is then never disabled.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/eventsystem/ScrollRect.h"

namespace Game {

class NestedScrollRect : public Engine::MonoBehaviour,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
 public:
  NestedScrollRect() = default;
  NestedScrollRect(const NestedScrollRect& other)
      : MonoBehaviour(other), scrollRect(other.scrollRect), thisIsUpAndDown(other.thisIsUpAndDown) {}

  void Awake() override;
  void OnBeginDrag(Engine::PointerEventData& e) override;
  void OnDrag(Engine::PointerEventData& e) override;
  void OnEndDrag(Engine::PointerEventData& e) override;
  void RemapReferences(const Engine::RefRemap& map) override { scrollRect = map.Remap(scrollRect); }

  Engine::ScrollRect* Outer() const { return scrollRect.Get(); }
  Engine::ScrollRect* Inner() const { return thisScrollRect.Get(); }

  static void RegisterComponentType();

  Engine::Ref<Engine::ScrollRect> scrollRect;
  bool thisIsUpAndDown = true;

 private:
  Engine::Ref<Engine::ScrollRect> thisScrollRect;
};

}  // namespace Game
