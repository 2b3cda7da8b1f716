#pragma once
// Keeps a UI element (a name plate, a marker) over an object of the 3D world. After
// every update it places the element where the main camera shows the followed point
// (the target's position, or `offset` in the target's own space), on the UI manager's
// canvas, while the Lua host is up. Two per-frame judges run on Velmora::Scheduler
// from the first Start until the component is destroyed, whatever its own state:
//   - the active judge keeps the element's object active exactly while a target is
//     set and the target's object is active by its own flag;
//   - the off-screen judge, while the element is active and has a target, switches
//     the component off (placing the element once, where the point is) when the point
//     leaves the viewport by more than 0.3 on either side, and on again when it
//     comes back. With `offScreenBehindCamera` a point at or behind the camera's
//     plane (depth <= 0) is off screen too; without it only x and y count.
// AdaptBound, AdaptOffset and ScaleMaxY are kept for the scripts; placement does not
// read them. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/ui/RectTransform.h"

namespace Game {

class UIFollowTarget : public Engine::MonoBehaviour {
 public:
  UIFollowTarget() = default;
  // A copy follows the same target with the same settings; its judges start with its
  // own Start.
  UIFollowTarget(const UIFollowTarget& other);

  Engine::Transform* Target() const { return target_.Get(); }
  void SetTarget(Engine::Transform* t) { target_ = t; }
  const Engine::Vector3& Offset() const { return offset_; }
  void SetOffset(const Engine::Vector3& o) { offset_ = o; }
  bool AdaptBound() const { return adaptBound_; }
  void SetAdaptBound(bool b) { adaptBound_ = b; }
  float AdaptOffset() const { return adaptOffset_; }
  void SetAdaptOffset(float o) { adaptOffset_ = o; }
  float ScaleMaxY() const { return scaleMaxY_; }
  void SetScaleMaxY(float s) { scaleMaxY_ = s; }
  bool OffScreenBehindCamera() const { return offScreenBehindCamera_; }
  void SetOffScreenBehindCamera(bool b) { offScreenBehindCamera_ = b; }

  // The world point followed now; the origin without a target.
  Engine::Vector3 FollowedPoint() const;
  // Places the element now (nothing without a target, while inactive, or while the
  // Lua host is down).
  void SyncPosition();
  // The two judges, one step per frame.
  Engine::Routine OutScreenJudge();
  Engine::Routine ActiveJudge();

  Engine::RectTransform* CacheTransform() const { return cacheTransform_.Get(); }
  bool JudgesRunning() const { return screenJudgeRoutine_.IsRunning() || activeRoutine_.IsRunning(); }

  void Awake() override;
  void Start() override;
  void OnEnable() override { SyncPosition(); }
  void LateUpdate() override { SyncPosition(); }
  void OnDestroy() override;
  void RemapReferences(const Engine::RefRemap& map) override;

  static void RegisterComponentType();

 private:
  // One step of the off-screen judge.
  void JudgeScreen();

  Engine::Ref<Engine::Transform> target_;
  Engine::Vector3 offset_{0.0f};
  bool adaptBound_ = false;
  float adaptOffset_ = 0.5f;
  float scaleMaxY_ = 1.0f;
  bool offScreenBehindCamera_ = false;
  Engine::Ref<Engine::RectTransform> cacheTransform_;
  Engine::Coroutine screenJudgeRoutine_;
  Engine::Coroutine activeRoutine_;
};

}  // namespace Game
