/*
 * Keeps a weighted random chain of clips going. Start plays clip 0; Play cross-fades and starts
 * PlayNext, which waits out the clip, draws a number and calls Play again with the index from
 * Choose. One task handle carries the chain, so a new Play replaces the pending draw.
 */
#include "battle/anim/AnimationSwitcher.h"

#include <string>

#include "engine/core/GameObject.h"
#include "framework/pools/ListPool.h"

namespace Game {

void AnimationSwitcher::Awake() {
  Engine::Animation* anim = GetComponent<Engine::Animation>();
  if (!anim) anim = gameObject()->AddComponent<Engine::Animation>();
  animation_ = Engine::Ref<Engine::Animation>(anim);
  // Play cross-fades by these index names, so clips must keep its order after Awake.
  for (std::size_t i = 0; i < clips.size(); ++i) anim->AddClip(clips[i], std::to_string(i));
}

void AnimationSwitcher::Play(int index) {
  // Stopping comes before the range check, so an index out of range ends the sequence.
  Engine::StopCoroutine(task_);
  task_ = {};
  Engine::Animation* anim = animation_.Get();
  if (!anim || index < 0 || static_cast<std::size_t>(index) >= clips.size()) return;
  history_.push_back(index);
  anim->CrossFade(std::to_string(index));
  const Engine::AnimationClipPtr& clip = clips[static_cast<std::size_t>(index)];
  task_ = Engine::StartCoroutine(this, PlayNext(clip ? clip->length : 0.0f));
}

// Walks running sums: weights 1, 0, 3 give 1, 1, 4, so a draw of 0.5 picks 0 and a draw of 1 picks
// 2. The strict comparison is what skips zero weights. Clips without a weight count as 0.
int AnimationSwitcher::Choose(float r) const {
  auto cumulative = ListPool<float>::Get();
  float sum = 0;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    sum += i < weights.size() ? weights[i] : 0.0f;
    cumulative->push_back(sum);
  }
  int chosen = -1;
  for (std::size_t i = 0; i < cumulative->size(); ++i)
    if (r < (*cumulative)[i]) {
      chosen = static_cast<int>(i);
      break;
    }
  ListPool<float>::Release(cumulative);
  return chosen;
}

Engine::Routine AnimationSwitcher::PlayNext(float wait) {
  co_await Engine::WaitForSeconds{wait};
  float total = 0;
  for (std::size_t i = 0; i < clips.size() && i < weights.size(); ++i) total += weights[i];
  // All weights 0: the draw is 0 and no clip follows.
  const float r = total > 0 ? std::uniform_real_distribution<float>(0.0f, total)(random_) : 0.0f;
  const int next = Choose(r);
  if (next >= 0) Play(next);  // ends this task; nothing of it runs after
}

}  // namespace Game
