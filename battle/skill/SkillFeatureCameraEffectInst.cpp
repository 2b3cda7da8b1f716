/*
 * Starts a shake as a free-running coroutine and throws "Triggered" at once, whether or not a
 * shake began. The camera goes under a temporary object, and moving that object moves the camera
 * with it. The hold's token travels into the coroutine, whose last step ends the hold.
 */
#include "battle/skill/SkillFeatureCameraEffectInst.h"

#include "battle/skill/SkillCameraHold.h"
#include "battle/skill/SkillManager.h"
#include "engine/core/Time.h"
#include "framework/schedule/Scheduler.h"

namespace Game {

namespace {

// Owns everything it uses: it outlives the instance.
Engine::Routine Shake(Engine::Ref<Engine::Camera> camera, Engine::Ref<Engine::GameObject> attachObj,
                      SkillCameraHold::Token hold, Engine::AnimationCurve curve, glm::vec3 strength,
                      float speed, float duration) {
  const Engine::Vector3 shakeStartPosition =
      attachObj ? attachObj->transform()->LocalPosition() : Engine::Vector3(0);
  float shakeTimer = 0;
  // The test includes the end value, so a duration of 0 still gives one shaken frame. Losing the
  // camera or the object ends the loop early, and the hold is ended all the same.
  while (camera && attachObj && shakeTimer <= duration) {
    // Offsets are taken from the start position each frame, so they do not add up. At 0.25 seconds
    // and speed 2 the curve is read at 0.5; a value of 0.5 with strength (0, 2, 0) moves the
    // object by (0, 1, 0).
    attachObj->transform()->SetLocalPosition(shakeStartPosition +
                                             curve.Evaluate(shakeTimer * speed) * strength);
    shakeTimer += Engine::Time::DeltaTime();
    co_await Engine::NextFrame{};
  }
  SkillCameraHold::End(hold);
}

}  // namespace

void SkillFeatureCameraEffectInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  const auto& f = static_cast<const SkillFeatureCameraEffect&>(*data);
  if (f.type == SkillFeatureCameraEffect::Type::Shake && param && !param->behiterIdx.empty()) {
    if (Engine::Camera* camera = SkillManager::GetVirtualCamera()) {
      Engine::GameObject* attachObj = Engine::GameObject::Create("SkillCameraShake");
      const SkillCameraHold::Token hold = SkillCameraHold::Begin(camera, attachObj);
      Engine::Coroutine task = Velmora::Scheduler::RunCoroutine(
          Shake(Engine::Ref<Engine::Camera>(camera), Engine::Ref<Engine::GameObject>(attachObj), hold,
                f.shakeCurve, f.shakeDirectionStrength, f.shakeSpeed, f.shakeDuration));
      if (!task) SkillCameraHold::End(hold);  // no scheduler: nothing would ever give it back
    }
  }
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

}  // namespace Game
