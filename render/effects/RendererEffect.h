#pragma once
// Material effects of buffs and skills on one renderer. RendererEffect swaps the
// renderer's whole material list for effect materials from the material pool (an empty
// name stands for all of the renderer's own materials), optionally plays a clip on the
// legacy animation player, and reverts to the own materials. A revert also stops a play
// still waiting for its materials, so they never arrive afterwards. Main thread only.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/schedule/WaitJob.h"

namespace Game {

struct RendererEffectData {
  std::vector<std::string> materialNames;
  std::string animationClipName;
  std::vector<std::string> materialKeywords;
  std::vector<std::string> materialBlockProperties;
};

class RendererEffect : public Engine::MonoBehaviour {
 public:
  using AnimEnd = std::function<void(Engine::AnimationClip*)>;
  using MaterialList = std::vector<std::shared_ptr<Engine::Material>>;

  // Registers the data's materials and clip with their pools; with a wait job each
  // registration holds a handle of it until its load answers.
  static void Register(const RendererEffectData& data, WaitJob* waitJob = nullptr);
  static void Unregister(const RendererEffectData& data);

  void Play(const RendererEffectData& data, AnimEnd onAnimEnd = nullptr);
  void Revert(bool ignore = false);

  Engine::Renderer* RendererCom() const { return rendererCom_.Get(); }
  Engine::Animation* AnimCom() const { return animCom_.Get(); }
  const MaterialList& DefaultMaterials() const { return defaultMaterials_; }
  const std::set<std::string>& EnabledKeywords() const { return enabledKeywords_; }
  bool IsPlaying() const { return curJob_.IsRunning(); }

  void Awake() override;
  void OnDisable() override { Revert(true); }
  void OnDestroy() override;

 private:
  Engine::Routine PlayJob(RendererEffectData data, AnimEnd onAnimEnd);
  static Engine::Routine CallAfter(float seconds, AnimEnd onAnimEnd, Engine::Ref<Engine::AnimationClip> clip);
  void StopJob();

  Engine::Ref<Engine::Renderer> rendererCom_;
  Engine::Ref<Engine::Animation> animCom_;
  Engine::Coroutine curJob_;
  MaterialList defaultMaterials_;
  std::set<std::string> enabledKeywords_;
};

}  // namespace Game
