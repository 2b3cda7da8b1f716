// The frame-loop guarantees the battle playback builds on: one clock value per frame,
// scaled waits that end on the first frame at or past their end, one frame per
// end-of-frame hop, routines that end with their component, and clones that deep-copy
// serialised records without run-time state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using Engine::Routine;
using Engine::Time;
using Engine::World;

struct Probe : Engine::MonoBehaviour {
  std::vector<float> seen;
  void Update() override { seen.push_back(Time::TimeSinceStartup()); }
  void LateUpdate() override { seen.push_back(Time::TimeSinceStartup()); }
};

class FramePhasesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Console::Clear();
    probe = Engine::GameObject::Create("Probe")->AddComponent<Probe>();
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    World::Reset();
  }
  Probe* probe = nullptr;
};

Routine EndOfFrameClock(std::vector<float>* out) {
  for (;;) {
    co_await Engine::WaitForEndOfFrame{};
    out->push_back(Time::TimeSinceStartup());
  }
}

TEST_F(FramePhasesTest, TimeIsOneValuePerFrameInEveryPhase) {
  Engine::StartCoroutine(probe, EndOfFrameClock(&probe->seen));
  World::StepFrames(3, 0.25f);
  const std::vector<float> expected = {0.25f, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.75f, 0.75f, 0.75f};
  EXPECT_EQ(probe->seen, expected);
}

Routine WaitScaled(float seconds, int* resumedFrame, float* resumedAt) {
  co_await Engine::WaitForSeconds{seconds};
  *resumedFrame = Time::FrameCount();
  *resumedAt = Time::TimeSinceStartup();
}

TEST_F(FramePhasesTest, ScaledWaitResumesOnTheFirstFrameAtOrPastItsEnd) {
  struct Case {
    float scale, seconds;
    int frame;  // frames after the start
  };
  // dt 0.25 s: exact in binary, so "at" and "past" are both reachable.
  const Case cases[] = {{1, 0.5f, 2}, {1, 0.6f, 3}, {0.5f, 0.25f, 2}, {1, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    World::Reset();
    Time::SetTimeScale(c.scale);
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Probe>();
    World::Step(0.25f);
    const int start = Time::FrameCount();
    const float startTime = Time::TimeSinceStartup();
    int frame = -1;
    float at = -1;
    Engine::StartCoroutine(owner, WaitScaled(c.seconds, &frame, &at));
    World::StepFrames(4, 0.25f);
    EXPECT_EQ(frame - start, c.frame);
    EXPECT_GE(at + 1e-6f, startTime + c.seconds);
  }
}

// Each hop waits for the end of the frame from inside the end-of-frame pass.
Routine Hops(int hops, std::vector<int>* frames) {
  co_await Engine::WaitForEndOfFrame{};
  for (int i = 0; i < hops; ++i) {
    frames->push_back(Time::FrameCount());
    co_await Engine::WaitForEndOfFrame{};
  }
}

Routine StartFromEndOfFrame(Engine::Component* owner, std::vector<int>* frames) {
  co_await Engine::WaitForEndOfFrame{};
  frames->push_back(-Time::FrameCount());
  Engine::StartCoroutine(owner, Hops(1, frames));  // started inside the pass: next frame
}

TEST_F(FramePhasesTest, EndOfFrameWaitsMadeDuringThePassResumeNextFrame) {
  std::vector<int> frames;
  World::Step(0.25f);
  Engine::StartCoroutine(probe, Hops(3, &frames));
  World::StepFrames(4, 0.25f);
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4}));

  frames.clear();
  Engine::StartCoroutine(probe, StartFromEndOfFrame(probe, &frames));
  World::StepFrames(2, 0.25f);
  EXPECT_EQ(frames, (std::vector<int>{-6, 7}));
}

Routine Forever(int* ticks) {
  for (;;) {
    co_await Engine::NextFrame{};
    ++*ticks;
  }
}

TEST_F(FramePhasesTest, RoutinesEndWithTheirComponent) {
  int ticks = 0;
  Engine::StartCoroutine(probe, Forever(&ticks));
  World::StepFrames(2, 0.25f);
  EXPECT_EQ(ticks, 2);
  Engine::Object::Destroy(probe);
  World::StepFrames(3, 0.25f);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
}

// A serialised record as a feature list holds it, beside run-time state that a copy
// must start without.
struct Record {
  std::string key;
  std::vector<float> values;
};

class Carrier : public Engine::MonoBehaviour {
 public:
  Carrier() = default;
  // Serialised fields only: the run-time ones start afresh in a copy.
  Carrier(const Carrier& o) : Engine::MonoBehaviour(o), records(o.records), part(o.part) {}
  std::vector<Record> records;
  Engine::Ref<Engine::GameObject> part;
  // Run time.
  int plays = 0;
  Engine::Action<int> onHit;
  void RemapReferences(const Engine::RefRemap& map) override { part = map.Remap(part); }
};

TEST_F(FramePhasesTest, ClonesDeepCopyRecordsRemapTheTreeAndCarryNoRunTimeState) {
  Engine::GameObject* root = Engine::GameObject::Create("Flyer");
  Engine::GameObject* tip = Engine::GameObject::Create("Tip");
  tip->transform()->SetParent(root->transform());
  auto* c = root->AddComponent<Carrier>();
  c->records = {{"a", {1, 2}}, {"b", {3}}};
  c->part = tip;
  c->plays = 4;
  int hits = 0;
  c->onHit.Add([&hits](int) { ++hits; });
  int ticks = 0;
  Engine::StartCoroutine(c, Forever(&ticks));

  auto* copy = Engine::Instantiate(root)->GetComponent<Carrier>();
  ASSERT_NE(copy, nullptr);
  copy->records[0].values.push_back(9);
  copy->records[1].key = "changed";
  EXPECT_EQ(c->records[0].values, (std::vector<float>{1, 2}));
  EXPECT_EQ(c->records[1].key, "b");
  EXPECT_EQ(copy->part.Get(), copy->transform()->Find("Tip")->gameObject());
  EXPECT_EQ(copy->plays, 0);
  copy->onHit.Invoke(1);
  EXPECT_EQ(hits, 0);
  World::Step(0.25f);
  EXPECT_EQ(ticks, 1);  // the original's routine only
  Engine::Object::Destroy(root);
  World::StepFrames(2, 0.25f);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
}

}  // namespace
