// The costs scripts pay at the binding surface, each against its hand-written baseline:
// a glue function with two numbers vs a bare lua_CFunction; the host's guarded call vs
// lua_pcall through a registry reference; one frame of the three beats with 1,000
// listeners vs calling the same functions in a plain loop; removing one listener of a
// beat and adding it back, at 1,000 and 10,000 listeners against the same at 10.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchReport.h"
#include "binding/LuaBinder.h"
#include "binding/glue/Glue.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "shell/lua/LuaManager.h"

namespace {

double Add(double a, double b) { return a + b; }

int BareAdd(lua_State* L) {
  lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
  return 1;
}

}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Bench_MathWrap, Lua::StaticLib<"Bench.Math", Lua::Fn<"Add", &Add>>)
// clang-format on

namespace {

constexpr int kCalls = 1000;

void RunLoop(benchmark::State& st, const char* call) {
  Lua::MemoryReader reader;
  reader.AddBridgeScripts();
  Lua::ScriptReader::SetInstance(&reader);
  Lua::LuaState s;
  s.BeginModule(nullptr);
  s.BeginModule("Bench");
  Bench_MathWrap::Register(s);
  s.EndModule();
  s.EndModule();
  lua_register(s.L(), "BareAdd", BareAdd);
  s.DoString(std::string("function loop() local f = ") + call +
             " local x = 0 for i = 1, 1000 do x = f(i, x) end return x end");
  Lua::LuaFunction loop = s.GetFunction("loop");
  for (auto _ : st) benchmark::DoNotOptimize(loop.Invoke<double>());
  st.counters["units"] = kCalls;
  Lua::ScriptReader::SetInstance(nullptr);
}

void BM_BareCFunction(benchmark::State& st) { RunLoop(st, "BareAdd"); }
void BM_GlueFunction(benchmark::State& st) { RunLoop(st, "Bench.Math.Add"); }
BENCHMARK(BM_BareCFunction);
BENCHMARK(BM_GlueFunction);

struct Host {
  Host() {
    Engine::World::Reset();
    reader.AddBridgeScripts();
    LuaBinder::Install();
    go = Engine::GameObject::Create("Host");
    host = go->AddComponent<Game::LuaManager>();
    Lua::ScriptReader::SetInstance(&reader);  // in place of the bundle loader
    host->LuaState()->DoString("function add(a, b) return a + b end");
    fn = host->LuaState()->GetFunction("add");
  }
  ~Host() {
    fn.Dispose();
    Engine::World::Reset();
  }
  Lua::MemoryReader reader;
  Engine::GameObject* go;
  Game::LuaManager* host;
  Lua::LuaFunction fn;
};

void BM_RawPcall(benchmark::State& st) {
  Host h;
  lua_State* L = h.host->LuaState()->L();
  const int ref = h.fn.GetReference();
  for (auto _ : st) {
    for (int i = 0; i < kCalls; ++i) {
      const int top = lua_gettop(L);
      lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
      lua_pushnumber(L, i);
      lua_pushnumber(L, 2);
      if (lua_pcall(L, 2, 1, 0) != 0) st.SkipWithError("pcall failed");
      benchmark::DoNotOptimize(lua_tonumber(L, -1));
      lua_settop(L, top);
    }
  }
  st.counters["units"] = kCalls;
}

void BM_GuardedInvoke(benchmark::State& st) {
  Host h;
  for (auto _ : st)
    for (int i = 0; i < kCalls; ++i) benchmark::DoNotOptimize(Game::LuaManager::Invoke<double>(h.fn, i, 2));
  st.counters["units"] = kCalls;
}
BENCHMARK(BM_RawPcall);
BENCHMARK(BM_GuardedInvoke);

constexpr const char* kListeners = R"(
  UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('U'), event('L'), event('F')
  fns = {}
  local sum = 0
  for i = 1, 1000 do
    local f = function() sum = sum + i end
    fns[i] = f
    UpdateBeat:Add(f); LateUpdateBeat:Add(f); FixedUpdateBeat:Add(f)
  end
)";

