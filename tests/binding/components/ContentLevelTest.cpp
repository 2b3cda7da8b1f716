// Levels built by the bundle builder, loaded as the client loads them: with every
// component type registered through the register-all entry and the client's loader
// behind the lazy asset fields.
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "binding/components/AllComponentTypes.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/SmallComponents.h"
#include "framework/pools/AssetFieldLoader.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "shell/scene/GameStart.h"
#include "shell/scene/LightMapRestore.h"
#include "shell/world/TargetArrow.h"
#include "shell/world/TerrainCollider.h"
#include "shell/world/TransformByTarget.h"
#include "tests/shell/scene/LevelTestEnv.h"

namespace {

using ::testing::HasSubstr;

class ContentLevelTest : public LevelTest::Env {
 protected:
  void SetUp() override {
    Env::SetUp();
    Game::RegisterAllComponentTypes();
    Orlith::InstallBundleAssetFieldLoader();
    Boot();
    MakeManager({});
  }
  void TearDown() override {
    Orlith::UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc = nullptr;
    Env::TearDown();
  }
  // Loads a level through the level pool; answers its error text.
  std::string Load(const std::string& name) {
    bool done = false;
    std::string error;
    Game::LevelPool::Singleton().Get(name, false, [&](const Game::LevelPtr&, const std::string& e) {
      done = true;
      error = e;
    });
    EXPECT_TRUE(StepUntil([&] { return done; })) << name;
    return error;
  }
  template <class T>
  static T* On(const std::string& object) {
    Engine::GameObject* go = Engine::GameObject::Find(object);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

TEST_F(ContentLevelTest, ALevelWithTheWorldComponentsLoadsWithThemAndTheirFields) {
  ASSERT_EQ(Load("World"), "");
  ASSERT_NE(On<Game::TransformByTarget>("Follower"), nullptr);
  EXPECT_FLOAT_EQ(On<Game::TransformByTarget>("Follower")->syncPositionPrecision, 0.5f);
  ASSERT_NE(On<Game::TerrainCollider>("Ground"), nullptr);
  EXPECT_EQ(On<Game::TerrainCollider>("Ground")->edgeMaxPos, Engine::Vector3(0, 6, 0));
  ASSERT_NE(On<Game::TargetArrow>("Arrow"), nullptr);
  EXPECT_FALSE(On<Game::TargetArrow>("Arrow")->Enabled());
  EXPECT_FLOAT_EQ(On<Game::TargetArrow>("Arrow")->arrowDis, 1.5f);
  EXPECT_NE(On<Engine::NavMeshAgent>("Walker"), nullptr);
  ASSERT_NE(On<Game::RoundRotation>("Walker"), nullptr);
  EXPECT_FLOAT_EQ(On<Game::RoundRotation>("Walker")->during, 2.0f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "unknown component type"), 0);
}

// As the client boots a first level: the failure names the type and the object.
TEST_F(ContentLevelTest, AComponentTypeNobodyRegisteredFailsTheBootNamingTheTypeAndTheObject) {
  Game::GameStart::ResetBoot();
  auto* start = Engine::GameObject::Create("GameStart")->AddComponent<Game::GameStart>();
  start->firstLevelBundleName = "levels/odd";
  start->firstLevelAssetName = "Odd";
  const Game::BootStatus& boot = Game::GameStart::Boot();
  ASSERT_TRUE(StepUntil([&] { return boot.stage == Game::BootStatus::Stage::LevelFailed; }));
  EXPECT_THAT(boot.error, HasSubstr("unknown component type 'Game.NoSuchComponent' on 'Odd'"));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error,
                                   std::string(Game::GameStart::kLevelErrorText) + "unknown component type"),
            1u);
}

TEST_F(ContentLevelTest, TheLightMapsOfALevelAreLoadedFromTheirBundle) {
  ASSERT_EQ(Load("World"), "");
  auto* restore = On<Game::LightMapRestore>("LitRoot");
  ASSERT_NE(restore, nullptr);
  ASSERT_TRUE(StepUntil([&] { return restore->HasSetToLmData(); }));
  const auto& maps = Engine::LightmapSettings::Lightmaps();
  ASSERT_EQ(maps.size(), 1u);
  ASSERT_TRUE(maps[0].lightmapColor);
  EXPECT_EQ(maps[0].lightmapColor->Name(), "World_lm0");
  EXPECT_EQ(maps[0].lightmapColor->width, 512);
  auto* floor = Engine::GameObject::Find("LitRoot")->transform()->Find("Floor")->gameObject();
  EXPECT_EQ(floor->GetComponent<Engine::MeshRenderer>()->LightmapIndex(), 0);
  EXPECT_EQ(floor->GetComponent<Engine::MeshRenderer>()->LightmapScaleOffset(),
            glm::vec4(0.5f, 0.5f, 0.25f, 0));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "UnreferenceAssetsField"), 0);
}

TEST_F(ContentLevelTest, AKeyThatNamesNoAssetAnswersNoneAndLogsTheKey) {
  Orlith::UnreferenceTexturelField field("Lightmap/Missing_lm9.tex");
  bool answered = false;
  Engine::Texture2D* got = nullptr;
  field.GetAsset([&](Engine::Texture2D* t) {
    answered = true;
    got = t;
  });
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "cannot load 'Lightmap/Missing_lm9.tex'"), 1);
}

}  // namespace
