// The rendering kit's per-frame costs.
//  - Property blocks: 2,000 renderers' blocks run their per-frame update with nothing
//    changed, and with 5% of them changed each frame, against forcing every block to
//    apply (rebuild and set on its renderer). Clean should cost at most 0.1x of
//    forced, 5% changed at most 0.2x.
//  - ShaderPropertyIds::Get against the engine's PropertyToID for the same names (the
//    cache should be no slower: at most 1x).
// Prints one line per comparison: baseline, figure, ratio.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShaderPropertyIds.h"

namespace {

using Orlith::RendererMaterialPropertyBlock;
constexpr int kBlocks = 2000;

// Blocks as a quality tier leaves them: main and extra lights, ambient, a tint per material.
std::vector<RendererMaterialPropertyBlock*> MakeBlocks() {
  Engine::World::Reset();
  std::vector<RendererMaterialPropertyBlock*> blocks;
  blocks.reserve(kBlocks);
  for (int i = 0; i < kBlocks; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("actor");
    go->AddComponent<Engine::Renderer>();
    auto* b = go->AddComponent<RendererMaterialPropertyBlock>();
    b->SetVector("_WorldSpaceLightPos0", glm::vec4(0, 1, 0, 0), -1);
    b->SetColor("_LightColor0", Engine::Color::White(), -1);
    b->SetColor("ORL_GAdditionLightColor0", Engine::Color::Red(), -1);
    b->SetVector("ORL_GAdditionLightDir0", glm::vec4(1, 0, 0, 0), -1);
    b->SetFloat("ORL_ShadowStrength", 0.5f, -1);
    b->SetColor("_TintColor", Engine::Color::Blue(), 0);
    b->SetColor("_TintColor", Engine::Color::Green(), 1);
    b->Update();  // applied once: clean from here on
    blocks.push_back(b);
  }
  return blocks;
}

void BlocksClean(benchmark::State& state) {
  auto blocks = MakeBlocks();
  for (auto _ : state)
    for (auto* b : blocks) b->Update();
  state.counters["units"] = kBlocks;
  Engine::World::Reset();
}

void BlocksFivePercentDirty(benchmark::State& state) {
  auto blocks = MakeBlocks();
  const int tint = Orlith::ShaderPropertyIds::Get("_TintColor");
  const size_t dirty = kBlocks / 20;
  size_t next = 0;
  float shade = 0;
  for (auto _ : state) {
    shade += 1.0f / 256.0f;
    for (size_t i = 0; i < dirty; ++i) {
      blocks[next]->SetColor(tint, Engine::Color(shade, 0, 0, 1), static_cast<int>(i % 2));
      next = (next + 1) % blocks.size();
    }
    for (auto* b : blocks) b->Update();
  }
  state.counters["units"] = kBlocks;
  Engine::World::Reset();
}

void BlocksForced(benchmark::State& state) {
  auto blocks = MakeBlocks();
  for (auto _ : state)
    for (auto* b : blocks) b->ActivityProperty(-1);
  state.counters["units"] = kBlocks;
  Engine::World::Reset();
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  names.reserve(200);
  for (int i = 0; i < 200; ++i) names.push_back("ORL_KitProperty_" + std::to_string(i));
  for (const std::string& n : names) Orlith::ShaderPropertyIds::Get(n);  // both sides warm
  return names;
}

void IdsRaw(benchmark::State& state) {
  const auto names = Names();
  for (auto _ : state)
    for (const std::string& n : names) benchmark::DoNotOptimize(Engine::Shader::PropertyToID(n));
  state.counters["units"] = static_cast<double>(names.size());
}

void IdsCached(benchmark::State& state) {
  const auto names = Names();
  for (auto _ : state)
    for (const std::string& n : names) benchmark::DoNotOptimize(Orlith::ShaderPropertyIds::Get(n));
  state.counters["units"] = static_cast<double>(names.size());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("blocks/forced", BlocksForced)->MinTime(0.3)->Repetitions(5);
  benchmark::RegisterBenchmark("blocks/clean", BlocksClean)->MinTime(0.3)->Repetitions(5);
  benchmark::RegisterBenchmark("blocks/dirty5", BlocksFivePercentDirty)->MinTime(0.3)->Repetitions(5);
  benchmark::RegisterBenchmark("ids/raw", IdsRaw)->MinTime(0.3)->Repetitions(5);
  benchmark::RegisterBenchmark("ids/cached", IdsCached)->MinTime(0.3)->Repetitions(5);
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"2,000 property blocks per frame, all clean vs forcing every block", "blocks/forced/min_time:0.300",
        "blocks/clean/min_time:0.300", "ns", nullptr},
       {"2,000 property blocks per frame, 5% dirty vs forcing every block", "blocks/forced/min_time:0.300",
        "blocks/dirty5/min_time:0.300", "ns", nullptr},
       {"ShaderPropertyIds::Get vs Shader::PropertyToID, 200 names", "ids/raw/min_time:0.300",
        "ids/cached/min_time:0.300", "ns", nullptr}});
}