void BM_PlainLoopOfListeners(benchmark::State& st) {
  Host h;
  Lua::LuaState& s = *h.host->LuaState();
  s.Start();
  s.DoString(kListeners);
  std::vector<Lua::LuaFunction> fns;
  for (int i = 1; i <= 1000; ++i) {
    lua_getglobal(s.L(), "fns");
    lua_rawgeti(s.L(), -1, i);
    fns.push_back(Lua::Stack<Lua::LuaFunction>::To(s.L(), -1));
    lua_pop(s.L(), 2);
  }
  for (auto _ : st)
    for (int beat = 0; beat < 3; ++beat)
      for (const auto& f : fns) f.Call();
  st.counters["units"] = 3 * 1000;
}

void BM_BeatFrame(benchmark::State& st) {
  Host h;
  Lua::LuaState& s = *h.host->LuaState();
  s.Start();
  s.DoString(kListeners);
  auto* looper = h.go->AddComponent<Lua::LuaLooper>();
  looper->SetState(&s);
  looper->Start();
  for (auto _ : st) {
    looper->FixedUpdate();
    looper->Update();
    looper->LateUpdate();
  }
  st.counters["units"] = 3 * 1000;
}
BENCHMARK(BM_PlainLoopOfListeners);
BENCHMARK(BM_BeatFrame);

// Effects and components come and go every frame: one Remove of a listener picked
// at random and its Add back, from a Lua loop, with `n` listeners on the beat.
constexpr const char* kChurn = R"(
  function makeBeat(n)
    beat, listeners, pick = event('Churn'), {}, 1
    for i = 1, n do
      local f = function() end
      listeners[i] = f
      beat:Add(f)
    end
  end
  function churn(times)
    local b, fs, n, p = beat, listeners, #listeners, pick
    for _ = 1, times do
      p = p * 16807 % 2147483647
      local f = fs[p % n + 1]
      b:Remove(f)
      b:Add(f)
    end
    pick = p
  end
)";

void BM_BeatRemoveAdd(benchmark::State& st) {
  Host h;
  Lua::LuaState& s = *h.host->LuaState();
  s.Start();
  s.DoString(kChurn);
  s.GetFunction("makeBeat").Call(static_cast<int>(st.range(0)));
  Lua::LuaFunction churn = s.GetFunction("churn");
  constexpr int kTimes = 1000;
  for (auto _ : st) churn.Call(kTimes);
  st.counters["units"] = kTimes;
}
BENCHMARK(BM_BeatRemoveAdd)->Arg(10)->Arg(1000)->Arg(10000);

}  // namespace

// The machine is shared: each benchmark runs several times and the fastest run counts,
// which is the figure least disturbed by other work.
int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=7";
  args.push_back(reps.data());
  using velmora_bench::Comparison;
  auto fastest = [](std::string label, std::string baseline, std::string figure) {
    Comparison c{std::move(label), std::move(baseline), std::move(figure)};
    c.statistic = velmora_bench::Statistic::Minimum;
    return c;
  };
  return velmora_bench::RunAndReport(
      static_cast<int>(args.size()), args.data(),
      {fastest("glue call with two numbers (per call)", "BM_BareCFunction", "BM_GlueFunction"),
       fastest("guarded call with two arguments (per call)", "BM_RawPcall", "BM_GuardedInvoke"),
       fastest("three beats, 1000 listeners (per listener call)", "BM_PlainLoopOfListeners", "BM_BeatFrame"),
       fastest("beat Remove + Add back, 10 listeners (goal flat within 1.5x)", "BM_BeatRemoveAdd/10",
               "BM_BeatRemoveAdd/10"),
       fastest("beat Remove + Add back, 1,000 listeners vs 10 (goal flat within 1.5x)", "BM_BeatRemoveAdd/10",
               "BM_BeatRemoveAdd/1000"),
       fastest("beat Remove + Add back, 10,000 listeners vs 10 (goal flat within 1.5x)",
               "BM_BeatRemoveAdd/10", "BM_BeatRemoveAdd/10000")});
}
