// 1,000 light lerps in a frame whose day-night factor stays constant (the wall clock is
// held), against the same frame with 1,000 components whose Update does nothing: a
// constant factor writes nothing, so the lerps should cost little more than being
// called. Both scenes hold the day-night component and 1,000 lit objects.

#include <string>
#include <type_traits>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "render/effects/DayAndNight.h"

namespace {

constexpr int kLerps = 1000;
long long g_rewritten = -1;

class Idle : public Engine::MonoBehaviour {
 public:
  void Update() override {}
};

template <class C>
void Scene() {
  Engine::World::Reset();
  Engine::WallClock::SetTimeOfDay(0, 20, 0);
  auto* sky = Engine::GameObject::Create("Sky")->AddComponent<Game::DayAndNight>();
  sky->changeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  for (int i = 0; i < kLerps; ++i) {
    Engine::GameObject* go = Engine::GameObject::Create("Lamp" + std::to_string(i));
    go->AddComponent<Engine::Light>();
    go->AddComponent<C>();
  }
  Engine::World::StepFrames(3, 0.02f);  // first writes done
}

template <class C>
void Frames(benchmark::State& state) {
  Scene<C>();
  // A marker colour on every light shows afterwards whether a lerp wrote again.
  const std::vector<Engine::Light*> lights = Engine::Light::AllLights();
  for (Engine::Light* l : lights) l->SetColor(Engine::Color(0.25f, 0.5f, 0.75f, 1));
  for (auto _ : state) {
    Engine::World::Step(0.02f);
    benchmark::ClobberMemory();
  }
  if constexpr (std::is_same_v<C, Game::EasyLightLerp>) {
    g_rewritten = 0;
    for (Engine::Light* l : lights) g_rewritten += l->color() == Engine::Color(0.25f, 0.5f, 0.75f, 1) ? 0 : 1;
  }
  state.counters["units"] = kLerps;
  Engine::World::Reset();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("daynight/idle_frame", Frames<Idle>)->Repetitions(5);
  benchmark::RegisterBenchmark("daynight/constant_t_lerps", Frames<Game::EasyLightLerp>)->Repetitions(5);
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"Day and night, 1,000 light lerps at a constant t, vs a frame of 1,000 idle components (per object)",
        "daynight/idle_frame", "daynight/constant_t_lerps", "ns",
        [] { return "lights rewritten in the measured frames " + std::to_string(g_rewritten); }}});
}
