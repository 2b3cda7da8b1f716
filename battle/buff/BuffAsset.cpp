#include "battle/buff/BuffAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/WaitJob.h"

namespace Game {
namespace {

// The effect pool of a stage, or an empty identifier when the stage shows none.
Velmora::AssetID EffectPoolId(const BuffStage& stage) {
  if (stage.effectId == 0) return {};
  return ResManager::EffectIdToAssetId(stage.effectId);
}

std::vector<std::string> Strings(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  if (auto it = j.find(key); it != j.end() && it->is_array())
    for (const auto& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

template <class T>
T Value(const nlohmann::json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return fallback;
  return it->get<T>();
}

}  // namespace

void BuffAsset::Register(WaitJob* waitJob) {
  for (const BuffStage& stage : buffStages) {
    RendererEffect::Register(stage.rendererEffectData, waitJob);
    const Velmora::AssetID id = EffectPoolId(stage);
    if (id.IsEmpty()) continue;
    GameObjectPool* pool = GameObjectPool::Singleton();
    if (!pool) {
      Engine::Debug::LogError("BuffAsset:Register no GameObjectPool for " + id.ToString());
      continue;
    }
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

void BuffAsset::Unregister() {
  for (const BuffStage& stage : buffStages) {
    RendererEffect::Unregister(stage.rendererEffectData);
    const Velmora::AssetID id = EffectPoolId(stage);
    if (id.IsEmpty()) continue;
    if (GameObjectPool* pool = GameObjectPool::Singleton()) pool->UnregisterPool(id);
  }
}

void BuffAsset::ForeachStage(const std::function<void(const BuffStage&)>& action) const {
  if (!action) return;
  for (const BuffStage& stage : buffStages) action(stage);
}

const BuffStage* BuffAsset::GetStage(const std::string& key) const {
  for (const BuffStage& stage : buffStages)
    if (stage.key == key) return &stage;
  return nullptr;
}

void BuffAsset::GetStages(const std::string& key, std::vector<const BuffStage*>& stages) const {
  for (const BuffStage& stage : buffStages)
    if (stage.key == key) stages.push_back(&stage);
}

std::unique_ptr<BuffAsset> BuffAsset::FromJson(std::string_view document, std::string& error) {
  const nlohmann::json j = nlohmann::json::parse(document, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "BuffAsset: not a JSON object";
    return nullptr;
  }
  auto asset = std::make_unique<BuffAsset>();
  auto stages = j.find("buffStages");
  if (stages == j.end() || stages->is_null()) return asset;
  if (!stages->is_array()) {
    error = "BuffAsset: \"buffStages\" is not an array";
    return nullptr;
  }
  try {
    for (const auto& s : *stages) {
      if (!s.is_object()) {
        error = "BuffAsset: a stage is not an object";
        return nullptr;
      }
      BuffStage stage;
      stage.key = Value<std::string>(s, "key", "");
      stage.hasRendererEffect = Value<bool>(s, "hasRendererEffect", false);
      if (auto d = s.find("rendererEffectData"); d != s.end() && d->is_object()) {
        stage.rendererEffectData.materialNames = Strings(*d, "materialNames");
        stage.rendererEffectData.animationClipName = Value<std::string>(*d, "animationClipName", "");
        stage.rendererEffectData.materialKeywords = Strings(*d, "materialKeywords");
        stage.rendererEffectData.materialBlockProperties = Strings(*d, "materialBlockProperties");
      }
      stage.hasEffect = Value<bool>(s, "hasEffect", false);
      stage.effectId = Value<int>(s, "effectId", 0);
      stage.anchorType = static_cast<BuffAnchorType>(Value<int>(s, "anchorType", 1));
      stage.hasAnim = Value<bool>(s, "hasAnim", false);
      stage.animName = Value<std::string>(s, "animName", "");
      stage.animSpeedScale = Value<float>(s, "animSpeedScale", 1.0f);
      stage.isContinuous = Value<bool>(s, "isContinuous", false);
      asset->buffStages.push_back(std::move(stage));
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string("BuffAsset: ") + e.what();
    return nullptr;
  }
  return asset;
}

void BuffAsset::RegisterDataAssetType() {
  if (Engine::DataAssets::IsRegistered(kDataTypeName)) return;
  Engine::DataAssets::Register(
      kDataTypeName, typeid(BuffAsset),
      [](std::string_view document, std::string& error) -> std::unique_ptr<Engine::Asset> {
        return FromJson(document, error);
      });
}

}  // namespace Game
