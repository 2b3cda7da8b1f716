/*
 * Projects a followed world point onto the UI and lets two endless coroutines decide whether the
 * element is kept up to date. LateUpdate and OnEnable go through SyncPosition, which works only
 * while the component is enabled; JudgeScreen flips that flag and so stops and resumes the
 * placing. The coroutines run on the scheduler, not on the component, so they can switch it and
 * its object back on. Start launches them and OnDestroy has to stop them.
 */
#include "ui/scroll/UIFollowTarget.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "framework/schedule/Scheduler.h"
#include "shell/lua/LuaManager.h"
#include "shell/scene/SceneManager.h"
#include "ui/canvas/UIManager.h"

namespace Game {

// cacheTransform_ is left out: Awake fills it only when empty, so a copied value would leave the
// copy moving the source's rectangle.
UIFollowTarget::UIFollowTarget(const UIFollowTarget& other)
    : Engine::MonoBehaviour(other),
      target_(other.target_),
      offset_(other.offset_),
      adaptBound_(other.adaptBound_),
      adaptOffset_(other.adaptOffset_),
      scaleMaxY_(other.scaleMaxY_),
      offScreenBehindCamera_(other.offScreenBehindCamera_) {}

void UIFollowTarget::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIFollowTarget>("Game.UIFollowTarget")
      .Field("target", &UIFollowTarget::target_)
      .Field("offset", &UIFollowTarget::offset_)
      .Field("adaptBound", &UIFollowTarget::adaptBound_)
      .Field("adaptOffset", &UIFollowTarget::adaptOffset_)
      .Field("scaleMaxY", &UIFollowTarget::scaleMaxY_)
      .Field("offScreenBehindCamera", &UIFollowTarget::offScreenBehindCamera_);
}

void UIFollowTarget::RemapReferences(const Engine::RefRemap& map) { target_ = map.Remap(target_); }

void UIFollowTarget::Awake() {
  if (!cacheTransform_) cacheTransform_ = gameObject()->TransformAs<Engine::RectTransform>();
}

void UIFollowTarget::Start() {
  screenJudgeRoutine_ = Velmora::Scheduler::RunCoroutine(OutScreenJudge());
  activeRoutine_ = Velmora::Scheduler::RunCoroutine(ActiveJudge());
}

void UIFollowTarget::OnDestroy() {
  target_ = nullptr;
  if (screenJudgeRoutine_) Velmora::Scheduler::StopRunCoroutine(screenJudgeRoutine_);
  if (activeRoutine_) Velmora::Scheduler::StopRunCoroutine(activeRoutine_);
  screenJudgeRoutine_ = {};
  activeRoutine_ = {};
}

Engine::Vector3 UIFollowTarget::FollowedPoint() const {
  Engine::Transform* t = target_.Get();
  if (!t) return Engine::Vector3(0.0f);
  // The offset goes through the target's rotation and scale: (0, 2, 0) on an unrotated target
  // scaled by 1.5 lands 3 units above it.
  if (offset_ != Engine::Vector3(0.0f)) return t->TransformPoint(offset_);
  return t->Position();
}

namespace {

void Place(Engine::RectTransform* rect, const Engine::Vector3& point) {
  if (UIManager* ui = UIManager::Singleton()) ui->PosSceneToUI(rect, point);
}

}  // namespace

void UIFollowTarget::SyncPosition() {
  if (!target_ || !IsActiveAndEnabled()) return;
  const Engine::Vector3 point = FollowedPoint();
  if (LuaManager::Enable()) Place(cacheTransform_.Get(), point);
}

Engine::Routine UIFollowTarget::ActiveJudge() {
  for (;;) {
    Engine::Transform* t = target_.Get();
    gameObject()->SetActive(t && t->gameObject()->ActiveSelf());
    co_await Engine::NextFrame{};
  }
}

Engine::Routine UIFollowTarget::OutScreenJudge() {
  for (;;) {
    JudgeScreen();
    co_await Engine::NextFrame{};
  }
}

void UIFollowTarget::JudgeScreen() {
  if (!gameObject()->ActiveSelf() || !target_) return;
  // Without a main camera the point counts as on screen, so a disabled component is switched on
  // again.
  bool inScreen = true;
  Engine::Vector3 point(0.0f);
  if (Engine::Camera* cam = SceneManager::MainCamera()) {
    point = FollowedPoint();
    const Engine::Vector3 v = cam->WorldToViewportPoint(point);
    // Compared in double precision, as the bounds are written.
    const double x = v.x, y = v.y;
    // Viewport coordinates run from 0 to 1 across the view, so x = 1.25 still counts as on screen
    // and x = 1.35 does not.
    inScreen = x > -0.3 && x < 1.3 && y > -0.3 && y < 1.3;
    if (offScreenBehindCamera_ && v.z <= 0.0f) inScreen = false;
  }
  if (Enabled() && !inScreen) {
    SetEnabled(false);
    // LateUpdate no longer moves a disabled element, so this last placing brings it to the current
    // point instead of leaving it at the previous one.
    Place(cacheTransform_.Get(), point);
  } else if (!Enabled() && inScreen) {
    SetEnabled(true);
  }
}

}  // namespace Game
