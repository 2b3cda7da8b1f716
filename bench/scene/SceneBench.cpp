// Scene switching against loading the same levels straight through the asset manager.
// Two scenes of 1 main + 3 important + 10 unimportant levels (one bundle each); one run
// switches between them 100 times, each switch done once every level of the new scene
// is open (goal: within 1.3x). The baseline does the same work by hand in the same
// order: the main and important levels together (scene load in the same frame), the old
// scene's levels unloaded once they are open, then the unimportant levels one after
// another. After the runs the line shows the live objects and open bundles after the
// second switch and after the hundredth: they must not grow.

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/assets/AndroidAssets.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/StreamingAssets.h"
#include "framework/assets/WaitLoad.h"
#include "shell/scene/Level.h"
#include "shell/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using Velmora::AssetManager;

constexpr int kSwitches = 100;
constexpr float kFrame = 0.016f;
const fs::path kRoot = fs::temp_directory_path() / "velmora_bench_scene";

Game::SceneResMap::Data SceneOf(const std::string& s) {
  Game::SceneResMap::Data d;
  d.main = "Bench" + s;
  for (int i = 1; i <= 3; ++i) d.important.push_back("Bench" + s + "Imp" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) d.unimportant.push_back("Bench" + s + "Un" + std::to_string(i));
  return d;
}
const std::string kNames[2] = {"A", "B"};

std::string BundleOf(const std::string& level) {
  std::string b = "levels/";
  for (char c : level) b += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return b;
}

void Frame() {
  Engine::World::Step(kFrame);
  std::this_thread::yield();  // the bundle workers get the processor
}

template <class Done>
bool FramesUntil(Done done, int maxFrames = 100000) {
  for (int i = 0; i < maxFrames && !done(); ++i) Frame();
  return done();
}

// A fresh world and asset system over the packaged level bundles, their manifest and
// file information read as start-up reads them.
bool FreshStack() {
  Engine::World::Reset();
  std::error_code ec;
  fs::remove_all(kRoot, ec);
  Engine::Application::SetPersistentDataPath((kRoot / "persist").string());
  Engine::Android::SetPackageRoot(std::string(LEVELS_DIR) + "/package");
  Velmora::StreamingAssets::Reset();
  AssetManager::CacheStore().SetCachePath((kRoot / "cache").string());
  AssetManager::SetUnusedBundleAutoReleaseTime(0);  // an unused bundle closes on the next frame
  Engine::World::Step(kFrame);
  auto m = AssetManager::LoadLocalManifest("AssetBundle");
  if (!FramesUntil([&] { return m->IsDone(); }) || !m->Error().empty()) return false;
  AssetManager::LoadLocalBundleFileInfo();
  AssetManager::SetIgnoreHashCheck(true);
  return true;
}

void TearDownStack() {
  AssetManager::Dispose();
  Engine::World::Reset();
  Engine::AssetBundle::UnloadAllAssetBundles(false);
}

// Frames until only the current scene's 14 levels are loaded and the bundles the old
// one used have closed.
void Settle() {
  FramesUntil([] { return Engine::SceneManager::SceneCount() == 14; });
  for (int i = 0; i < 3; ++i) Frame();
}

struct Counts {
  int objects = -1;
  int bundles = -1;
};
Counts Now() {
  return {Engine::World::LiveObjectCount(),
          static_cast<int>(Engine::AssetBundle::GetAllLoadedAssetBundles().size())};
}

// The counts of the last run of the figure: after its second switch and after its last.
Counts g_afterSecond, g_afterLast;

