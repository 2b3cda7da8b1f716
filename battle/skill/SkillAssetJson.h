#pragma once
// The skill document: one JSON object per skill asset, fields in stored order.
//   {"time": 0.0, "needSyncDir": false, "isForceComplete": false,
//    "forceCompleteTriggerData": {"eventName": "begin", "delayTime": 0.5},
//    "triggerPoints": [{"type": 0, "param1": "attack", "param2": null, "key": ""}],
//    "anims": [...], "effects": [...], "flyers": [...],
//    "cameraEffects": [...], "cameraAnims": [...], "luaFunctions": [...],
//    "materials": [...], "hitEvents": [...], "audioPlays": [...],
//    "animName": "", "errorIgnore": 0}
// Every feature starts with the base fields ("animTriggerData", "hasEndTrigger",
// "triggerIfHit", "endTriggerData", "hasThrowTriggerPoints", "throwTriggerPoints"), then
// its own. Enumerations are integers; 3-vectors are [x, y, z]; a curve is
// {"keys": [[time, value, inTangent, outTangent], ...], "preWrapMode": 8, "postWrapMode": 8};
// "flyer" and "material" are asset identifiers {"bundle": "...", "asset": "..."} or null.
// A missing field takes its default and a missing array reads as empty; the last six
// feature arrays and "triggerPoints" remember that they were absent. Run-time state
// (derived keys, preparation flags, loaded clips) is never stored.

#include <memory>
#include <string>
#include <string_view>

#include "battle/skill/SkillAsset.h"

namespace Game {

struct SkillAssetJson {
  // Null with `error` naming the failing field ("effects[1].effectId: ...") or the parse
  // position.
  static std::unique_ptr<SkillAsset> Read(std::string_view document, std::string& error);
  static std::string Write(const SkillAsset& asset);
  // Puts the document reader in place for bundle loads (once; later calls do nothing).
  static void RegisterDataAssetType();
};

}  // namespace Game
