#pragma once
// Keeps a label from breaking lines at spaces: whenever its text changes, every ordinary
// space becomes a no-break space (U+00A0). The re-assignment notifies once more and then
// finds no space. Main thread only.

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Game {

class TextSpaceChange final : public Engine::MonoBehaviour {
 public:
  static inline const std::string kNoBreakSpace = "\u00A0";

  TextSpaceChange() = default;
  TextSpaceChange(const TextSpaceChange& other) : MonoBehaviour(other) {}

  // Texts re-assigned so far.
  int Changes() const { return changes_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnTextChanged();
  Engine::Ref<Engine::Text> text_;
  Engine::Action<>::Token token_ = 0;
  int changes_ = 0;
};

}  // namespace Game
