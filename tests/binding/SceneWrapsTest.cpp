// Scene switching and the scene table as the scripts reach them.
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "shell/scene/SceneManager.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

// Drives the scene manager and its scene table from Lua, then checks the outcome in Lua or on the
// native object. Each test first calls MakeManager, which creates the component that scripts reach
// through Singleton() and gives it a table with one scene, Town. The level events are static, so
// teardown has to empty them between tests.
class SceneWrapsTest : public Lua::Testing::LuaBindingTest {
 protected:
  void TearDown() override {
    // The last test leaves Lua functions in these events. They are dropped before the base
    // teardown, so that none outlives the Lua state it came from.
    Game::SceneManager::OnLevelLoaded = nullptr;
    Game::SceneManager::OnLevelUnloaded = nullptr;
    Lua::Testing::LuaBindingTest::TearDown();
  }
  Game::SceneManager* MakeManager() {
    auto* m = Engine::GameObject::Create("SceneManager")->AddComponent<Game::SceneManager>();
    m->sceneResMap = std::make_shared<Game::SceneResMap>();
    // The order is main scene, important scenes, unimportant scenes, editor scene.
    m->sceneResMap->data["Town"] = {"Town", {"TownHall"}, {"TownPark", "TownDocks"}, "town.editor"};
    return m;
  }
};

TEST_F(SceneWrapsTest, TheSceneTableAndItsEntries) {
  MakeManager();
  Run("sm = Game.SceneManager.Singleton(); d = sm:GetSceneResData('Town')");
  EXPECT_EQ(Eval<std::string>("d.main"), "Town");
  EXPECT_EQ(Eval<std::string>("table.concat(d.unimportant, ',')"), "TownPark,TownDocks");
  EXPECT_EQ(Eval<std::string>("d.important[1] .. ' ' .. d.editor"), "TownHall town.editor");
  EXPECT_TRUE(Eval<bool>("sm:GetSceneResData('Moon') == nil"));
  Run("e = Game.SceneResMap.Data.New(); e.main = 'Cave'; e.important = {'CaveLake'}");
  // One important entry and no unimportant ones give "Cave" .. 1 .. 0. The untouched list is empty
  // rather than nil, otherwise # would raise.
  EXPECT_EQ(Eval<std::string>("e.main .. #e.important .. #e.unimportant"), "Cave10");
  EXPECT_TRUE(Eval<bool>("Game.SceneResMap.New():GetData('Town') == nil"));
  // The count includes self, so a method call with empty parentheses reports one argument.
  EXPECT_THAT(Error("Game.SceneResMap.New():GetData()"),
              HasSubstr("no overload for method takes '1' arguments"));
}

TEST_F(SceneWrapsTest, LoadSceneTakesAPlainFunctionAndTheSettingsReadBack) {
  Game::SceneManager* m = MakeManager();
  Run("sm = Game.SceneManager.Singleton(); sm:LoadScene('Moon', function(e) answer = e end)");
  // No frame is stepped in between: for an unknown scene the callback has already run with the
  // error text when LoadScene returns.
  EXPECT_EQ(Eval<std::string>("answer"), "scene not exist!Moon");
  Run("sm.DefaultLevelCacheTime = 30; sm.DefaultCacheCountType = 2");
  EXPECT_EQ(m->DefaultLevelCacheTime, 30);
  EXPECT_EQ(m->DefaultCacheCountType, 2);
  EXPECT_TRUE(Eval<bool>("sm.CurrentScene == nil and Game.SceneManager.MainCamera == nil"));
  EXPECT_TRUE(Eval<bool>("Game.ComponentSingleton_Game_SceneManager.IsExisted"));
  EXPECT_THAT(Error("sm.CurrentScene = 1"), HasSubstr("CurrentScene"));
}

TEST_F(SceneWrapsTest, LevelEventsAndTagHelpers) {
  MakeManager();
  Engine::SceneManager::RegisterSceneSource("Yard", [](Engine::Scene& scene, std::string&) {
    auto* tree = Engine::GameObject::Create("Tree", &scene);
    tree->SetTag("Tree");
    return true;
  });
  Run("Game.SceneManager.OnLevelLoaded = function(s) loaded = s end\n"
      "Game.SceneManager.OnLevelUnloaded = function(s) unloaded = true end");
  Engine::SceneManager::LoadScene("Yard", Engine::LoadSceneMode::Additive);
  // The load event is checked after one step, the unload event below after two.
  Engine::World::Step(0.02f);
  EXPECT_TRUE(Eval<bool>("loaded ~= nil"));
  EXPECT_EQ(Eval<std::string>("Game.SceneManager.FindGameObjectWithTag('Tree').name"), "Tree");
  // The tree was created without a renderer, so this only shows that the call accepts the scene
  // received by the event.
  Run("Game.SceneManager.SetLevelTagRendererEnabled(loaded, 'Tree', false)");
  Engine::SceneManager::UnloadSceneAsync(Engine::SceneManager::GetSceneByName("Yard"));
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_TRUE(Eval<bool>("unloaded"));
  EXPECT_TRUE(Eval<bool>("Game.SceneManager.FindGameObjectWithTag('Tree') == nil"));
}

}  // namespace
