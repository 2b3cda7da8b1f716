// Quality tiers and the shadow map.
//  - A tier switch ("Low" <-> "High") over 500 QualityRenderers found by the scene
//    search, against the same switch over a list the caller keeps. Their materials are
//    loaded, so each switch puts a material on every renderer. Goal: within 2x.
//  - A frame (world step and render pass) with the shadow camera fitting itself around
//    the view and nothing moving, so it publishes nothing, against the same frame with
//    the shadow camera's component left out. Goal: within 1.1x. A second line compares
//    against the same frame with the component disabled (so the pass does not run):
//    the engine stand-in keeps lists of its cameras, renderers and camera hooks, so a
//    component there costs the pass only while it is enabled. Waking, the component
//    looks its shader up, which starts the asset services and their per-frame work: a
//    last line compares against the frame without it that does the same lookup.
// Prints one line per comparison: baseline, figure, ratio.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "framework/pools/ShaderHolder.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/kit/Quality.h"
#include "render/kit/QualityRenderer.h"
#include "render/kit/ShadowMap.h"

namespace {

using namespace Orlith;
constexpr int kRenderers = 500;

struct TierStage {
  std::map<std::string, std::shared_ptr<Engine::Material>> materials;
  std::vector<QualityRenderer*> renderers;
};

// A Quality with "Low" and "High" (a sun each) and 500 renderers sharing one config.
std::unique_ptr<TierStage> BuildTiers() {
  Engine::World::Reset();
  auto stage = std::make_unique<TierStage>();
  for (const char* key : {"mat_low", "mat_high"})
    stage->materials[key] = Engine::Material::Create("Orlith/Scene");
  TierStage* s = stage.get();
  UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc =
      [s](const std::string& key, const UnreferenceAssetFieldFuncs::Completion& done) {
        auto it = s->materials.find(key);
        done(it == s->materials.end() ? nullptr : it->second.get());
      };
  Engine::GameObject* root = Engine::GameObject::Create("Quality");
  root->SetActive(false);
  auto* quality = root->AddComponent<Quality>();
  quality->qualitySettingKeys = {"Low", "High"};
  quality->qualitySettingValues.resize(2);
  for (auto& setting : quality->qualitySettingValues) {
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    sun->transform()->SetParent(root->transform());
    setting.sun = sun->AddComponent<Engine::Light>();
  }
  root->SetActive(true);

  auto config = std::make_shared<QualityMaterialConfig>();
  config->matKeys = {"Low", "High"};
  config->matValues = {UnreferenceMaterialField("mat_low"), UnreferenceMaterialField("mat_high")};
  for (int i = 0; i < kRenderers; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("Prop" + std::to_string(i));
    go->AddComponent<Engine::MeshRenderer>();
    go->SetActive(false);
    auto* r = go->AddComponent<QualityRenderer>();
    r->materialConfig = config;
    go->SetActive(true);
    s->renderers.push_back(r);
  }
  Engine::World::Step(0.02f);
  Quality::SetCurrentQuality("Low");
  Quality::SetCurrentQuality("High");  // both materials loaded
  return stage;
}

void BM_TierSwitchOverAList(benchmark::State& state) {
  auto stage = BuildTiers();
  bool low = true;
  for (auto _ : state) {
    Quality::SetCurrentQuality(low ? "Low" : "High", stage->renderers);
    low = !low;
  }
  state.counters["units"] = 1;
  UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc = nullptr;
}
BENCHMARK(BM_TierSwitchOverAList)->Repetitions(5)->UseRealTime();

void BM_TierSwitchThroughTheSceneSearch(benchmark::State& state) {
  auto stage = BuildTiers();
  bool low = true;
  for (auto _ : state) {
    Quality::SetCurrentQuality(low ? "Low" : "High");
    low = !low;
  }
  if (stage->renderers.back()->AppliedQuality() != Quality::CurrentQuality())
    state.SkipWithError("the renderers did not follow the tier");
  state.counters["units"] = 1;
  UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc = nullptr;
}
BENCHMARK(BM_TierSwitchThroughTheSceneSearch)->Repetitions(5)->UseRealTime();

enum class ShadowStage { Without, WithoutLookingUp, Disabled, Still };

// The view camera and a shadow camera above it with the shadow component (fitting to
// the view), with it disabled, or without it; a camera without an enabled component
// renders into a target of the same size.
void BuildShadowFrame(ShadowStage stage) {
  const bool withShadow = stage == ShadowStage::Disabled || stage == ShadowStage::Still;
  Engine::World::Reset();
  Engine::Shader::ResetGlobals();
  Engine::Screen::SetResolution(1280, 720);
  Engine::GameObject* viewObject = Engine::GameObject::Create("View");
  viewObject->SetTag("MainCamera");
  viewObject->AddComponent<Engine::Camera>();
  Engine::GameObject* shadowObject = Engine::GameObject::Create("Shadow");
  shadowObject->SetActive(false);
  shadowObject->transform()->SetPosition({0, 20, 0});
  shadowObject->transform()->SetEulerAngles({60, 30, 0});
  auto* cam = shadowObject->AddComponent<Engine::Camera>();
  cam->SetOrthographic(true);
  ShadowDepthSampleCamera* shadow = nullptr;
  if (withShadow) {
    shadow = shadowObject->AddComponent<ShadowDepthSampleCamera>();
    shadow->autoPos = true;
  } else {
    cam->SetTargetTexture(
        Engine::RenderTexture::GetTemporary(1024, 1024, 24, Engine::RenderTextureFormat::RG16));
    if (stage == ShadowStage::WithoutLookingUp)
      cam->SetReplacementShader(Game::ShaderHolder::Singleton().Find(ShadowDepthSampleCamera::kShaderName),
                                "");
  }
  shadowObject->SetActive(true);
  if (stage == ShadowStage::Disabled) shadow->SetEnabled(false);
  Engine::World::Step(0.02f);
  Engine::Graphics::RenderFrame();
  Engine::Graphics::ClearLog();
}

void Frames(benchmark::State& state) {
  for (auto _ : state) {
    Engine::World::Step(0.02f);
    Engine::Graphics::RenderFrame();
    Engine::Graphics::ClearLog();
  }
  state.counters["units"] = 1;
}

void BM_FrameWithoutShadow(benchmark::State& state) {
  BuildShadowFrame(ShadowStage::Without);
  Frames(state);
}
BENCHMARK(BM_FrameWithoutShadow)->Repetitions(5)->UseRealTime();

void BM_FrameWithoutShadowLookingUpItsShader(benchmark::State& state) {
  BuildShadowFrame(ShadowStage::WithoutLookingUp);
  Frames(state);
}
BENCHMARK(BM_FrameWithoutShadowLookingUpItsShader)->Repetitions(5)->UseRealTime();

void BM_FrameWithDisabledShadow(benchmark::State& state) {
  BuildShadowFrame(ShadowStage::Disabled);
  Frames(state);
}
BENCHMARK(BM_FrameWithDisabledShadow)->Repetitions(5)->UseRealTime();

void BM_FrameWithStillShadow(benchmark::State& state) {
  BuildShadowFrame(ShadowStage::Still);
  const int writes = Engine::Shader::GlobalWriteCount("ORL_GShadowViewProjectionMatrix");
  Frames(state);
  if (Engine::Shader::GlobalWriteCount("ORL_GShadowViewProjectionMatrix") != writes)
    state.SkipWithError("the still shadow camera published its matrix again");
}
BENCHMARK(BM_FrameWithStillShadow)->Repetitions(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"tier switch, 500 QualityRenderers: scene search against a kept list",
        "BM_TierSwitchOverAList/real_time", "BM_TierSwitchThroughTheSceneSearch/real_time", "ns", nullptr},
       {"frame with a still shadow camera against one without it", "BM_FrameWithoutShadow/real_time",
        "BM_FrameWithStillShadow/real_time", "ns", nullptr},
       {"frame with a still shadow camera against one with it disabled",
        "BM_FrameWithDisabledShadow/real_time", "BM_FrameWithStillShadow/real_time", "ns", nullptr},
       {"frame with a still shadow camera against one without it that looks its shader up",
        "BM_FrameWithoutShadowLookingUpItsShader/real_time", "BM_FrameWithStillShadow/real_time", "ns",
        nullptr}});
}
