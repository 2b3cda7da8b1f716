// "Update" to 1,000 Lua components in one frame, against calling the same Lua
// functions from a plain loop through the host's guarded table call. The component
// path adds the frame loop, the behaviour-flag test and the table lookup per call.
// Prints baseline, figure and ratio per component on one line.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "binding/LuaBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "platform/lua/ScriptReader.h"
#include "shell/lua/LuaComponent.h"
#include "shell/lua/LuaManager.h"

namespace {

constexpr int kComponents = 1000;

constexpr const char* kScripts = R"(
ticks = 0
local Mover = {}
function Mover.Update(self) self.n = self.n + 1; ticks = ticks + 1 end
function CreateLuaBehaviourByTypeName(name, comp) return setmetatable({n = 0}, {__index = Mover}) end
)";

struct Host {
  Lua::MemoryReader reader;
  Game::LuaManager* manager = nullptr;
  std::vector<Game::LuaComponent*> components;
  std::vector<Lua::LuaTable> tables;

  Host() {
    Engine::World::Reset();
    Engine::Time::SetFixedDeltaTime(1000.0f);  // no physics steps inside the measured frames
    LuaBinder::Install();
    manager = Engine::GameObject::Create("LuaManager")->AddComponent<Game::LuaManager>();
    reader.AddBridgeScripts();
    Lua::ScriptReader::SetInstance(&reader);
    manager->LuaState()->Start();
    manager->LuaState()->DoString(kScripts, "bench");
    for (int i = 0; i < kComponents; ++i) {
      Engine::GameObject* go = Engine::GameObject::Create("mover");
      go->SetActive(false);
      auto* c = go->AddComponent<Game::LuaComponent>();
      c->tableName = "Mover";
      c->behaviourFlag = Game::LuaComponent::Behaviour::Update;
      go->SetActive(true);
      components.push_back(c);
      tables.push_back(c->Table());
    }
    Engine::World::Step(0.001f);  // Start runs; every component is in the update list
  }
  ~Host() {
    tables.clear();
    Engine::World::Reset();
    Lua::ScriptReader::SetInstance(nullptr);
  }
};

void PlainLoop(benchmark::State& state) {
  Host host;
  for (auto _ : state) {
    for (const Lua::LuaTable& t : host.tables)
      Game::LuaManager::Call(t, "Update", t, static_cast<Engine::GameObject*>(nullptr));
  }
  state.counters["units"] = kComponents;
}

void ComponentFrame(benchmark::State& state) {
  Host host;
  for (auto _ : state) Engine::World::Step(0.001f);
  state.counters["units"] = kComponents;
}

// The same frame with the flag off: what the frame loop itself costs per component.
void FrameWithoutLua(benchmark::State& state) {
  Host host;
  for (Game::LuaComponent* c : host.components) c->behaviourFlag = 0;
  for (auto _ : state) Engine::World::Step(0.001f);
  state.counters["units"] = kComponents;
}

// Both paths in turn inside each iteration, so a busy machine slows them alike; the
// counters hold each path's share.
void Interleaved(benchmark::State& state) {
  Host host;
  using Clock = std::chrono::steady_clock;
  double plain = 0, frame = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const Lua::LuaTable& t : host.tables)
      Game::LuaManager::Call(t, "Update", t, static_cast<Engine::GameObject*>(nullptr));
    const auto t1 = Clock::now();
    Engine::World::Step(0.001f);
    const auto t2 = Clock::now();
    plain += std::chrono::duration<double, std::nano>(t1 - t0).count();
    frame += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations()) * kComponents;
  state.counters["plain_ns"] = plain / n;
  state.counters["frame_ns"] = frame / n;
}

// Medians of repeated runs: the machine is shared, single runs swing. Each repetition
// is reported, since the summary takes its medians from them.
BENCHMARK(FrameWithoutLua)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(ComponentFrame)->Unit(benchmark::kMicrosecond)->Repetitions(7);
BENCHMARK(Interleaved)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  velmora_bench::Comparison perComponent{"Update to 1,000 Lua components (per component, medians)",
                                         "PlainLoop", "ComponentFrame"};
  perComponent.shownAlso = {{"frame loop alone", "FrameWithoutLua"}};
  return velmora_bench::RunAndReport(argc, argv,
                                     {perComponent,
                                      {"Update to 1,000 Lua components, interleaved (per component, medians)",
                                       "Interleaved:plain_ns", "Interleaved:frame_ns"}});
}
