/*
 * Plays a material effect as a coroutine that waits, frame by frame, for pooled materials, puts
 * them on the renderer in one step and then starts an optional clip. Awake has to run first,
 * because both playing and reverting rely on the renderer and the material list it captures. Play
 * replaces a job still in progress, and Revert stops it before restoring the list. curJob_ covers
 * only the waiting and is emptied once the clip has started, so IsPlaying tells about the job and
 * not about the clip.
 */
#include "render/effects/RendererEffect.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/pools/ListPool.h"
#include "framework/pools/ResourcePool.h"
#include "framework/schedule/KitScheduler.h"
#include "render/effects/ShaderPropertyType.h"

namespace Game {
namespace {

using MaterialPool = ResourcePool<Engine::Material>;
using ClipPool = ResourcePool<Engine::AnimationClip>;
using MaterialListPool = ListPool<std::shared_ptr<Engine::Material>>;

template <class Pool>
void RegisterName(Pool& pool, const std::string& name, WaitJob* waitJob) {
  if (name.empty()) return;
  if (!waitJob) {
    pool.Register(name);
    return;
  }
  // The handle is taken before registering, so a load that answers at once already finds it to
  // remove. The callback keeps the plain pointer, so the wait job must outlive the load.
  const int handle = waitJob->Add();
  pool.Register(name, [waitJob, handle](auto*) { waitJob->Remove(handle); });
}

}  // namespace

void RendererEffect::Register(const RendererEffectData& data, WaitJob* waitJob) {
  for (const std::string& name : data.materialNames) RegisterName(MaterialPool::Instance(), name, waitJob);
  RegisterName(ClipPool::Instance(), data.animationClipName, waitJob);
}

// Skips the same empty names as Register and keeps duplicates, so a name listed twice is
// registered twice and unregistered twice.
void RendererEffect::Unregister(const RendererEffectData& data) {
  for (const std::string& name : data.materialNames)
    if (!name.empty()) MaterialPool::Instance().Unregister(name);
  if (!data.animationClipName.empty()) ClipPool::Instance().Unregister(data.animationClipName);
}

void RendererEffect::Awake() {
  rendererCom_ = Engine::Ref<Engine::Renderer>(GetComponent<Engine::Renderer>());
  // Without a renderer there is nothing to swap, so the component removes itself.
  if (!rendererCom_) {
    Engine::Object::Destroy(this);
    return;
  }
  defaultMaterials_ = rendererCom_->materials();
}

// Reverting comes first because it still uses the player, and passing true gets past the case that
// keeps the effect materials. The player is destroyed whether Play added it or found it on the
// object.
void RendererEffect::OnDestroy() {
  Revert(true);
  if (Engine::Animation* anim = animCom_.Get()) Engine::Object::Destroy(anim);
}

void RendererEffect::StopJob() {
  if (curJob_) Engine::StopCoroutine(curJob_);
  curJob_ = {};
}

void RendererEffect::Play(const RendererEffectData& data, AnimEnd onAnimEnd) {
  if (!animCom_) {
    Engine::Animation* anim = GetComponent<Engine::Animation>();
    animCom_ = Engine::Ref<Engine::Animation>(anim ? anim : gameObject()->AddComponent<Engine::Animation>());
  }
  // Stopping comes before the active check, so a Play refused on an inactive object still cancels
  // the job before it. A refused Play does not call onAnimEnd.
  StopJob();
  if (!gameObject()->ActiveInHierarchy()) {
    Engine::Debug::LogError(gameObject()->Name() + "未激活，无法播放！");
    return;
  }
  curJob_ = Engine::StartCoroutine(this, PlayJob(data, std::move(onAnimEnd)));
}

// The data is taken by value because the coroutine goes on after Play returns, when the caller's
// object may be gone.
Engine::Routine RendererEffect::PlayJob(RendererEffectData data, AnimEnd onAnimEnd) {
  auto list = MaterialListPool::Get();
  // The first own material is the source of keywords and values; a renderer without
  // materials has none, and those steps are skipped.
  const std::shared_ptr<Engine::Material> first =
      defaultMaterials_.empty() ? nullptr : defaultMaterials_.front();
  // Only keywords that the first own material has enabled are carried over; the others requested
  // are ignored.
  if (!data.materialKeywords.empty() && first) {
    for (const std::string& k : data.materialKeywords)
      if (first->IsKeywordEnabled(k)) enabledKeywords_.insert(k);
  }
  if (data.materialNames.empty()) {
    list->assign(defaultMaterials_.begin(), defaultMaterials_.end());
  } else {
    // The order of names is the order of the final list: with own materials {m0, m1}, the names
    // {"", "A"} give {m0, m1, A}.
    for (const std::string& name : data.materialNames) {
      if (name.empty()) {
        list->insert(list->end(), defaultMaterials_.begin(), defaultMaterials_.end());
        continue;
      }
      // Names are awaited one after another while the renderer keeps its current materials, so a
      // half-filled list never shows.
      std::shared_ptr<Engine::Material> mat;
      while (!MaterialPool::Instance().Get(name, mat, true)) co_await Engine::NextFrame{};
      for (const std::string& k : enabledKeywords_) mat->EnableKeyword(k);
      list->push_back(std::move(mat));
    }
    for (const std::string& prop : data.materialBlockProperties) {
      const ShaderPropertyType::Type type = ShaderPropertyType::Lookup(prop);
      if (type == ShaderPropertyType::Type::None || !first) continue;
      // Own materials brought in by an empty name are left out, so the copy writes only to the
      // effect materials.
      for (const auto& mat : *list) {
        if (!mat ||
            std::find(defaultMaterials_.begin(), defaultMaterials_.end(), mat) != defaultMaterials_.end())
          continue;
        ShaderPropertyType::CopyValue(*first, prop, type, *mat);
      }
    }
  }
  // Read through the reference again, since the renderer may have been destroyed during the waits
  // above.
  if (Engine::Renderer* renderer = rendererCom_.Get()) renderer->SetMaterials(*list);
  if (data.animationClipName.empty()) {
    if (onAnimEnd) onAnimEnd(nullptr);
    curJob_ = {};
    MaterialListPool::Release(list);
    co_return;
  }
  // The materials are already on the renderer at this point, so a slow clip delays only the
  // animation.
  std::shared_ptr<Engine::AnimationClip> clip;
  while (!ClipPool::Instance().Get(data.animationClipName, clip, false)) co_await Engine::NextFrame{};
  if (Engine::Animation* anim = animCom_.Get(); anim && clip) {
    anim->SetEnabled(true);
    anim->AddClip(clip, data.animationClipName);
    anim->Play(data.animationClipName);
    // The delayed callback runs outside curJob_, so StopJob does not cancel it. It holds only a
    // reference to the clip and passes null if the clip has been destroyed by then.
    if (onAnimEnd)
      detail::RunKitRoutine(
          CallAfter(clip->length, std::move(onAnimEnd), Engine::Ref<Engine::AnimationClip>(clip.get())));
  }
  curJob_ = {};
  MaterialListPool::Release(list);
}

Engine::Routine RendererEffect::CallAfter(float seconds, AnimEnd onAnimEnd,
                                          Engine::Ref<Engine::AnimationClip> clip) {
  co_await Engine::WaitForSeconds{seconds};
  onAnimEnd(clip.Get());
}

void RendererEffect::Revert(bool ignore) {
  Engine::Renderer* renderer = rendererCom_.Get();
  if (!renderer) return;
  // Kept as the effect always behaved: a disabled player with a default clip keeps
  // the effect materials unless the caller insists.
  if (Engine::Animation* anim = animCom_.Get(); !ignore && anim && !anim->Enabled() && anim->clip()) return;
  StopJob();  // a play still waiting for its materials must not land after the revert
  renderer->SetMaterials(defaultMaterials_);
  if (Engine::Animation* anim = animCom_.Get()) anim->SetEnabled(false);
}

}  // namespace Game
