#pragma once
// Plays a random sequence of legacy clips: clip i is added to the object's legacy player
// under the name i in decimal; each clip plays to its end, then the next is drawn by
// weight (a clip of weight 0 is never drawn; when every weight is 0 the sequence stops).
// Main thread only.

#include <functional>
#include <random>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace Game {

class AnimationSwitcher final : public Engine::MonoBehaviour {
 public:
  AnimationSwitcher() = default;
  AnimationSwitcher(const AnimationSwitcher& other)
      : MonoBehaviour(other), clips(other.clips), weights(other.weights) {}

  std::vector<Engine::AnimationClipPtr> clips;
  std::vector<float> weights;  // one per clip

  // Cross-fades to clip `index` and, after its length, draws the next. A sequence
  // already running is stopped first.
  void Play(int index);
  // Seeds the draws (each switcher has its own source).
  void SetSeed(unsigned seed) { random_.seed(seed); }
  // The index the draw `r` in [0, sum of weights) picks, or -1 when none does.
  int Choose(float r) const;
  // Every index chosen so far, in order (the first Play included).
  const std::vector<int>& History() const { return history_; }

  void Awake() override;
  void Start() override { Play(0); }

 private:
  Engine::Routine PlayNext(float wait);

  Engine::Ref<Engine::Animation> animation_;
  Engine::Coroutine task_;
  std::mt19937 random_{5489u};
  std::vector<int> history_;
};

}  // namespace Game
