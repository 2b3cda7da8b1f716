/*
 * Drives TargetArrow through its life with a fake effect loader and a small walkable strip, one
 * tick of 0.1 s at a time. BeginShow starts the trail, which gets an arrow template from the pool,
 * computes a path to the target and lays arrows along it; later ticks remove passed arrows or
 * rebuild the trail, and Stop clears it. The fixture decides how a load ends: effect 77 succeeds
 * unless failLoad is set, and other ids fail. Tests tell the outcomes apart by the arrow list, the
 * console errors and the pool's reference counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "shell/world/TargetArrow.h"

using Engine::GameObject;
using Engine::Vector3;
using Game::GameObjectPool;
using Game::TargetArrow;

namespace {

constexpr float kTick = 0.1f;  // the arrow looks again every 0.1 s

class TargetArrowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Velmora::Scheduler::Start();
    arrowTemplate = GameObject::Create("arrow");
    arrowTemplate->SetActive(false);
    // The loader is shared state and this lambda holds the fixture's address, so TearDown has to
    // put the default back; otherwise a later load would run on a destroyed fixture.
    GameObjectPool::Loader() = [this](const Velmora::AssetID& id, const GameObjectPool::LoadDone& done) {
      ++loads;
      if (failLoad)
        done(nullptr, "no such effect");
      else
        done(id.AssetName() == "77" ? arrowTemplate : nullptr, id.AssetName() == "77" ? "" : "not found");
    };
    GameObject* poolObject = GameObject::Create("GameObjectPool");
    poolObject->SetActive(false);
    pool = poolObject->AddComponent<GameObjectPool>();
    poolObject->SetActive(true);
    GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
    // A 20 x 10 walkable strip from the origin.
    Engine::NavMesh::SetGrid(Engine::NavGrid({0, 0, 0}, 1, 20, 10));
    mover = GameObject::Create("mover")->transform();
    mover->SetPosition({0.5f, 0, 5});
  }
  void TearDown() override { GameObjectPool::Loader() = GameObjectPool::DefaultLoader(); }

  // The object stays inactive until the fields are set and the component is disabled, so nothing
  // starts with default values. The component is still disabled on return; BeginShow gets it
  // going.
  TargetArrow* Make(float spacing = 2, float reset = 3) {
    GameObject* go = GameObject::Create("trail");
    go->SetActive(false);
    auto* a = go->AddComponent<TargetArrow>();
    a->arrowEffId = 77;
    a->arrowDis = spacing;
    a->resetDis = reset;
    a->SetEnabled(false);
    go->SetActive(true);
    return a;
  }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) Engine::World::Step(kTick);
  }

  GameObject* arrowTemplate = nullptr;
  GameObjectPool* pool = nullptr;
  Engine::Transform* mover = nullptr;
  int loads = 0;
  bool failLoad = false;
};

}  // namespace

TEST_F(TargetArrowTest, TrailIsLaidAlongThePathAndConsumedAsTheMoverPasses) {
  TargetArrow* trail = Make(2, 3);
  trail->BeginShow(mover, {9.5f, 0, 5});
  Ticks(3);
  ASSERT_TRUE(trail->ArrowResReady());
  ASSERT_TRUE(trail->PathGenerated());
  // A reference to the live list, so the later checks see arrows leave and come back without
  // asking again.
  const auto& arrows = trail->Arrows();
  ASSERT_EQ(arrows.size(), 4u);  // 9 units at 2 apart: 4.5 rounds half to even, to 4
  for (size_t i = 0; i < arrows.size(); ++i) {
    GameObject* a = arrows[i].Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Name(), std::to_string(i));
    EXPECT_EQ(a->transform()->Parent(), trail->transform());
    EXPECT_NEAR(a->transform()->Position().x, 0.5f + 2.0f * static_cast<float>(i), 1e-4);
    EXPECT_NEAR(a->transform()->Forward().x, 1, 1e-4);
  }

  mover->SetPosition({2.7f, 0, 5});  // past arrows 0 and 1 (at 0.5 and 2.5)
  Ticks(1);
  // The arrows left keep their names, so the front one is "2" and not a renumbered "0".
  ASSERT_EQ(arrows.size(), 2u);
  EXPECT_EQ(arrows.front()->Name(), "2");

  mover->SetPosition({4.5f, 0, 9});  // strayed more than 3 from arrow "2" at 4.5: rebuilt
  Ticks(1);
  // The mover is 9 - 5 = 4 away from the arrow, above the reset distance of 3. The new trail
  // counts from 0 again and starts at the mover, hence z = 9.
  ASSERT_FALSE(arrows.empty());
  EXPECT_EQ(arrows.front()->Name(), "0");
  EXPECT_NEAR(arrows.front()->transform()->Position().z, 9, 1e-4);

  trail->Stop();
  EXPECT_TRUE(trail->Arrows().empty());
  EXPECT_FALSE(trail->PathGenerated());
}

TEST_F(TargetArrowTest, ShortSegmentsLayNoArrowAndTheLeftoverCarriesOn) {
  TargetArrow* trail = Make(2, 3);
  trail->BeginShow(mover, {1.4f, 0, 5});  // 0.9 away: under half a spacing
  Ticks(3);
  // 0.9 / 2 = 0.45 rounds to 0 arrows. The path still counts as generated, and an empty list alone
  // must not cause a rebuild.
  EXPECT_TRUE(trail->PathGenerated());
  EXPECT_TRUE(trail->Arrows().empty());
  Ticks(2);
  EXPECT_TRUE(trail->Arrows().empty());  // close to the target: no rebuild
}

TEST_F(TargetArrowTest, FailedPathIsLoggedOnceEveryTick) {
  TargetArrow* trail = Make();
  trail->BeginShow(mover, {50, 0, 5});  // off the mesh
  Ticks(2);
  const size_t before =
      Engine::Console::Count(Engine::LogType::Error, "TargetArrow:reseetArrow ERROR,CalculatePath Failed");
  ASSERT_GE(before, 1u);
  // Count matches part of a message, so equal counts for the short and the full text prove that
  // each failure so far named these two positions.
  EXPECT_EQ(Engine::Console::Count(
                Engine::LogType::Error,
                "TargetArrow:reseetArrow ERROR,CalculatePath Failed,targetPos=(50.00, 0.00, 5.00),"
                "fromPos=(0.50, 0.00, 5.00)"),
            before);
  Ticks(4);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "CalculatePath Failed"), before + 4);
  trail->Stop();
  Ticks(4);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "CalculatePath Failed"), before + 4);
}

TEST_F(TargetArrowTest, FailedArrowPoolNeverMakesTheTrailReady) {
  failLoad = true;
  TargetArrow* trail = Make();
  trail->BeginShow(mover, {9.5f, 0, 5});
  Ticks(5);
  EXPECT_FALSE(trail->ArrowResReady());
  EXPECT_TRUE(trail->Arrows().empty());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "TargetArrow: arrow effect 77 failed: "), 1u);
  // Our reference to the failed pool is given back.
  const GameObjectPool::Pool* failed = pool->FindPool(Game::ResManager::EffectIdToAssetId(77));
  // Either the pool is already discarded or it is kept with no users; both mean the reference went
  // back.
  EXPECT_TRUE(failed == nullptr || failed->RefCount() == 0);

  failLoad = false;  // the next enable tries again
  trail->Stop();
  // 400 ticks of 0.1 s make 40 s. The failed pool has to be gone by then for the next BeginShow to
  // cause a new load.
  Ticks(400);  // the failed pool is discarded after its release time
  trail->BeginShow(mover, {9.5f, 0, 5});
  Ticks(3);
  EXPECT_TRUE(trail->ArrowResReady());
  EXPECT_FALSE(trail->Arrows().empty());
}

TEST_F(TargetArrowTest, ThePoolAnswersForTheEffectAskedForWhenTheFieldChangesMeanwhile) {
  // Enabled with effect 5 (no such effect), then given 77 before the pool answers: the
  // failure is the one of 5, and it is 5's pool that is given back.
  TargetArrow* trail = Make();
  trail->arrowEffId = 5;
  trail->BeginShow(mover, {9.5f, 0, 5});
  trail->arrowEffId = 77;
  Ticks(3);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "TargetArrow: arrow effect 5 failed: "), 1u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "arrow effect 77"), 0u);
  const GameObjectPool::Pool* failed = pool->FindPool(Game::ResManager::EffectIdToAssetId(5));
  EXPECT_TRUE(failed == nullptr || failed->RefCount() == 0);

  // A trail whose template loaded gives back the pool it registered when it goes.
  TargetArrow* other = Make();
  other->BeginShow(mover, {9.5f, 0, 5});
  Ticks(3);
  ASSERT_TRUE(other->ArrowResReady());
  // Changing the field before the destroy would expose a release that goes by arrowEffId: the
  // count of 77's pool would stay above 0.
  other->arrowEffId = 5;
  Engine::Object::DestroyImmediate(other->gameObject());
  const GameObjectPool::Pool* arrows = pool->FindPool(Game::ResManager::EffectIdToAssetId(77));
  ASSERT_NE(arrows, nullptr);
  EXPECT_EQ(arrows->RefCount(), 0);
}

TEST_F(TargetArrowTest, SpacingOfZeroOrLessIsRefusedWithAnError) {
  for (float spacing : {0.0f, -1.0f}) {
    // Drops the error of the pass before, so that the count of 1 holds for each spacing. The
    // message comes once in five ticks, not on every tick.
    Engine::Console::Clear();
    TargetArrow* trail = Make(spacing);
    trail->BeginShow(mover, {9.5f, 0, 5});
    Ticks(5);
    EXPECT_TRUE(trail->Arrows().empty());
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "TargetArrow: arrowDis must be above 0"), 1u)
        << spacing;
    Engine::Object::DestroyImmediate(trail->gameObject());
  }
}
