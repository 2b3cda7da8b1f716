#pragma once
// A buff's look on an actor, authored as a data asset of stages. Each stage may show a
// pooled effect at an anchor of the actor, play a renderer material effect on the
// actor's renderers and play an animator state; stages sharing a key play together.
// Registering an asset registers what its stages load (materials, clips, effect
// pools); unregistering gives it all back. Main thread only.
//
// Bundle document ("Game.BuffAsset"):
//   {"buffStages": [{"key": "...", "hasRendererEffect": false,
//                    "rendererEffectData": {"materialNames": [...], "animationClipName": "...",
//                                           "materialKeywords": [...], "materialBlockProperties": [...]},
//                    "hasEffect": false, "effectId": 0, "anchorType": 1,
//                    "hasAnim": false, "animName": "...", "animSpeedScale": 1, "isContinuous": false}]}
// Every member may be left out and takes the default shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "render/effects/RendererEffect.h"

namespace Game {

class WaitJob;

enum class BuffAnchorType : std::int32_t { Top = 0, Center = 1, Bottom = 2, RightHand = 3, LeftHand = 4 };

struct BuffStage {
  std::string key;
  bool hasRendererEffect = false;
  RendererEffectData rendererEffectData;
  bool hasEffect = false;
  int effectId = 0;  // 0: none
  BuffAnchorType anchorType = BuffAnchorType::Center;
  bool hasAnim = false;
  std::string animName;
  float animSpeedScale = 1.0f;
  bool isContinuous = false;  // for the scripts; playback does not read it
};

class BuffAsset final : public Engine::ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  static inline const std::string kDataTypeName = "Game.BuffAsset";

  std::vector<BuffStage> buffStages;

  // Registers every stage's renderer effect and effect pool; each load holds a handle
  // of `waitJob` until it answers (a failed effect pool keeps its handle).
  void Register(WaitJob* waitJob);
  void Unregister();
  void ForeachStage(const std::function<void(const BuffStage&)>& action) const;
  // The first stage with that key, or null.
  const BuffStage* GetStage(const std::string& key) const;
  void GetStages(const std::string& key, std::vector<const BuffStage*>& stages) const;

  // Reads a bundle document; null with the reason in `error` when it is malformed.
  static std::unique_ptr<BuffAsset> FromJson(std::string_view document, std::string& error);
  // Lets bundles hold buff assets (the data asset kind "Game.BuffAsset").
  static void RegisterDataAssetType();
};

}  // namespace Game
