#pragma once
// Small components and editor markers of the game layer.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

namespace Game {

// Turns its transform at a constant rate about one local axis.
class RoundRotation : public Engine::MonoBehaviour {
 public:
  float during = 3.0f;  // seconds per full turn
  int axis = 1;         // 0 = x, 1 = y, 2 = z; anything else does nothing
  bool invert = false;

  void Awake() override;
  void Update() override;

 private:
  Engine::Transform* target_ = nullptr;
};

// Keeps an animator's state machine across a deactivation: on disable it stores each
// layer's state and time and every parameter, then puts the parameters back to their
// defaults; on enable it plays the stored states again and restores the parameters.
class RehydrateAnimator : public Engine::MonoBehaviour {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int shortNameHash;
    float normalizedTime;
  };
  struct ParamValue {
    int nameHash;
    int type;  // the animator's parameter type
    float f;
    int i;
    bool b;
  };
  Engine::Ref<Engine::Animator> animator_;
  std::vector<LayerState> layers_;
  std::vector<ParamValue> params_;
};

// Build constants of this client.
struct RunTimeDetails {
  static constexpr bool IsEditor = false;
  static constexpr int Platform = 1;
  static constexpr bool SimulateAssetBundle = false;
  static constexpr bool FullResPlayer = false;
};

// Sampling is compiled out of this build; the record stays for the tools that read it.
struct ExecutionTimeSampler {
  struct Sample {
    float startTime = 0;
    std::string log;
  };
  static void BeginSample(const std::string&) {}
  static void EndSample(const std::string&) {}
};

struct Http {
  static void Request(const std::string&) {}
};

}  // namespace Game

namespace Velmora {

// Inspector markers: carry no behaviour at run time.
struct EnumLabelAttribute {
  std::string Label;
  std::vector<int> EnumOrder;
};
struct LayerAttribute {};
struct LayerMaskAttribute {};
struct TagAttribute {};
struct PropertyModificationRecord {};
class ImagePreview : public Engine::MonoBehaviour {};
class NestedPrefab : public Engine::MonoBehaviour {};

}  // namespace Velmora
