// A 3 s cut-scene of 20 tracks evaluated frame by frame at 1/60 s, against the same
// frames with nothing playing. Tracks: 5 animator control (4 clips each, bound to an
// animator), 5 custom event (3 clips), 5 screen fade (2 clips), 5 animation (2 clips).
// The line shows what one frame of the cut-scene adds (goal: under 20 us).

#include <memory>
#include <string>

#include "battle/timeline/TimelineHandle.h"
#include "battle/timeline/TimelineTracks.h"
#include "bench/support/BenchReport.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

// The same world is stepped twice over, once with its director idle and once with the timeline
// playing, so the difference between the two benchmarks is the cost of playback. MakeCutScene
// supplies the asset, Build places it in a fresh world with the bound actors, and both benchmarks
// start from Build. Each iteration runs kFrames frames, which at kStep cover the asset's fixed
// duration once. The cut-scene variant also counts custom events, to show that the timeline really
// ran.
constexpr int kFrames = 180;  // 3 s at 1/60 s
constexpr float kStep = 1.0f / 60.0f;

std::shared_ptr<TimelineAsset> MakeCutScene() {
  auto asset = std::make_shared<TimelineAsset>();
  asset->fixedDuration = 3.0;
  // Ease-in is a quarter of the clip, so a 0.6 s clip blends in over its first 0.15 s.
  auto clipAt = [](double start, double duration, std::shared_ptr<PlayableAsset> a) {
    TimelineClip c;
    c.start = start;
    c.duration = duration;
    c.easeInDuration = duration / 4;
    c.asset = std::move(a);
    return c;
  };
  // Each pass adds one track of each of the four kinds. Clips on a track do not overlap: animator
  // clips start at 0, 0.7, 1.4 and 2.1 s and last 0.6 s, leaving 0.1 s between them, while the
  // body clips meet at 1.5 s.
  for (int t = 0; t < 5; ++t) {
    auto* anim = asset->AddTrack<Game::AnimatorControlTrack>("Actor" + std::to_string(t));
    for (int i = 0; i < 4; ++i) {
      auto c = std::make_shared<Game::SetFloatAnimatorControlClip>();
      c->behaviour().FloatName = "speed";
      c->behaviour().Value = static_cast<float>(i);
      anim->clips.push_back(clipAt(i * 0.7, 0.6, c));
    }
    auto* events = asset->AddTrack<Game::CustomEventControlTrack>("Events" + std::to_string(t));
    for (int i = 0; i < 3; ++i) {
      auto c = std::make_shared<Game::CustomEventControlClip>();
      c->templateBehaviour.eventKey = "beat" + std::to_string(i);
      events->clips.push_back(clipAt(i * 1.0, 0.5, c));
    }
    auto* fade = asset->AddTrack<Game::FadeTextureTrack>("Fade" + std::to_string(t));
    for (int i = 0; i < 2; ++i) {
      auto c = std::make_shared<Game::FadeTextureClip>();
      c->templateBehaviour.EndColor = Color::Clear();
      fade->clips.push_back(clipAt(i * 1.5, 1.4, c));
    }
    auto* body = asset->AddTrack<AnimationTrack>("Body" + std::to_string(t));
    for (int i = 0; i < 2; ++i) {
      auto c = std::make_shared<AnimationPlayableAsset>();
      c->clip = std::make_shared<AnimationClip>("move", 1.5f);
      body->clips.push_back(clipAt(i * 1.5, 1.5, c));
    }
  }
  return asset;
}

struct Stage {
  PlayableDirector* director = nullptr;
  std::shared_ptr<TimelineAsset> asset;
  int events = 0;
};

Stage Build() {
  World::Reset();
  Stage s;
  auto* story = GameObject::Create("Story");
  s.director = story->AddComponent<PlayableDirector>();
  auto* handle = story->AddComponent<Game::TimelineHandle>();
  handle->director = Ref<PlayableDirector>(s.director);
  s.asset = MakeCutScene();
  s.director->SetPlayableAsset(s.asset);
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddParameter("speed", AnimatorControllerParameterType::Float);
  ctrl->AddLayer("Base").AddState("Idle");
  for (int t = 0; t < 5; ++t) {
    auto* actor = GameObject::Create("Actor" + std::to_string(t));
    actor->AddComponent<Animator>()->SetRuntimeAnimatorController(ctrl);
    // The binding is found by name, so the "Actor" prefix and index must match those in
    // MakeCutScene. The other tracks get no binding here.
    s.director->SetGenericBinding(s.asset->FindTrack("Actor" + std::to_string(t)), actor);
  }
  // One frame runs before any timing, which keeps first-frame work out of both figures.
  World::Step(kStep);
  return s;
}

void BM_EmptyFrames(benchmark::State& state) {
  Stage s = Build();
  for (auto _ : state) World::StepFrames(kFrames, kStep);
  state.counters["units"] = kFrames;
}
BENCHMARK(BM_EmptyFrames)->Repetitions(5)->UseRealTime();

void BM_CutSceneFrames(benchmark::State& state) {
  Stage s = Build();
  Game::TimelineHandle* handle = s.director->gameObject()->GetComponent<Game::TimelineHandle>();
  // The handler holds a reference to the local Stage, so that Stage has to outlive the playback
  // below.
  handle->actionCustom.Add([&s](const std::string&) { ++s.events; });
  for (auto _ : state) {
    // Play and Stop are inside the timed loop, so their cost is spread over the 180 frames.
    // Stopping each time lets the next iteration play the cut-scene afresh.
    handle->Play();
    World::StepFrames(kFrames, kStep);
    handle->Stop();
  }
  state.counters["units"] = kFrames;
  // Without this check, a timeline that failed to play would look like a very cheap one.
  if (s.events == 0) state.SkipWithError("no custom event was raised");
}
// UseRealTime appends "/real_time" to the benchmark name, which is why the names compared in main
// end with it.
BENCHMARK(BM_CutSceneFrames)->Repetitions(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return velmora_bench::RunAndReport(argc, argv,
                                     {{"cut-scene frame, 20 tracks", "BM_EmptyFrames/real_time",
                                       "BM_CutSceneFrames/real_time", "ns", nullptr}});
}
