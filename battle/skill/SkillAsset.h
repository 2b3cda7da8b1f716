#pragma once
// A skill's whole presentation as one data asset: its trigger points (named moments)
// and its features (things to do), each feature saying at which point it starts,
// optionally at which one it ends, and which points it raises itself. The asset only
// iterates and prepares; SkillAssetPlayer plays it, SkillManager loads and disposes it.
// Stored in bundles as one JSON document (SkillAssetJson.h). Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/assets/AssetObjects.h"
#include "framework/assets/AssetID.h"

namespace Engine {
class AnimationClip;
class GameObject;
class Material;
}  // namespace Engine

namespace Game {

// Where something is placed; the battle scripts resolve it (SkillManager::GetAnchorPos).
enum class SkillPosAnchor : int {
  EachRoot = 0,
  EachCenter = 1,
  ImpactRegion = 2,
  CampRegion = 3,
  WholeRegion = 4,
  EachRootS = 5,
  EachCenterS = 6,
  CampRegionS = 7,
  BehiterEachRoot = 8,
  BehiterEachCenter = 9,
  RowRegion = 10,
  AttakerHand = 11,
  RowRegionS = 12,
  ZeroPoint = 13,
  AtkerHandR = 14,
};

enum class SkillFlyerLaunchType : int { Normal = 0, OneByOne = 1, Chain = 2 };

// The key of a trigger point and the delay after it (0 or less: the end of the frame).
struct SkillAnimTriggerData {
  std::string eventName;
  float delayTime = 0;
  const std::string& EventName() const { return eventName; }
  float DelayTime() const { return delayTime; }
};

class SkillAssetTriggerPoint {
 public:
  enum class Type : int { Anim = 0 };
  // Fired once when play starts.
  static inline const std::string BeginPointKey = "begin";
  // Its label in authoring tools.
  static inline const std::string BeginPointKeyDescribe = "起始";

  Type type = Type::Anim;
  std::string param1;  // the animator event that raises the point
  std::string param2;  // the event parameter it needs; empty (or null when stored) takes any
  std::string key;     // explicit key; when set it is the point's key

  // `key` when set, else "Anim_{param1}_{param2}", derived once and kept.
  const std::string& Key() const;
  void SetKey(std::string k) { key = std::move(k); }
  Type PointType() const { return type; }
  void SetPointType(Type t) {
    type = t;
    keyCache_.clear();
  }
  const std::string& Param1() const { return param1; }
  void SetParam1(std::string p) {
    param1 = std::move(p);
    keyCache_.clear();
  }
  const std::string& Param2() const { return param2; }
  void SetParam2(std::string p) {
    param2 = std::move(p);
    keyCache_.clear();
  }

 private:
  mutable std::string keyCache_;  // run time only: never stored, empty after a read
};

struct SkillFeatureCommonTriggerKey {
  // Raised by every feature instance once it has performed its trigger.
  static inline const std::string Triggered = "Triggered";
};

// Base of the nine feature kinds. A kind prepares its resources in OnInit and lets them
// go in OnDispose; Inited says whether the preparation has finished.
class SkillFeature {
 public:
  virtual ~SkillFeature() = default;

  SkillAnimTriggerData animTriggerData;
  bool hasEndTrigger = false;
  bool triggerIfHit = false;
  SkillAnimTriggerData endTriggerData;
  bool hasThrowTriggerPoints = false;
  std::vector<SkillAssetTriggerPoint> throwTriggerPoints;

  // The class name without namespace ("SkillFeatureEffect"): the start of the keys its
  // instance throws, and the type named in "Unknown feature:" lines.
  virtual const char* TypeName() const = 0;
  virtual void OnInit() { inited_ = true; }
  virtual void OnDispose() {}
  virtual bool Inited() const { return inited_; }

  const std::string& TriggerPointKey() const { return animTriggerData.eventName; }
  float DelayTime() const { return animTriggerData.delayTime; }
  bool HasEndTrigger() const { return hasEndTrigger; }
  bool TriggerIfHit() const { return triggerIfHit; }
  const std::string& EndTriggerPointKey() const { return endTriggerData.eventName; }
  float EndDelayTime() const { return endTriggerData.delayTime; }
  bool HasThrowTriggerPoints() const { return hasThrowTriggerPoints; }
  void ForeachThrowTriggerPoint(const std::function<void(const SkillAssetTriggerPoint&)>& action) const;

 protected:
  SkillFeature() = default;
  SkillFeature(const SkillFeature&) = default;
  SkillFeature& operator=(const SkillFeature&) = default;
  SkillFeature(SkillFeature&&) = default;
  SkillFeature& operator=(SkillFeature&&) = default;
  void SetInited(bool v) { inited_ = v; }
  // Preparation callbacks that may arrive after the feature is gone check this.
  std::weak_ptr<int> LifeToken() const { return life_; }

 private:
  bool inited_ = false;  // run time only
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

class SkillFeatureAnim final : public SkillFeature {
 public:
  std::string animName;
  float animSpeedScale = 1;
  bool completeImmediately = false;
  float crossFadeTime = 0;
  const char* TypeName() const override { return "SkillFeatureAnim"; }
};

class SkillFeatureEffect final : public SkillFeature {
 public:
  int effectId = 0;
  bool endEventComplete = false;
  SkillPosAnchor posAnchor = SkillPosAnchor::EachRoot;
  glm::vec3 posAnchorOffset{0};
  const char* TypeName() const override { return "SkillFeatureEffect"; }
  // Registers one reference on the effect's pool; Inited once the pool answers.
  void OnInit() override;
  void OnDispose() override;

