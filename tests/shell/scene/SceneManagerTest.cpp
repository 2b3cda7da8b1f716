/*
 * Drives scene switches on the simulated engine and checks which levels are open, active or pooled
 * afterwards. The fixture writes the static level hooks into one list, so the order of loads and
 * unloads is checked by comparing positions in it. Loads finish while frames are stepped, so a
 * test steps until its callback has answered and often a few frames more to catch late effects.
 * The light map tests build on the same fixture, but take levels straight from the pool and serve
 * textures from memory.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/render/Lightmaps.h"
#include "shell/scene/LightMapRestore.h"
#include "tests/shell/scene/LevelTestEnv.h"

namespace {

using Game::LevelPool;
using Game::SceneResMap;

// The key is the name passed to LoadScene; the first field is the main level, followed by the
// important and the unimportant levels. Key and main level can differ: "Plain" opens "Shared", and
// "Broken" names a main level that fails to open.
const std::map<std::string, SceneResMap::Data> kScenes = {
    {"Town", {"Town", {"TownHall", "TownGate"}, {"TownPark", "TownDocks", "TownFields"}, ""}},
    {"Cave", {"Cave", {"CaveLake"}, {"CaveDeep"}, ""}},
    {"Plain", {"Shared", {}, {}, ""}},
    {"Broken", {"Nowhere", {}, {}, ""}},
};

// A scene is read one way, through its getters: callers cannot reach (or change) the
// data behind them.
template <class S>
concept SceneDataReachable = requires(S s) {
  // A private member and an absent one both make a clause false, so a field renamed in the scene
  // class must be renamed here too.
  s.error;
}
|| requires(S s) { s.levels; }
|| requires(S s) { s.resData; }
|| requires(S s) { s.hasDisposed; }
|| requires(S s) { s.onLoadComplete; };
static_assert(!SceneDataReachable<Game::Scene>);

class SceneManagerTest : public LevelTest::Env {
 protected:
  void SetUp() override {
    Env::SetUp();
    Boot();
    events_.clear();
    // The hooks are static and capture this fixture, so they are valid only while the current
    // test's fixture lives.
    Game::SceneManager::OnLevelLoaded = [this](Engine::Scene* s) {
      events_.push_back("loaded:" + s->Name());
    };
    Game::SceneManager::OnLevelUnloaded = [this](Engine::Scene* s) {
      events_.push_back("unloaded:" + s->Name());
    };
  }
  // Loads a scene to completion; returns the error its caller got.
  std::string LoadScene(Game::SceneManager* m, const std::string& name) {
    // Success is the empty string, so the start value must be a text that no answer uses;
    // otherwise a finished load would look like a pending one.
    std::string error = "unanswered";
    m->LoadScene(name, [&](std::string e) { error = e; });
    // EXPECT rather than ASSERT, because gtest's fatal assertions need a function returning void.
    // On a timeout the test fails here and the caller gets "unanswered".
    EXPECT_TRUE(StepUntil([&] { return error != "unanswered"; })) << name;
    return error;
  }
  // Gives the first position of the event, or -1 if it was never raised. On the right of EXPECT_LT
  // a missing event therefore fails the check, since no position is below -1.
  int IndexOf(const std::string& event) const {
    for (size_t i = 0; i < events_.size(); ++i)
      if (events_[i] == event) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::string> events_;
};

TEST_F(SceneManagerTest, AnUnknownSceneAnswersAtOnceAndChangesNothing) {
  Game::SceneManager* m = MakeManager(kScenes);
  std::vector<std::string> answers;
  m->LoadScene("Moon", [&](std::string e) { answers.push_back(e); });
  // No frame has been stepped, so the answer must have come from inside LoadScene.
  EXPECT_EQ(answers, std::vector<std::string>{"scene not exist!Moon"});
  EXPECT_EQ(m->CurrentScene(), nullptr);
  EXPECT_EQ(m->LoadingScene(), nullptr);
  EXPECT_EQ(m->GetSceneResData("Moon"), nullptr);
  ASSERT_NE(m->GetSceneResData("Cave"), nullptr);
  EXPECT_EQ(m->GetSceneResData("Cave")->important, std::vector<std::string>{"CaveLake"});
}

// The old scene goes only after the new one's important levels are open; the main
// level becomes the active scene; unimportant levels stream in their listed order.
TEST_F(SceneManagerTest, SwitchingOpensTheNewSceneBeforeReleasingTheOld) {
  Game::SceneManager* m = MakeManager(kScenes);
  // If the unimportant levels were loaded side by side, TownDocks would overtake this slow one.
  // The order checks below hold only when each waits for the one before.
  Engine::SceneManager::SetAsyncLoadFrames("TownPark", 6);  // the first is the slowest
  EXPECT_EQ(LoadScene(m, "Town"), "");
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Town");
  // The scene's answer does not wait for the streamed levels, so step on until the last listed one
  // is in.
  ASSERT_TRUE(StepUntil([&] { return IndexOf("loaded:TownFields") >= 0; }));
  EXPECT_LT(IndexOf("loaded:TownPark"), IndexOf("loaded:TownDocks"));
  EXPECT_LT(IndexOf("loaded:TownDocks"), IndexOf("loaded:TownFields"));
  // One main level, two important and three unimportant ones: 1 + 2 + 3 = 6.
  EXPECT_EQ(m->CurrentScene()->Levels().size(), 6u);

  // Drops Town's own load events, so the positions below describe the switch alone.
  events_.clear();
  EXPECT_EQ(LoadScene(m, "Cave"), "");
  Engine::World::StepFrames(3, 0);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Cave");
  // Unloading takes frames, hence the steps above. This must hold before positions are compared
  // with the unload event.
  ASSERT_GE(IndexOf("unloaded:Town"), 0);
  EXPECT_LT(IndexOf("loaded:CaveLake"), IndexOf("unloaded:Town"));
  EXPECT_LT(IndexOf("loaded:Cave"), IndexOf("unloaded:TownHall"));
  EXPECT_EQ(LoadedCount("Town") + LoadedCount("TownPark"), 0);  // no cache configured
}

// A scene replaced while loading: its caller hears it was replaced, it never becomes
// current nor activates its main level, and the later scene ends current.
TEST_F(SceneManagerTest, ALaterLoadSceneReplacesOneStillLoading) {
  Game::SceneManager* m = MakeManager(kScenes);
  std::vector<std::string> town, cave;
  m->LoadScene("Town", [&](std::string e) { town.push_back(e); });
  m->LoadScene("Cave", [&](std::string e) { cave.push_back(e); });
  // The replaced caller is answered inside the second LoadScene, before any frame runs.
  EXPECT_EQ(town, std::vector<std::string>{"scene replaced:Town"});
  ASSERT_TRUE(StepUntil([&] { return !cave.empty(); }));
  // Gives Town's loads already under way time to finish, which would show up as a second answer, a
  // changed active scene or a level left open.
  Engine::World::StepFrames(5, 0);
  EXPECT_EQ(town.size(), 1u);
  EXPECT_EQ(cave, std::vector<std::string>{""});
  EXPECT_EQ(m->CurrentScene()->ResData().main, "Cave");
  EXPECT_EQ(m->LoadingScene(), nullptr);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Cave");
  // The sum is zero only if none of the three is open, covering one level of each kind: main,
  // important and unimportant.
  EXPECT_EQ(LoadedCount("Town") + LoadedCount("TownHall") + LoadedCount("TownPark"), 0);
}

TEST_F(SceneManagerTest, AFailedMainLevelIsTheScenesErrorAndActivatesNothing) {
  Game::SceneManager* m = MakeManager(kScenes);
  Engine::Scene* before = Engine::SceneManager::GetActiveScene();
  int answers = 0;
  std::string error;
  m->LoadScene("Broken", [&](std::string e) {
    ++answers;
    error = e;
  });
  ASSERT_TRUE(StepUntil([&] { return answers > 0; }));
  Engine::World::StepFrames(3, 0);
  EXPECT_EQ(answers, 1);
  // The loader's text reaches the scene's caller unchanged.
  EXPECT_EQ(error, "SyncSceneLoader::Scene bundle load failed:Nowhere");
  // A scene whose main level failed still becomes the current one; just the activation is left
  // out.
  EXPECT_NE(m->CurrentScene(), nullptr);
  EXPECT_EQ(Engine::SceneManager::GetActiveScene(), before);
}

// Every level of the scene is cached, so the scene completes inside LoadScene; its
// caller at once loads another scene, which also completes at once and disposes this
// one. The level whose answer ran that must still go back to the pool.
TEST_F(SceneManagerTest, ADoneThatLoadsASceneLeavesNoLevelBehind) {
  // The extra arguments turn level caching on; the managers made from kScenes alone release their
  // levels instead.
  Game::SceneManager* m = MakeManager(kScenes, {{1, 10}}, 1, 100);
  EXPECT_EQ(LoadScene(m, "Cave"), "");
  EXPECT_EQ(LoadScene(m, "Plain"), "");
  // Switching from Cave to Plain put Cave's levels in the pool. The nested loads below depend on
  // this, so the test stops here if it fails.
  ASSERT_TRUE(LevelPool::Singleton().IsCached("CaveLake"));
  bool plainAgain = false;
  m->LoadScene("Cave", [&](std::string) {
    m->LoadScene("Plain", [&](std::string) { plainAgain = true; });  // Shared is cached
  });
  // No frame was stepped since the outer LoadScene, so both loads were answered within that one
  // call.
  EXPECT_TRUE(plainAgain);
  EXPECT_EQ(m->CurrentScene()->ResData().main, "Shared");
  EXPECT_TRUE(LevelPool::Singleton().IsCached("Cave"));
  EXPECT_TRUE(LevelPool::Singleton().IsCached("CaveLake"));
  // Being listed in the pool is not enough: the returned level's root must also be switched off.
  EXPECT_FALSE(RootActive("CaveLakeRoot"));
}

TEST_F(SceneManagerTest, TagHelpersAndTheMainCamera) {
  Game::SceneManager* m = MakeManager(kScenes);
  EXPECT_EQ(LoadScene(m, "Town"), "");
  EXPECT_EQ(Game::SceneManager::FindGameObjectWithTag("Respawn")->Name(), "TownRoot");
  EXPECT_EQ(Game::SceneManager::FindGameObjectWithTag("Nothing"), nullptr);
  Engine::Scene* town = Engine::SceneManager::GetSceneByName("Town");
  // Disables renderers by tag within the given scene: TownTree goes dark while TownWall keeps its
  // renderer on.
  Game::SceneManager::SetLevelTagRendererEnabled(town, "Tree", false);
  EXPECT_FALSE(Engine::GameObject::Find("TownTree")->GetComponent<Engine::Renderer>()->Enabled());
  EXPECT_TRUE(Engine::GameObject::Find("TownWall")->GetComponent<Engine::Renderer>()->Enabled());

  EXPECT_EQ(Game::SceneManager::MainCamera(), nullptr);
  auto* first = Engine::GameObject::Create("Cam1");
  first->SetTag("MainCamera");
  first->AddComponent<Engine::Camera>();
  EXPECT_EQ(Game::SceneManager::MainCamera(), first->GetComponent<Engine::Camera>());
  // A camera found earlier must not be handed out once destroyed; the next call has to find Cam2.
  Engine::Object::DestroyImmediate(first);
  auto* second = Engine::GameObject::Create("Cam2");
  second->SetTag("MainCamera");
  second->AddComponent<Engine::Camera>();
  EXPECT_EQ(Game::SceneManager::MainCamera(), second->GetComponent<Engine::Camera>());
}

// Light maps: textures from the lazy references, loaded once; a level shown again
// re-attaches without loading; detaching one level re-indexes the others.
class LightMapRestoreTest : public SceneManagerTest {
 protected:
  void SetUp() override {
    SceneManagerTest::SetUp();
    for (const char* key : {"lm/a0", "lm/a1", "lm/b0"})
      textures_[key] = std::make_unique<Engine::Texture2D>(key);
    // Answers at once, with null for a key not in textures_. Each request is counted, so loads_
    // shows whether a level asked for its textures again.
    Orlith::UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc = [this](const std::string& key,
                                                                            auto done) {
      ++loads_;
      done(textures_.count(key) ? textures_[key].get() : nullptr);
    };
  }
  void TearDown() override {
    // The function is global and captures this fixture, so it must not outlive the test.
    Orlith::UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc = nullptr;
    SceneManagerTest::TearDown();
  }
  Game::LightMapRestore* Restore(const std::string& root) {
    return Engine::GameObject::Find(root)->GetComponent<Game::LightMapRestore>();
  }
  // Nothing is checked for null on the way: the root must exist and have a child "Floor" with a
  // renderer.
  static Engine::Renderer* Floor(const std::string& root) {
    return Engine::GameObject::Find(root)
        ->transform()
        ->Find("Floor")
        ->gameObject()
        ->GetComponent<Engine::Renderer>();
  }
  static std::vector<std::string> Slots() {
    std::vector<std::string> out;
    // An entry without a colour map shows as "-", so a gap in the slots is visible in the
    // comparison.
    for (const auto& d : Engine::LightmapSettings::Lightmaps())
      out.push_back(d.lightmapColor ? d.lightmapColor->Name() : "-");
    return out;
  }
  std::map<std::string, std::unique_ptr<Engine::Texture2D>> textures_;
  int loads_ = 0;
};

TEST_F(LightMapRestoreTest, ReattachesWithoutLoadingAndReindexesTheOthersOnDetach) {
  auto& pool = LevelPool::Singleton();
  bool a = false, b = false;
  pool.Get("LitA", true, [&](const Game::LevelPtr&, const std::string&) { a = true; });
  // The pool's answer and the attaching of the light maps are separate events, so wait for both.
  // LitA must be attached before LitB is requested, as slots are given out in that order.
  ASSERT_TRUE(StepUntil([&] { return a && Restore("LitARoot")->HasSetToLmData(); }));
  pool.Get("LitB", true, [&](const Game::LevelPtr&, const std::string&) { b = true; });
  ASSERT_TRUE(StepUntil([&] { return b && Restore("LitBRoot")->HasSetToLmData(); }));
  EXPECT_EQ(Slots(), (std::vector<std::string>{"lm/a0", "lm/a1", "lm/b0"}));
  EXPECT_EQ(Engine::LightmapSettings::Mode(), Engine::LightmapsMode::NonDirectional);
  // The floor uses its level's second map, so its index is the level's first slot plus 1: here 0 +
  // 1.
  EXPECT_EQ(Floor("LitARoot")->LightmapIndex(), 1);
  EXPECT_EQ(Floor("LitARoot")->LightmapScaleOffset(), glm::vec4(0.5f, 0.5f, 0, 0));
  // LitB has one map, placed after LitA's two, so its floor points at slot 2.
  EXPECT_EQ(Floor("LitBRoot")->LightmapIndex(), 2);
  EXPECT_EQ(loads_, 3);

  Restore("LitARoot")->SetEnabled(false);
  EXPECT_EQ(Slots(), std::vector<std::string>{"lm/b0"});
  EXPECT_EQ(Floor("LitBRoot")->LightmapIndex(), 0);  // its map moved to slot 0

  Restore("LitARoot")->SetEnabled(true);
  // A level attached again goes to the end instead of its old place: LitA now starts at slot 1, so
  // its floor moves to 1 + 1 = 2 and LitB keeps slot 0.
  EXPECT_EQ(Slots(), (std::vector<std::string>{"lm/b0", "lm/a0", "lm/a1"}));
  EXPECT_EQ(Floor("LitARoot")->LightmapIndex(), 2);
  EXPECT_EQ(Floor("LitBRoot")->LightmapIndex(), 0);
  // Still the three loads of the first showing: the textures were kept while the level was
  // detached.
  EXPECT_EQ(loads_, 3);
}

}  // namespace
