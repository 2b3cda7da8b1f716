#pragma once
// Who casts a skill at whom, made by the battle scripts or by flyer launches. An engine
// object only so that a script's handle to one reads nil once it is gone (the player
// keeps its own copy for the length of a play). Main thread only.

#include <vector>

#include "engine/core/Object.h"

namespace Engine {
class Animator;
}

namespace Game {

class SkillAssetPlayer;

class SkillPlayParam final : public Engine::Object {
 public:
  SkillPlayParam() : SkillPlayParam(0, {}, {}, -1) {}
  // originIdx -1 means the caster itself.
  SkillPlayParam(int playerIdx, std::vector<int> targetIdxs, std::vector<int> behiterIdx, int originIdx = -1)
      : playerIdx(playerIdx),
        originIdx(originIdx == -1 ? playerIdx : originIdx),
        targetIdxs(std::move(targetIdxs)),
        behiterIdx(std::move(behiterIdx)) {}
  SkillPlayParam(const SkillPlayParam&) = default;
  // Takes every field of `o` (the identity stays), reusing this one's storage.
  void Assign(const SkillPlayParam& o) {
    playerIdx = o.playerIdx;
    originIdx = o.originIdx;
    targetIdxs.assign(o.targetIdxs.begin(), o.targetIdxs.end());
    behiterIdx.assign(o.behiterIdx.begin(), o.behiterIdx.end());
    anim = o.anim;
    defaultAnimSpeed = o.defaultAnimSpeed;
    Player = o.Player;
    SkillId = o.SkillId;
    IsIgnoreForceComplete = o.IsIgnoreForceComplete;
  }

  int playerIdx;
  int originIdx;
  std::vector<int> targetIdxs;
  std::vector<int> behiterIdx;         // struck targets; empty when nothing is hit
  Engine::Animator* anim = nullptr;    // set by play: the player's animator
  float defaultAnimSpeed = 1;          // set by play: the animator's speed then
  SkillAssetPlayer* Player = nullptr;  // set by play
  int SkillId = 0;
  bool IsIgnoreForceComplete = false;

  int PlayerIdx() const { return playerIdx; }
  int OriginIdx() const { return originIdx; }
  const std::vector<int>& TargetIdxs() const { return targetIdxs; }
  const std::vector<int>& BehiterIdx() const { return behiterIdx; }

 protected:
  void DestroyNow() override {}
};

}  // namespace Game
