/*
 * Drives a resource pool through registration, loading, hand-out and release, with the real loader
 * replaced by one that only records. The fixture stores each requested path and its completion
 * callback side by side, so index i means the same load in both lists and a test ends that load by
 * calling Answer. The tests step the world after an answer before they expect waiting callbacks to
 * have run. The pool and the loader hook outlive a single test, so SetUp resets one and TearDown
 * restores the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/World.h"
#include "framework/pools/ResourcePool.h"

namespace {

using Engine::AnimationClip;
using Pool = Game::ResourcePool<AnimationClip>;

// No test creates one of these; the type only selects a second pool instantiation.
struct Unpathed : Engine::Object {
 private:
  void DestroyNow() override {}
};

class ResourcePoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Pool::ResetInstance();
    Game::detail::ResourcePoolLoader() = [this](const std::string& path, std::type_index,
                                                Game::ResManager::LoadCallback done) {
      paths.push_back(path);
      pending.push_back(std::move(done));
    };
  }
  // The installed loader captures this fixture, so it has to be replaced before the fixture is
  // destroyed.
  void TearDown() override { Game::detail::ResourcePoolLoader() = Game::detail::DefaultResourceLoader(); }
  // Uses at(), so an index for a load that was not requested throws instead of reading past the
  // end.
  void Answer(size_t i, Engine::Object* obj, const std::string& error = "") { pending.at(i)(obj, error); }

  std::vector<std::string> paths;
  std::vector<Game::ResManager::LoadCallback> pending;
};

TEST_F(ResourcePoolTest, RegisteredEntriesAreNeverEvictedEvenPastTheCapacity) {
  auto& pool = Pool::Instance();
  // No load is answered in this test, so Cached reports the registration itself and not a finished
  // load.
  for (int i = 0; i < 11; ++i) pool.Register("clip" + std::to_string(i));
  EXPECT_EQ(pool.Count(), 11);
  EXPECT_EQ(paths.front(), "anim/clip0.anim");
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(pool.Cached("clip" + std::to_string(i))) << i;

  pool.Unregister("clip4");
  // The count goes from 11 to 10 with clip4 and back to 11 with clip11.
  pool.Register("clip11");
  EXPECT_FALSE(pool.Cached("clip4"));
  EXPECT_TRUE(pool.Cached("clip11"));
  EXPECT_EQ(pool.Count(), 11);
  pool.Register("");  // nothing
  EXPECT_EQ(pool.Count(), 11);
}

TEST_F(ResourcePoolTest, CallbackComesWithThePrototypeAtOnceOrOnTheFrameAfterItArrives) {
  auto& pool = Pool::Instance();
  std::vector<std::string> seen;
  pool.Register("run", [&](AnimationClip* c) { seen.push_back("waited:" + (c ? c->Name() : "none")); });
  // A frame without an answer must not end the wait.
  Engine::World::Step(0.1f);
  EXPECT_TRUE(seen.empty());
  AnimationClip run("run", 1.0f, true);
  Answer(0, &run);
  Engine::World::Step(0.1f);
  EXPECT_EQ(seen, std::vector<std::string>{"waited:run"});

  int countSeen = -1;
  // The prototype is present now, so the callback runs inside Register. The start value -1 tells a
  // callback that did not run from one that saw a count of 1.
  pool.Register("run", [&](AnimationClip*) { countSeen = pool.RefCount("run"); });
  EXPECT_EQ(countSeen, 1);  // called before the count went up
  EXPECT_EQ(pool.RefCount("run"), 2);
  EXPECT_EQ(paths.size(), 1u);
}

TEST_F(ResourcePoolTest, PrototypeAndInstances) {
  auto& pool = Pool::Instance();
  pool.Register("slash");
  std::shared_ptr<AnimationClip> res;
  EXPECT_FALSE(pool.Get("slash", res, true));  // not loaded yet
  EXPECT_FALSE(pool.ContainsKey("slash"));
  AnimationClip proto("slash", 0.5f, false);
  Answer(0, &proto);
  EXPECT_TRUE(pool.ContainsKey("slash"));

  ASSERT_TRUE(pool.Get("slash", res, false));
  EXPECT_EQ(res.get(), &proto);
  pool.Release(res);  // the prototype is never parked
  std::shared_ptr<AnimationClip> a, b;
  ASSERT_TRUE(pool.Get("slash", a, true));
  // Had Release parked the prototype, this request for an instance could have been given it.
  EXPECT_NE(a.get(), &proto);
  EXPECT_EQ(a->Name(), "slash");
  EXPECT_FLOAT_EQ(a->length, 0.5f);
  pool.Release(a);
  ASSERT_TRUE(pool.Get("slash", b, true));
  // The released copy is handed out again instead of a new one being made; a still holds it, so
  // the address cannot belong to another object.
  EXPECT_EQ(b, a);
  EXPECT_FALSE(pool.Get("unknown", res, false));
  EXPECT_EQ(res, nullptr);
}

TEST_F(ResourcePoolTest, FailedLoadEndsItsWaitsWithNoneAndIsNotRetried) {
  auto& pool = Pool::Instance();
  int nones = 0;
  pool.Register("broken", [&](AnimationClip* c) { nones += c == nullptr; });
  pool.Register("broken", [&](AnimationClip* c) { nones += c == nullptr; });
  // Both registrations wait on the single load at index 0, so one failure answers both.
  Answer(0, nullptr, "bundle missing");
  Engine::World::Step(0.1f);
  EXPECT_EQ(nones, 2);
  EXPECT_FALSE(pool.ContainsKey("broken"));
  pool.Register("broken");
  // The failure is remembered: the third registration still raises the reference count but
  // requests no path.
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_EQ(pool.RefCount("broken"), 3);

  // A type the naming rules have no path for is never loaded.
  auto& other = Game::ResourcePool<Unpathed>::Instance();
  bool called = false;
  other.Register("x", [&](Unpathed* u) { called = u == nullptr; });
  // The one recorded path is still the broken clip's, and the callback got null before Register
  // returned.
  EXPECT_EQ(paths.size(), 1u);
  EXPECT_TRUE(called);
}

}  // namespace
