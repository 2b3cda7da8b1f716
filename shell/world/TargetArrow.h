#pragma once
// Lays a trail of pooled arrow effects along the navigation path from a moving object
// to a target, and takes them back as the object passes them. Every 0.1 s, while the
// component is active and enabled and the arrow template is in the pool, it builds a
// missing trail, or looks at the nearest arrow: too far from the mover rebuilds the
// trail, passed (the mover is in front of it) returns it. Main thread only.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Game {

class TargetArrow : public Engine::MonoBehaviour {
 public:
  static constexpr float kCheckInterval = 0.1f;

  // Editor fields.
  int arrowEffId = 0;
  float arrowDis = 1;  // spacing of arrows, world units; must be above 0
  float resetDis = 3;  // how far the mover may stray from the next arrow

  // Stores both and enables the component.
  void BeginShow(Engine::Transform* from, const Engine::Vector3& targetPos);
  void Stop() { SetEnabled(false); }

  bool ArrowResReady() const { return arrowResReady; }
  bool PathGenerated() const { return pathGenerated; }
  // The arrows laid, nearest first.
  const std::deque<Engine::Ref<Engine::GameObject>>& Arrows() const { return arrows; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void RegisterComponentType();

 private:
  Engine::Routine Check();
  void Tick();
  void Rebuild();
  void ReturnAll();
  void Return(Engine::GameObject* arrow);
  void EnsureTemplate();

  Engine::Vector3 targetPos{0, 0, 0};
  Engine::Ref<Engine::Transform> from;
  std::deque<Engine::Ref<Engine::GameObject>> arrows;
  bool arrowResReady = false;
  bool pathGenerated = false;
  bool registered_ = false;      // the template's pool holds a reference for us
  int registeredEffId_ = 0;      // the effect of that pool
  bool spacingRefused_ = false;  // the bad spacing was reported since the last enable
  Engine::Coroutine check_;
};

}  // namespace Game
