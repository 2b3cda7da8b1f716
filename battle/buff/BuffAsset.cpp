/*
 * Reads buff stages from JSON and manages the resources they name. FromJson builds the asset
 * through ReadStage and StageReader; a malformed member throws a StageError, which FromJson turns
 * into an error text and a null result. Register and Unregister walk the same stages and choose
 * pools through EffectPoolId, so their calls match one for one as long as buffStages is not
 * changed in between.
 */
#include "battle/buff/BuffAsset.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonNumbers.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/WaitJob.h"

namespace Game {
namespace {

// The effect pool of a stage, or an empty identifier when the stage shows none.
Velmora::AssetID EffectPoolId(const BuffStage& stage) {
  // The number alone decides; hasEffect is not consulted.
  if (stage.effectId == 0) return {};
  return ResManager::EffectIdToAssetId(stage.effectId);
}

// A malformed member: the message names it ("buffStages[2].effectId").
struct StageError {
  std::string text;
};

std::string FieldName(std::size_t stage, std::string_view key) {
  return "buffStages[" + std::to_string(stage) + "]." + std::string(key);
}

// Reads the members of one stage, each by its key; a missing or null member keeps its
// default.
class StageReader {
 public:
  // Neither the JSON object nor the prefix text is copied, so both must outlive the reader.
  StageReader(const nlohmann::json& obj, std::size_t index, std::string_view prefix = {})
      : obj_(obj), index_(index), prefix_(prefix) {}

  void Read(std::string_view key, std::string& out) const {
    if (const auto* v = Find(key)) {
      if (!v->is_string()) Fail(key, "is not a string");
      out = v->get<std::string>();
    }
  }
  // Nothing is converted: a 0 or 1 in place of false or true is an error.
  void Read(std::string_view key, bool& out) const {
    if (const auto* v = Find(key)) {
      if (!v->is_boolean()) Fail(key, "is not a boolean");
      out = v->get<bool>();
    }
  }
  void Read(std::string_view key, int& out) const {
    if (const auto* v = Find(key)) {
      try {
        out = Engine::JsonToInt<int>(*v, Name(key));
      } catch (const Engine::JsonNumberError& e) {
        // Rethrown as a StageError so that FromJson has one type to catch for every malformed
        // member; the text already carries the member's name.
        throw StageError{e.what()};
      }
    }
  }
  // A number a float cannot hold would be undefined once narrowed.
  void Read(std::string_view key, float& out) const {
    if (const auto* v = Find(key)) {
      if (!v->is_number()) Fail(key, "is not a number");
      const double d = v->get<double>();
      // Written as a negated "not above" test so that a NaN fails too. For example 1e39 fits a
      // double but exceeds the float maximum of about 3.4e38, and is refused.
      if (!(std::fabs(d) <= std::numeric_limits<float>::max())) Fail(key, "is outside the range of a float");
      out = static_cast<float>(d);
    }
  }
  void Read(std::string_view key, std::vector<std::string>& out) const {
    const auto* v = Find(key);
    if (!v) return;
    if (!v->is_array()) Fail(key, "is not an array");
    for (const auto& e : *v) {
      // Null elements are dropped, so the list can be shorter than the array and positions may
      // shift.
      if (e.is_null()) continue;
      if (!e.is_string()) Fail(key, "holds a value that is not a string");
      out.push_back(e.get<std::string>());
    }
  }
  // Returns null for a missing or null member, which lets the caller keep the defaults of the
  // whole group.
  const nlohmann::json* Object(std::string_view key) const {
    const auto* v = Find(key);
    if (v && !v->is_object()) Fail(key, "is not an object");
    return v;
  }
  [[noreturn]] void Fail(std::string_view key, const char* what) const {
    throw StageError{Name(key) + " " + what};
  }

 private:
  const nlohmann::json* Find(std::string_view key) const {
    const auto it = obj_.find(key);
    return it == obj_.end() || it->is_null() ? nullptr : &*it;
  }
  // With index 2 and the prefix "rendererEffectData." the key "materialNames" becomes
  // "buffStages[2].rendererEffectData.materialNames".
  std::string Name(std::string_view key) const {
    return FieldName(index_, std::string(prefix_) + std::string(key));
  }

