// 200 flyers' path updates, each through the path callback the battle scripts install
// (a Lua function taking the flyer's time), against 200 calls of an empty Lua function
// with one number through the host's guarded call. The flyers are launched from a
// template and begun once; each iteration runs every flyer's per-frame update.
#include <memory>
#include <string>
#include <vector>

#include "battle/skill/SkillFlyerAsset.h"
#include "battle/skill/SkillManager.h"
#include "bench/support/BenchReport.h"
#include "binding/LuaBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/schedule/OrlithScheduler.h"
#include "framework/schedule/Scheduler.h"
#include "shell/lua/LuaManager.h"

namespace {

constexpr int kFlyers = 200;
constexpr float kDt = 1.0f / 32;

constexpr const char* kScript = R"(
  function empty(t) end
  Game.SkillManager.BeginFlyerPathDel = function(path, p, inst)
    path.UpdatePathDel = function(t) end
  end
)";

struct Battle {
  Battle() {
    Engine::World::Reset();
    Velmora::Scheduler::Start();
    Orlith::Scheduler::Instance();
    reader.AddBridgeScripts();
    LuaBinder::Install();
    host = Engine::GameObject::Create("Host")->AddComponent<Game::LuaManager>();
    Lua::ScriptReader::SetInstance(&reader);  // in place of the bundle loader
    host->LuaState()->Start();
    host->LuaState()->DoString(kScript);
    empty = host->LuaState()->GetFunction("empty");
    auto* tmpl = Engine::GameObject::Create("arrow");
    tmpl->SetHideFlags(Engine::HideFlags::HideInHierarchy);
    auto* asset = tmpl->AddComponent<Game::SkillFlyerAsset>();
    Game::SkillPlayParam param(1, {2, 3}, {2});
    for (int i = 0; i < kFlyers; ++i)
      flyers.push_back(asset->Launch({static_cast<float>(i), 0, 0}, {1, 0, 0, 0}, param, nullptr));
    Engine::World::Step(kDt);  // the flyers begin: the scripts install their path updates
    for (auto* f : flyers)
      if (!f || !f->path.UpdatePathDel) ok = false;
  }
  ~Battle() {
    empty.Dispose();
    Game::SkillManager::ResetStatics();
    Engine::World::Reset();
    Lua::ScriptReader::SetInstance(nullptr);
  }
  Lua::MemoryReader reader;
  Game::LuaManager* host = nullptr;
  Lua::LuaFunction empty;
  std::vector<Game::SkillFlyerAsset*> flyers;
  bool ok = true;
};

void BM_EmptyLuaCalls(benchmark::State& state) {
  Battle b;
  float t = 0;
  for (auto _ : state) {
    t += kDt;
    for (int i = 0; i < kFlyers; ++i) Game::LuaManager::Call(b.empty, t);
  }
  state.counters["units"] = kFlyers;
}

void BM_FlyerPathUpdates(benchmark::State& state) {
  Battle b;
  if (!b.ok) state.SkipWithError("the scripts installed no path update");
  for (auto _ : state)
    for (auto* f : b.flyers) f->Update();
  state.counters["units"] = kFlyers;
}

BENCHMARK(BM_EmptyLuaCalls)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_FlyerPathUpdates)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"200 flyers' path updates through the scripts' path callback (ns per flyer; 200 empty Lua calls "
        "through the host as baseline)",
        "BM_EmptyLuaCalls", "BM_FlyerPathUpdates", "ns", nullptr}});
}
