/*
 * Checks at which point of a frame coroutines resume and what ends them. The routines report
 * through a shared log or through counters and flags passed by pointer, while the test advances
 * time by hand with World::Step, so the frame and the order of each entry can be compared exactly.
 * The fixture resets world, console and log and adds a fresh owner component, on which the tests
 * start their routines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/support/StepUntil.h"

namespace {

using Engine::Routine;
using Engine::World;

// The static outlives a single test, so SetUp has to clear it.
std::vector<std::string>& Log() {
  static std::vector<std::string> l;
  return l;
}
// The frame count goes in front, so one comparison covers both the frame and the order within it.
void Note(const std::string& s) { Log().push_back(std::to_string(Engine::Time::FrameCount()) + ":" + s); }

struct Owner : Engine::MonoBehaviour {
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Console::Clear();
    // With frames of 0.05 s, two frames add up to one fixed step.
    Engine::Time::SetFixedDeltaTime(0.1f);
    Log().clear();
    owner = Engine::GameObject::Create("Owner")->AddComponent<Owner>();
  }
  void TearDown() override { World::Reset(); }
  Owner* owner = nullptr;
};

// An IsDone() method is all a type needs here to be awaited, either directly or through a
// shared_ptr.
struct Handle {
  bool done = false;
  bool IsDone() const { return done; }
};

Routine Inner() {
  Note("inner-begin");
  co_await Engine::NextFrame{};
  Note("inner-end");
}

// The coroutine frame stores only the two pointers, so the handle and the flag must outlive the
// routine.
Routine AllWaits(Handle* h, bool* flag) {
  Note("begin");
  co_await Engine::NextFrame{};
  Note("next-frame");
  co_await Engine::WaitForEndOfFrame{};
  Note("end-of-frame");
  co_await Engine::WaitForFixedUpdate{};
  Note("fixed");
  co_await Engine::WaitForSeconds{0.25f};
  Note("seconds");
  co_await Engine::WaitUntil{[flag] { return *flag; }};
  Note("until");
  co_await Engine::WaitWhile{[flag] { return *flag; }};
  Note("while");
  co_await *h;
  Note("handle");
  co_await Inner();
  Note("after-inner");
}

TEST_F(RoutineTest, EachWaitKindResumesWhereTheFrameLoopSaysSo) {
  Handle h;
  bool flag = false;
  Engine::Coroutine c = Engine::StartCoroutine(owner, AllWaits(&h, &flag));
  EXPECT_EQ(Log(), (std::vector<std::string>{"0:begin"}));  // runs at once to its first wait
  EXPECT_TRUE(c.IsRunning());
  Log().clear();

  World::Step(0.05f);  // frame 1: no fixed step
  EXPECT_EQ(Log(), (std::vector<std::string>{"1:update", "1:next-frame", "1:late", "1:end-of-frame"}));
  Log().clear();
  World::Step(0.05f);  // frame 2: one fixed step, before the updates
  EXPECT_EQ(Log().front(), "2:fixed");
  Log().clear();
  // The wait began in frame 2. Frames 3 to 6 add up to 0.20 s, short of 0.25 s, and frame 7
  // completes it.
  World::StepFrames(4, 0.05f);  // 0.2 s: not yet
  for (const auto& l : Log()) EXPECT_EQ(l.find("seconds"), std::string::npos) << l;
  World::Step(0.05f);  // 0.25 s
  EXPECT_NE(std::find(Log().begin(), Log().end(), "7:seconds"), Log().end());
  // Frames 8 and 9 pass with the flag still false, so the wait has to hold until frame 10.
  World::StepFrames(2, 0.05f);
  flag = true;
  World::Step(0.05f);
  EXPECT_NE(std::find(Log().begin(), Log().end(), "10:until"), Log().end());
  flag = false;
  World::Step(0.05f);
  EXPECT_NE(std::find(Log().begin(), Log().end(), "11:while"), Log().end());
  // Frame 12 passes with the handle not done. Frame 13 then resumes the routine, which enters
  // Inner at once, and in frame 14 the outer routine goes on in the same frame in which Inner
  // ends.
  World::Step(0.05f);
  h.done = true;
  Log().clear();
  World::Step(0.05f);
  World::Step(0.05f);
  EXPECT_EQ(Log(), (std::vector<std::string>{"13:update", "13:handle", "13:inner-begin", "13:late",
                                             "14:update", "14:inner-end", "14:after-inner", "14:late"}));
  EXPECT_FALSE(c.IsRunning());
}

Routine Forever(int* n) {
  for (;;) {
    ++*n;
    co_await Engine::NextFrame{};
  }
}

// Lives as a local in a coroutine frame, so its destructor shows that the frame was freed even
// though the routine did not run to its end.
struct Tracked {
  bool* destroyed;
  ~Tracked() { *destroyed = true; }
};

Routine HoldsLocal(bool* destroyed) {
  Tracked t{destroyed};
  // Far longer than the test steps, so only ending the routine from outside can free t.
  co_await Engine::WaitForSeconds{100};
}

TEST_F(RoutineTest, StopDeactivateAndDestroyEndTheRoutineAndFreeItsLocals) {
  int n = 0;
  Engine::Coroutine c = Engine::StartCoroutine(owner, Forever(&n));
  World::Step(0.01f);
  // One count comes from the run inside StartCoroutine, the second from the step.
  EXPECT_EQ(n, 2);
  Engine::StopCoroutine(c);
  World::Step(0.01f);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(c.IsRunning());

  bool freed = false;
  Engine::StartCoroutine(owner, HoldsLocal(&freed));
  owner->gameObject()->SetActive(false);
  EXPECT_TRUE(freed);
  EXPECT_FALSE(Engine::StartCoroutine(owner, Forever(&n)));  // refused on an inactive object
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "inactive"), 1u);

  // The object must be active again, or the next start would be refused as well.
  owner->gameObject()->SetActive(true);
  freed = false;
  Engine::StartCoroutine(owner, HoldsLocal(&freed));
  // Destroys the component alone, not its object, and that is enough to end the routine.
  Engine::Object::DestroyImmediate(owner);
  EXPECT_TRUE(freed);
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
}

Routine Throws() {
  co_await Engine::NextFrame{};
  throw std::runtime_error("routine boom");
}
// Nothing here catches, so the exception thrown in the nested routine leaves the co_await and
// skips the assignment. It must show up in the console once, not once per nesting level.
Routine Outer(bool* after) {
  co_await Throws();
  *after = true;
}

TEST_F(RoutineTest, ExceptionInANestedRoutineEndsTheWholeRoutineAndIsLogged) {
  bool after = false;
  Engine::Coroutine c = Engine::StartCoroutine(owner, Outer(&after));
  World::Step(0.01f);
  World::Step(0.01f);
  EXPECT_FALSE(after);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "routine boom"), 1u);
}

// Taking the shared_ptr by value puts a copy into the coroutine frame, which keeps the handle
// alive while the routine waits on it.
Routine AwaitsShared(std::shared_ptr<Handle> h, bool* after) {
  co_await h;
  *after = true;
}

TEST_F(RoutineTest, AwaitingANullHandleEndsTheRoutineWithAnErrorInsteadOfCrashing) {
  bool after = false;
  Engine::Coroutine c = Engine::StartCoroutine(owner, AwaitsShared(nullptr, &after));
  World::Step(0.01f);
  EXPECT_FALSE(after);
  EXPECT_FALSE(c.IsRunning());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "a routine awaited a null handle"), 1u);

  auto h = std::make_shared<Handle>();  // a live one still waits for its end
  c = Engine::StartCoroutine(owner, AwaitsShared(h, &after));
  World::Step(0.01f);
  EXPECT_FALSE(after);
  h->done = true;
  World::Step(0.01f);
  EXPECT_TRUE(after);
}

// The caller's variable is assigned only after StartCoroutine returns, and the first part runs
// before that. The stop therefore has to come after the first wait, when self refers to this
// routine.
Routine StopsItself(Engine::Coroutine* self, int* n) {
  ++*n;
  co_await Engine::NextFrame{};
  ++*n;
  Engine::StopCoroutine(*self);
  co_await Engine::NextFrame{};
  ++*n;
}

Routine Starter(Owner* o, int* n) {
  // Starting another routine from inside a routine must not disturb this one.
  for (int i = 0; i < 20; ++i) Engine::StartCoroutine(o, Forever(n));
  co_await Engine::NextFrame{};
  ++*n;
}

TEST_F(RoutineTest, RoutinesThatStopThemselvesOrStartOthers) {
  int n = 0;
  Engine::Coroutine self;
  self = Engine::StartCoroutine(owner, StopsItself(&self, &n));
  World::StepFrames(3, 0.01f);
  EXPECT_EQ(n, 2);

  int m = 0;
  Engine::StartCoroutine(owner, Starter(owner, &m));
  // Each of the 20 routines counts once as it starts; Starter itself is still at its wait.
  EXPECT_EQ(m, 20);
  World::Step(0.01f);
  // The step adds 20 more counts and one from Starter: 20 + 20 + 1 = 41.
  EXPECT_EQ(m, 41);
  Engine::StopAllCoroutines(owner);
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
}

// Control returns into this routine after the destroy call, so its frame has to stay valid until
// the next wait and be freed after that.
Routine DestroysItsOwner(Owner* o, bool* freed) {
  Tracked t{freed};
  Engine::Object::DestroyImmediate(o->gameObject());
  co_await Engine::NextFrame{};
  ADD_FAILURE() << "resumed after its owner was destroyed";
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerEndsAtItsNextWait) {
  bool freed = false;
  // The owner is destroyed inside this call, since a routine runs up to its first wait as it
  // starts.
  Engine::StartCoroutine(owner, DestroysItsOwner(owner, &freed));
  World::StepFrames(2, 0.01f);
  EXPECT_TRUE(freed);
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
}

Routine RealTime(double* doneAt) {
  co_await Engine::WaitForSecondsRealtime{0.02f};
  *doneAt = Engine::Time::RealtimeSinceStartup();
}

// However the frames fall in real time, the routine goes on once 0.02 s of real time
// have passed, and not before, with no game time passing at all.
TEST_F(RoutineTest, RealTimeWaitIgnoresTheTimeScale) {
  Engine::Time::SetTimeScale(0);
  // Negative means not finished yet, which is what the StepUntil condition tests.
  double doneAt = -1;
  const double start = Engine::Time::RealtimeSinceStartup();
  Engine::StartCoroutine(owner, RealTime(&doneAt));
  ASSERT_TRUE(TestSupport::StepUntil([&] { return doneAt >= 0; }, 0.01f));
  // The start time is taken before the routine starts, so the difference covers the whole wait.
  // The bound sits a little under 0.02 because 0.02f is slightly less than that as a double.
  EXPECT_GE(doneAt - start, 0.0199);
}

}  // namespace