 private:
  bool registered_ = false;
};

// What the flyer feature asks of the component on its flyer template (the flyer kind
// implements it): register the flyer's effect pools, let them go, and whether they
// have all answered.
class ISkillFlyerSetup {
 public:
  virtual ~ISkillFlyerSetup() = default;
  virtual void Setup() = 0;
  virtual void Unsetup() = 0;
  virtual bool IsSetupDone() const = 0;
};

class SkillFeatureFlyer final : public SkillFeature {
 public:
  Velmora::AssetID flyerId;               // stored: the flyer template's identifier
  Engine::Ref<Engine::GameObject> flyer;  // resolved from flyerId before the load completes
  SkillPosAnchor posAnchor = SkillPosAnchor::EachRoot;
  glm::vec3 posAnchorOffset{0};
  SkillFlyerLaunchType launchType = SkillFlyerLaunchType::Normal;
  float launchDelayTime = 0;
  const char* TypeName() const override { return "SkillFeatureFlyer"; }
  void OnInit() override;
  void OnDispose() override;
  // Also waits for the flyer's effect pools.
  bool Inited() const override;
  ISkillFlyerSetup* FlyerSetup() const;
};

class SkillFeatureCameraEffect final : public SkillFeature {
 public:
  enum class Type : int { Shake = 0 };
  Type type = Type::Shake;
  Engine::AnimationCurve shakeCurve;
  glm::vec3 shakeDirectionStrength{0};
  float shakeSpeed = 0;
  float shakeDuration = 0;
  const char* TypeName() const override { return "SkillFeatureCameraEffect"; }
};

class SkillFeatureCameraAnim final : public SkillFeature {
 public:
  std::string animName;
  SkillPosAnchor posAnchor = SkillPosAnchor::EachRoot;
  glm::vec3 posAnchorOffset{0};
  const char* TypeName() const override { return "SkillFeatureCameraAnim"; }
  // Loads the clip; Inited once the load has answered.
  void OnInit() override;
  void OnDispose() override;
  Engine::AnimationClip* AnimClip() const { return animClip_.Get(); }
  void SetAnimClip(Engine::AnimationClip* clip);

 private:
  Engine::Ref<Engine::AnimationClip> animClip_;  // run time only
};

class SkillFeatureLuaFunction final : public SkillFeature {
 public:
  std::string functionName;  // field of the Lua table "BattleLuaFunction"
  std::vector<std::string> functionParams;
  const char* TypeName() const override { return "SkillFeatureLuaFunction"; }
};

class SkillFeatureMaterial final : public SkillFeature {
 public:
  enum class GenerateType : int { OnSite = 0 };
  enum class ChangeType : int { Replace = 0, Add = 1 };
  Velmora::AssetID materialId;             // stored
  Engine::Ref<Engine::Material> material;  // resolved from materialId before the load completes
  GenerateType generateType = GenerateType::OnSite;
  ChangeType changeType = ChangeType::Replace;
  bool customPos = false;
  SkillPosAnchor posAnchor = SkillPosAnchor::EachRoot;
  glm::vec3 posAnchorOffset{0};
  const char* TypeName() const override { return "SkillFeatureMaterial"; }
};

class SkillFeatureHitEvent final : public SkillFeature {
 public:
  enum class TriggerMode : int { None = 0, AllTarget = 1, One = 2, Self = 3 };
  TriggerMode triggerMode = TriggerMode::None;
  const char* TypeName() const override { return "SkillFeatureHitEvent"; }
};

class SkillFeatureAudioPlay final : public SkillFeature {
 public:
  std::string audioItem;
  const char* TypeName() const override { return "SkillFeatureAudioPlay"; }
};

class SkillAsset final : public Engine::Asset {
 public:
  using Asset::Asset;
  // The type line of its bundle documents (SkillAssetJson::RegisterDataAssetType).
  static inline const std::string kDataTypeName = "Game.SkillAsset";

  float time = 0;
  bool needSyncDir = false;
  bool isForceComplete = false;
  SkillAnimTriggerData forceCompleteTriggerData;
  std::optional<std::vector<SkillAssetTriggerPoint>> triggerPoints;
  std::vector<SkillFeatureAnim> anims;
  std::vector<SkillFeatureEffect> effects;
  std::vector<SkillFeatureFlyer> flyers;
  std::optional<std::vector<SkillFeatureCameraEffect>> cameraEffects;
  std::optional<std::vector<SkillFeatureCameraAnim>> cameraAnims;
  std::optional<std::vector<SkillFeatureLuaFunction>> luaFunctions;
  std::optional<std::vector<SkillFeatureMaterial>> materials;
  std::optional<std::vector<SkillFeatureHitEvent>> hitEvents;
  std::optional<std::vector<SkillFeatureAudioPlay>> audioPlays;
  std::string animName;
  int errorIgnore = 0;

  float Time() const { return time; }
  bool NeedSyncDir() const { return needSyncDir; }
  bool IsForceComplete() const { return isForceComplete; }
  const SkillAnimTriggerData& ForceCompleteTriggerData() const { return forceCompleteTriggerData; }

  using FeatureVisitor = std::function<void(SkillFeature&, int index)>;
  using PointVisitor = std::function<void(const SkillAssetTriggerPoint&)>;
  // anims, effects, flyers, cameraEffects, cameraAnims, luaFunctions, materials,
  // hitEvents, audioPlays; the index is the position in the feature's own array.
  void ForeachFeature(const FeatureVisitor& visit);
  void ForeachFeature(const std::function<void(const SkillFeature&, int)>& visit) const;
  // The asset's own points, then the throw points of every feature that has them.
  void ForeachTriggerPoint(const PointVisitor& visit) const;
  int FeatureCount() const;

  void Init();
  void Dispose();
  // Bit (errId mod 32) of errorIgnore.
  bool IsErrorIgnore(int errId) const;
};

}  // namespace Game
