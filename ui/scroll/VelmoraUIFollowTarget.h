#pragma once
// The framework's simpler follow target: each frame, in the update step, it moves
// the element to where its camera (the main camera unless one is set) shows the
// target, on the plane of the element's rectangle seen through its canvas. No
// visibility logic. Main thread only.

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Velmora {

class UIFollowTarget : public Engine::MonoBehaviour {
 public:
  UIFollowTarget() = default;
  UIFollowTarget(const UIFollowTarget& other)
      : Engine::MonoBehaviour(other),
        target_(other.target_),
        gameCamera_(other.gameCamera_),
        canvas_(other.canvas_) {}

  Engine::Transform* Target() const { return target_.Get(); }
  void SetTarget(Engine::Transform* t) { target_ = t; }
  Engine::Canvas* Canvas() const { return canvas_.Get(); }
  void SetCanvas(Engine::Canvas* c) { canvas_ = c; }
  Engine::Camera* GameCamera() const { return gameCamera_.Get(); }
  void SetGameCamera(Engine::Camera* c) { gameCamera_ = c; }

  // The world point on the plane of `transform` under the screen point of `position`
  // seen by `camera`, through the canvas's camera for its render mode; the origin when
  // the plane is missed. All three must be set: a missing one is reported and gives
  // the origin.
  static Engine::Vector3 CalculateScreenPosition(const Engine::Vector3& position, Engine::Camera* camera,
                                                 Engine::Canvas* canvas, Engine::RectTransform* transform);
  // Places the element now (nothing without a target, a canvas or a camera).
  void UpdatePosition();

  void Awake() override;
  void Start() override { UpdatePosition(); }
  void Update() override;
  void RemapReferences(const Engine::RefRemap& map) override;

  static void RegisterComponentType();

 private:
  Engine::Ref<Engine::Transform> target_;
  Engine::Ref<Engine::Camera> gameCamera_;
  Engine::Ref<Engine::Canvas> canvas_;
  Engine::Ref<Engine::RectTransform> selfRect_;
};

}  // namespace Velmora