  const nlohmann::json& obj_;
  std::size_t index_;
  std::string_view prefix_;
};

BuffStage ReadStage(const nlohmann::json& s, std::size_t index) {
  if (!s.is_object()) throw StageError{"buffStages[" + std::to_string(index) + "] is not an object"};
  const StageReader r(s, index);
  BuffStage stage;
  r.Read("key", stage.key);
  r.Read("hasRendererEffect", stage.hasRendererEffect);
  if (const auto* d = r.Object("rendererEffectData")) {
    const StageReader data(*d, index, "rendererEffectData.");
    data.Read("materialNames", stage.rendererEffectData.materialNames);
    data.Read("animationClipName", stage.rendererEffectData.animationClipName);
    data.Read("materialKeywords", stage.rendererEffectData.materialKeywords);
    data.Read("materialBlockProperties", stage.rendererEffectData.materialBlockProperties);
  }
  r.Read("hasEffect", stage.hasEffect);
  r.Read("effectId", stage.effectId);
  // Starts from the stage's default, so a missing member passes the range check and changes
  // nothing.
  int anchor = static_cast<int>(stage.anchorType);
  r.Read("anchorType", anchor);
  // Checked while still an int, before the cast: -1 or 5 is refused here and cannot become an enum
  // value without a name.
  if (anchor < static_cast<int>(BuffAnchorType::Top) || anchor > static_cast<int>(BuffAnchorType::LeftHand))
    r.Fail("anchorType", "is not an anchor type (0 to 4)");
  stage.anchorType = static_cast<BuffAnchorType>(anchor);
  r.Read("hasAnim", stage.hasAnim);
  r.Read("animName", stage.animName);
  r.Read("animSpeedScale", stage.animSpeedScale);
  r.Read("isContinuous", stage.isContinuous);
  return stage;
}

}  // namespace

// Starts loading what the stages need. With a waitJob, each effect pool adds one handle that is
// removed when its load succeeds. The callbacks keep the bare pointer, so the job must live until
// they have run. Stages sharing an effect register its pool once each.
void BuffAsset::Register(WaitJob* waitJob) {
  for (const BuffStage& stage : buffStages) {
    RendererEffect::Register(stage.rendererEffectData, waitJob);
    const Velmora::AssetID id = EffectPoolId(stage);
    if (id.IsEmpty()) continue;
    GameObjectPool* pool = GameObjectPool::Singleton();
    if (!pool) {
      Engine::Debug::LogError("BuffAsset:Register no GameObjectPool for " + id.ToString());
      // No handle has been added yet, so this stage's effect does not hold up the job.
      continue;
    }
    // Added before RegisterPool, so the handle exists even if the callback runs during that call.
    // The -1 stands for no job and is not used.
    const int handle = waitJob ? waitJob->Add() : -1;
    pool->RegisterPool(id, true, [waitJob, handle](const std::string& error) {
      if (!error.empty()) {
        // The handle stays pending: a player is never made over a missing effect.
        Engine::Debug::LogError(error);
        return;
      }
      if (waitJob) waitJob->Remove(handle);
    });
  }
}

// Gives back one registration per stage, repeated effects included, to mirror Register.
void BuffAsset::Unregister() {
  for (const BuffStage& stage : buffStages) {
    RendererEffect::Unregister(stage.rendererEffectData);
    const Velmora::AssetID id = EffectPoolId(stage);
    if (id.IsEmpty()) continue;
    if (GameObjectPool* pool = GameObjectPool::Singleton()) pool->UnregisterPool(id);
  }
}

void BuffAsset::ForeachStage(const std::function<void(const BuffStage&)>& action) const {
  // Calling an empty std::function would throw.
  if (!action) return;
  for (const BuffStage& stage : buffStages) action(stage);
}

// With duplicate keys the first stage wins; GetStages finds them all. The pointer leads into
// buffStages and is invalid once that vector is changed or the asset is gone.
const BuffStage* BuffAsset::GetStage(const std::string& key) const {
  for (const BuffStage& stage : buffStages)
    if (stage.key == key) return &stage;
  return nullptr;
}

// Appends in stage order without clearing the list, so a caller reusing one must empty it first.
void BuffAsset::GetStages(const std::string& key, std::vector<const BuffStage*>& stages) const {
  for (const BuffStage& stage : buffStages)
    if (stage.key == key) stages.push_back(&stage);
}

std::unique_ptr<BuffAsset> BuffAsset::FromJson(std::string_view document, std::string& error) {
  // The false turns parse exceptions off; bad text gives a discarded value, tested next.
  const nlohmann::json j = nlohmann::json::parse(document, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "BuffAsset: not a JSON object";
    return nullptr;
  }
  auto asset = std::make_unique<BuffAsset>();
  auto stages = j.find("buffStages");
  // A document without stages is valid and gives an empty asset.
  if (stages == j.end() || stages->is_null()) return asset;
  if (!stages->is_array()) {
    error = "BuffAsset: \"buffStages\" is not an array";
    return nullptr;
  }
  try {
    // Stops at the first malformed stage; the asset with the stages read so far is then freed, so
    // no caller sees a partial one.
    for (std::size_t i = 0; i < stages->size(); ++i) asset->buffStages.push_back(ReadStage((*stages)[i], i));
  } catch (const StageError& e) {
    error = "BuffAsset: " + e.text;
    return nullptr;
  }
  return asset;
}

void BuffAsset::RegisterDataAssetType() {
  // Makes repeated calls harmless: the type is registered once.
  if (Engine::DataAssets::IsRegistered(kDataTypeName)) return;
  Engine::DataAssets::Register(
      kDataTypeName, typeid(BuffAsset),
      [](std::string_view document, std::string& error) -> std::unique_ptr<Engine::Asset> {
        return FromJson(document, error);
      });
}

}  // namespace Game
