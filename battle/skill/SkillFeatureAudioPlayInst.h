#pragma once
// The audio kind: plays the feature's sound effect once through the game's audio
// manager. It throws no "Triggered" (features cannot chain on a sound). previewPlay
// plays any sound item by path through the framework's audio manager, for tools.
// Main thread only.

#include <string>

#include "battle/skill/SkillFeatureInst.h"

namespace Game {

class SkillFeatureAudioPlayInst final : public SkillFeatureInst {
 public:
  void performTrigger(SkillFeatureInst* source, SkillPlayParam* param) override;
  // Loads `path` as an audio item (through the game audio manager's path loader) and plays it at the
  // world origin; a load error logs "PlayEffect ERROR Path=<path>,error=<error>".
  static void previewPlay(const std::string& path);
};

}  // namespace Game
