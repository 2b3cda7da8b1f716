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
  EXPECT_FALSE(op->IsDone());
  Engine::World::Step(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 2);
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
  Engine::World::StepFrames(3, 0.1f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  op->SetAllowSceneActivation(true);
  Engine::World::Step(0.1f);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Dungeon");

  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "'Nowhere'"), 2u);
}

}  // namespace
