/*
 * Covers loading and unloading scenes through SceneManager: single and additive loads, held and
 * delayed ones, failures, and what outlives them. The fixture registers two sources that each
 * create one named root object, so a test can tell by looking up that object whether a scene's
 * content is there. Load and unload calls only queue work, so a World::Step has to follow before
 * the result can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace {

using Engine::GameObject;
using Engine::LoadSceneMode;
using Engine::SceneManager;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    for (const char* name : {"Town", "Dungeon"}) {
      // The lambda copies only the pointer, which is enough because string literals live as long
      // as the program. The object is created without naming a scene, yet it has to end up in the
      // one being loaded. Returning true reports success.
      SceneManager::RegisterSceneSource(name, [name](Engine::Scene&, std::string&) {
        GameObject::Create(std::string(name) + "Root");
        return true;
      });
    }
  }
  void TearDown() override { Engine::World::Reset(); }
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsSurvivors) {
  GameObject* keep = GameObject::Create("Keep");
  GameObject* child = GameObject::Create("KeepChild");
  child->transform()->SetParent(keep->transform());
  GameObject* gone = GameObject::Create("Gone");
  Engine::Object::DontDestroyOnLoad(keep);
  Engine::Object::DontDestroyOnLoad(child);  // not a root: refused with a warning
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Warning, "DontDestroyOnLoad"), 1u);
  EXPECT_TRUE(child->SurvivesSceneLoads());  // it goes along with its root anyway

  // A Ref turns false once its object is destroyed, which the raw pointers could not show.
  Engine::Ref<GameObject> goneRef(gone), keepRef(keep), childRef(child);
  int loaded = 0;
  SceneManager::SceneLoaded().Add([&](Engine::Scene* s, LoadSceneMode m) {
    ++loaded;
    EXPECT_EQ(s->Name(), "Town");
    EXPECT_EQ(m, LoadSceneMode::Single);
  });
  ASSERT_TRUE(SceneManager::LoadScene("Town"));
  EXPECT_TRUE(goneRef);  // loads complete at the end of the frame
  Engine::World::Step(0.1f);
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(goneRef);
  EXPECT_TRUE(keepRef);
  EXPECT_TRUE(childRef);
  // The surviving objects do not add to the count: only Town is left.
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Town");
  ASSERT_NE(GameObject::Find("TownRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("TownRoot")->GetScene(), SceneManager::GetActiveScene());
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRemovesOnlyItsObjects) {
  SceneManager::LoadScene("Town");
  Engine::World::Step(0.1f);
  auto op = SceneManager::LoadSceneAsync("Dungeon", LoadSceneMode::Additive);
  ASSERT_NE(op, nullptr);
  // Even with no extra frames set, the operation is not done before a step has run.
  EXPECT_FALSE(op->IsDone());
  Engine::World::Step(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  // An additive load leaves the active scene alone, while the new root belongs to the scene it was
  // loaded for.
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Town");
  ASSERT_NE(GameObject::Find("DungeonRoot"), nullptr);
  EXPECT_EQ(GameObject::Find("DungeonRoot")->GetScene()->Name(), "Dungeon");

  auto un = SceneManager::UnloadSceneAsync("Dungeon");
  Engine::World::StepFrames(2, 0.1f);
  EXPECT_TRUE(un->IsDone());
  EXPECT_EQ(GameObject::Find("DungeonRoot"), nullptr);
  EXPECT_NE(GameObject::Find("TownRoot"), nullptr);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneTest, HeldActivationAndUnknownScenes) {
  auto op = SceneManager::LoadSceneAsync("Dungeon");
  op->SetAllowSceneActivation(false);
  // Without the hold, the first of these three frames would have finished the load.
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_FALSE(op->IsDone());
  // A held load stops at 0.9; the rest is left for the activation.
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  op->SetAllowSceneActivation(true);
  Engine::World::Step(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Dungeon");

  // A name with no registered source is refused at the call itself, with false from one function
  // and null from the other. Each refusal logs one error, hence the count of 2.
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "'Nowhere'"), 2u);
}

}  // namespace

namespace {

// Asynchronous loads by name: the frames a test sets, failures, and exact unloads.
TEST_F(SceneTest, AsyncLoadsFinishAfterTheFramesSetForTheirName) {
  // Town has no frame count set and finishes in the first step, while Dungeon needs three. Both
  // are queued in the same frame, so the order of the events follows the order of completion.
  SceneManager::SetAsyncLoadFrames("Dungeon", 3);
  auto town = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
  auto dungeon = SceneManager::LoadSceneAsync("Dungeon", LoadSceneMode::Additive);
  std::vector<std::string> order;
  SceneManager::SceneLoaded().Add([&](Engine::Scene* s, LoadSceneMode) { order.push_back(s->Name()); });
  Engine::World::Step(0.1f);
  EXPECT_TRUE(town->IsDone());
  EXPECT_FALSE(dungeon->IsDone());
  Engine::World::Step(0.1f);
  EXPECT_FALSE(dungeon->IsDone());
  Engine::World::Step(0.1f);
  EXPECT_TRUE(dungeon->IsDone());
  EXPECT_EQ(order, (std::vector<std::string>{"Town", "Dungeon"}));
}

TEST_F(SceneTest, AFailingAsyncLoadMakesNoSceneAndRaisesNoEvent) {
  // The source registered for Town would succeed, so the failure comes from this setting alone.
  SceneManager::SetAsyncLoadFailure("Town", "disk on fire");
  int loaded = 0;
  SceneManager::SceneLoaded().Add([&](Engine::Scene*, LoadSceneMode) { ++loaded; });
  auto op = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
  Engine::World::Step(0.1f);
  ASSERT_TRUE(op->IsDone());
  // A failed load also counts as done, so IsDone() alone does not mean success; the error text
  // tells the two apart.
  EXPECT_EQ(op->Error(), "disk on fire");
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(SceneManager::GetSceneByName("Town"), nullptr);

  SceneManager::SetAsyncLoadFailure("Town", "");  // cleared: loads again
  op = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
  Engine::World::Step(0.1f);
  EXPECT_EQ(op->Error(), "");
  EXPECT_EQ(loaded, 1);
}

TEST_F(SceneTest, UnloadByPointerTakesThatSceneAndItsRecordStaysReadable) {
  SceneManager::LoadScene("Town", LoadSceneMode::Additive);
  SceneManager::LoadScene("Town", LoadSceneMode::Additive);
  Engine::World::Step(0.1f);
  // Two additive loads give three scenes, because the one present after the reset stays at index
  // 0.
  ASSERT_EQ(SceneManager::SceneCount(), 3);
  Engine::Scene* first = SceneManager::GetSceneAt(1);
  Engine::Scene* second = SceneManager::GetSceneAt(2);
  ASSERT_EQ(second->Name(), "Town");
  // Both loaded scenes are called Town, so only the handle can tell which one was unloaded.
  const int handle = second->Handle();
  std::vector<int> unloaded;
  SceneManager::SceneUnloaded().Add([&](Engine::Scene* s) { unloaded.push_back(s->Handle()); });

  ASSERT_NE(SceneManager::UnloadSceneAsync(second), nullptr);
  Engine::World::Step(0.1f);
  EXPECT_EQ(unloaded, std::vector<int>{handle});
  EXPECT_TRUE(first->IsLoaded());
  // The other Town keeps its root, so the unload went by pointer and not by name.
  EXPECT_EQ(first->RootCount(), 1);
  // The record outlives the unload: not loaded, no roots, same handle.
  EXPECT_FALSE(second->IsLoaded());
  EXPECT_EQ(second->RootCount(), 0);
  EXPECT_EQ(second->Handle(), handle);
  // Unloading a scene that is no longer loaded yields no operation.
  EXPECT_EQ(SceneManager::UnloadSceneAsync(second), nullptr);
}

}  // namespace

namespace {

TEST_F(SceneTest, ALoadSceneWhoseSourceRefusesItKeepsTheReasonForItsName) {
  bool refuse = true;
  // Captures refuse by reference, so one registered source can fail first and succeed later. The
  // variable has to outlive the steps that run the source.
  SceneManager::RegisterSceneSource("Broken", [&refuse](Engine::Scene&, std::string& error) {
    if (refuse) error = "unknown component type 'X' on 'Root'";
    return !refuse;
  });
  // True means only that the load was queued; the source runs during the step and can still refuse
  // it.
  ASSERT_TRUE(SceneManager::LoadScene("Broken"));
  EXPECT_EQ(SceneManager::LastLoadError("Broken"), "") << "not run yet";
  Engine::World::Step(0.01f);
  EXPECT_EQ(SceneManager::LastLoadError("Broken"), "unknown component type 'X' on 'Root'");
  refuse = false;
  ASSERT_TRUE(SceneManager::LoadScene("Broken"));
  // The old reason is dropped when the new load is queued, before the source has run again.
  EXPECT_EQ(SceneManager::LastLoadError("Broken"), "") << "a new load forgets the old failure";
  Engine::World::Step(0.01f);
  EXPECT_EQ(SceneManager::LastLoadError("Broken"), "");
}

}  // namespace
