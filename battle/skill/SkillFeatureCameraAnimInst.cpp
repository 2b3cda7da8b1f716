/*
 * Lends a clip to the battle camera for one play and takes it back afterwards. Each play is a Take
 * shared by the instance and a watching coroutine; whichever finishes it first calls GiveBack, and
 * the other then finds it done. Since the coroutine co-owns the Take, it can still return the
 * camera after the instance is gone.
 */
#include "battle/skill/SkillFeatureCameraAnimInst.h"

#include "battle/skill/SkillManager.h"
#include "battle/skill/SkillPlacement.h"
#include "engine/animation/Animation.h"
#include "framework/schedule/Scheduler.h"

namespace Game {

void SkillFeatureCameraAnimInst::Take::GiveBack() {
  if (done) return;
  // Set before the work, so the hold is ended and the clip removed once, whoever calls.
  done = true;
  // The player keeps no clip it was only lent.
  if (Engine::Animation* a = animation.Get()) {
    a->Stop(clipName);
    a->RemoveClip(clipName);
  }
  SkillCameraHold::End(hold);
}

Engine::Routine SkillFeatureCameraAnimInst::Watch(std::shared_ptr<Take> take) {
  // Also ends when the camera or its animation player is destroyed; GiveBack then skips the player
  // but still ends the hold, which destroys the attach object.
  while (!take->done && take->camera && take->animation && take->animation->IsPlaying(take->clipName))
    co_await Engine::NextFrame{};
  take->GiveBack();
}

void SkillFeatureCameraAnimInst::performTrigger(SkillFeatureInst*, SkillPlayParam* param) {
  const auto& f = static_cast<const SkillFeatureCameraAnim&>(*data);
  Engine::AnimationClip* clip = f.AnimClip();
  if (!clip) return;
  if (Engine::Camera* camera = SkillManager::GetVirtualCamera()) {
    // Must come before the new Begin: if this was the camera's last hold, the camera is back in
    // its remembered place when the new hold reads it.
    if (take_) take_->GiveBack();  // the previous play of this instance ends here
    if (animTask) Velmora::Scheduler::StopRunCoroutine(animTask);
    Engine::GameObject* attach = nullptr;
    // For ZeroPoint attach stays null, so the hold leaves the camera under its current parent.
    // With no anchor found, the new object is used unplaced.
    if (f.posAnchor != SkillPosAnchor::ZeroPoint) {
      attach = Engine::GameObject::Create("SkillCameraAnim");
      bool attachFlag = false;
      const auto anchors = SkillManager::GetAnchorPos(param, static_cast<int>(f.posAnchor), attachFlag);
      if (!anchors.empty())
        SkillPlacement::PlaceAt(attach->transform(), anchors.front(), attachFlag, f.posAnchorOffset);
    }
    auto take = std::make_shared<Take>();
    take->camera = Engine::Ref<Engine::Camera>(camera);
    take->hold = SkillCameraHold::Begin(camera, attach);
    Engine::GameObject* camObj = camera->gameObject();
    auto* a = camObj->GetComponent<Engine::Animation>();
    if (!a) {
      a = camObj->AddComponent<Engine::Animation>();
      a->SetPlayAutomatically(false);
    }
    take->clipName = clip->Name();
    // The clip stays the asset's: the player is lent it without ownership, until the
    // camera is given back.
    a->AddClip(Engine::AnimationClipPtr(Engine::AnimationClipPtr(), clip), take->clipName);
    a->Play(take->clipName);
    take->animation = Engine::Ref<Engine::Animation>(a);
    take_ = take;
    animTask = Velmora::Scheduler::RunCoroutine(Watch(take));
    if (!animTask) take->GiveBack();  // no scheduler: nothing would ever give it back
  }
  ThrowTrigger(SkillFeatureCommonTriggerKey::Triggered, param);
}

}  // namespace Game