void BM_LevelsThroughAssetManager(benchmark::State& state) {
  if (!FreshStack()) {
    state.SkipWithError("no manifest");
    return;
  }
  for (auto _ : state) {
    for (int n = 0; n < kSwitches; ++n) {
      const Game::SceneResMap::Data next = SceneOf(kNames[n % 2]);
      const Game::SceneResMap::Data prev = SceneOf(kNames[(n + 1) % 2]);
      std::vector<std::shared_ptr<Velmora::WaitLoadLevel>> loads;
      loads.push_back(AssetManager::LoadLevel(BundleOf(next.main), next.main, 1, true));
      for (const auto& l : next.important) loads.push_back(AssetManager::LoadLevel(BundleOf(l), l, 1, true));
      FramesUntil([&] {
        for (auto& w : loads)
          if (w->keepWaiting()) return false;
        return true;
      });
      Engine::SceneManager::SetActiveScene(Engine::SceneManager::GetSceneByName(next.main));
      if (n > 0) {
        Engine::SceneManager::UnloadSceneAsync(prev.main);
        for (const auto& l : prev.important) Engine::SceneManager::UnloadSceneAsync(l);
        for (const auto& l : prev.unimportant) Engine::SceneManager::UnloadSceneAsync(l);
      }
      for (const auto& l : next.unimportant) {
        auto w = AssetManager::LoadLevel(BundleOf(l), l, 1, false);
        FramesUntil([&] { return !w->keepWaiting(); });
        if (!w->Error().empty()) state.SkipWithError(w->Error().c_str());
      }
      for (auto& w : loads)
        if (!w->Error().empty()) state.SkipWithError(w->Error().c_str());
    }
    state.PauseTiming();
    Settle();
    for (const auto& l : SceneOf(kNames[(kSwitches + 1) % 2]).unimportant)
      Engine::SceneManager::UnloadSceneAsync(l);
    {
      const auto last = SceneOf(kNames[(kSwitches + 1) % 2]);
      Engine::SceneManager::UnloadSceneAsync(last.main);
      for (const auto& l : last.important) Engine::SceneManager::UnloadSceneAsync(l);
    }
    FramesUntil([] { return Engine::SceneManager::SceneCount() == 0; });
    state.ResumeTiming();
  }
  state.counters["units"] = kSwitches;
  TearDownStack();
}

void BM_SceneManagerSwitches(benchmark::State& state) {
  if (!FreshStack()) {
    state.SkipWithError("no manifest");
    return;
  }
  Game::SceneManager* manager = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    if (!manager) {
      manager = Engine::GameObject::Create("SceneManager")->AddComponent<Game::SceneManager>();
      manager->sceneResMap = std::make_shared<Game::SceneResMap>();
      for (const auto& s : kNames) manager->sceneResMap->data[s] = SceneOf(s);
      Frame();
    }
    state.ResumeTiming();
    for (int n = 0; n < kSwitches; ++n) {
      const std::string name = kNames[n % 2];
      bool answered = false;
      std::string error;
      manager->LoadScene(name, [&](std::string e) {
        answered = true;
        error = std::move(e);
      });
      // Done once the unimportant levels have streamed in too.
      FramesUntil([&] {
        const Game::Scene* s = manager->CurrentScene();
        if (!answered || !s || s->Levels().size() != 14) return false;
        for (const auto& l : s->Levels())
          if (!l->IsLoaded()) return false;
        return true;
      });
      if (!error.empty()) state.SkipWithError(error.c_str());
      if (n == 1) {
        state.PauseTiming();
        Settle();
        g_afterSecond = Now();
        state.ResumeTiming();
      }
    }
    state.PauseTiming();
    Settle();
    g_afterLast = Now();
    // Back to no scene for the next run: a scene made of nothing cannot be asked for, so
    // the current scene is handed back by replacing it with a fresh manager.
    manager->CurrentScene()->Dispose();
    Engine::Object::DestroyImmediate(manager->gameObject());
    manager = nullptr;
    FramesUntil([] { return Engine::SceneManager::SceneCount() == 0; });
    state.ResumeTiming();
  }
  state.counters["units"] = kSwitches;
  TearDownStack();
}

BENCHMARK(BM_LevelsThroughAssetManager)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_SceneManagerSwitches)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  Game::RegisterSceneComponentTypes();
  const int rc = velmora_bench::RunAndReport(
      argc, argv,
      {{"100 switches between scenes of 1+3+10 levels vs the same levels through the asset manager (goal <= "
        "1.3x)",
        "BM_LevelsThroughAssetManager/iterations:1", "BM_SceneManagerSwitches/iterations:1", "ns", [] {
          return "live objects " + std::to_string(g_afterSecond.objects) + " after 2 switches, " +
                 std::to_string(g_afterLast.objects) + " after 100; open bundles " +
                 std::to_string(g_afterSecond.bundles) + " after 2, " + std::to_string(g_afterLast.bundles) +
                 " after 100" +
                 (g_afterLast.objects > g_afterSecond.objects || g_afterLast.bundles > g_afterSecond.bundles
                      ? " (GROWTH)"
                      : " (no growth)");
        }}});
  std::error_code ec;
  fs::remove_all(kRoot, ec);
  return rc;
}
