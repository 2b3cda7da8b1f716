#pragma once
// Holds the padding of the layout group on its object at four values: when made it
// takes the group's current padding, and at each update it puts back any side that
// something else changed (a new padding marks the group's layout dirty). Without a
// group on the object it does nothing. Main thread only.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace Game {

class LayoutGroupPandding : public Engine::MonoBehaviour {
 public:
  LayoutGroupPandding() = default;
  LayoutGroupPandding(const LayoutGroupPandding& other)
      : Engine::MonoBehaviour(other),
        left(other.left),
        right(other.right),
        top(other.top),
        bottom(other.bottom) {}

  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;

  Engine::LayoutGroup* GroupCache() const { return groupCache_.Get(); }
  // Pushes the four values into the group when any side differs.
  void sync();

  void Awake() override;
  void Update() override { sync(); }

  static void RegisterComponentType();

 private:
  Engine::Ref<Engine::LayoutGroup> groupCache_;
};

}  // namespace Game
