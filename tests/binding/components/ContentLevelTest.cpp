// Levels built by the bundle builder, loaded as the client loads them: with every
// component type registered through the register-all entry and the client's loader
// behind the lazy asset fields.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "binding/LuaBinder.h"
#include "binding/callbacks/DelegateFactory.h"
#include "binding/components/AllComponentTypes.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Lightmaps.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vcam/VirtualCamera.h"
#include "framework/assets/ResManager.h"
#include "framework/core/RoundRotation.h"
#include "framework/pools/AssetFieldLoader.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "platform/lua/Lua.h"
#include "render/kit/PostEffects.h"
#include "shell/boot/GameStart.h"
#include "shell/scene/LightMapRestore.h"
#include "shell/world/BattleData.h"
#include "shell/world/TargetArrow.h"
#include "shell/world/TerrainCollider.h"
#include "shell/world/TransformByTarget.h"
#include "tests/shell/scene/LevelTestEnv.h"

namespace {

using ::testing::HasSubstr;

// Base for the level tests. Load runs a level through the pool until its callback answers, and On
// then finds components by object name, so each test starts from a loaded level and reads what its
// objects hold.
class ContentLevelTest : public LevelTest::Env {
 protected:
  void SetUp() override {
    Env::SetUp();
    // Both kinds of type are registered before anything is loaded: a level naming a component type
    // that is not registered fails to load, as the boot test below shows.
    Game::RegisterAllComponentTypes();
    Game::RegisterAllDataAssetTypes();
    Orlith::InstallBundleAssetFieldLoader();
    Boot();
    MakeManager({});
  }
  void TearDown() override {
    // The hook is static and would outlast this test, so it is emptied before the base takes its
    // environment down.
    Orlith::UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc = nullptr;
    Env::TearDown();
  }
  // Loads a level through the level pool; answers its error text.
  std::string Load(const std::string& name) {
    // The callback writes both locals by reference, possibly some steps later. The wait is checked
    // with EXPECT because gtest's fatal checks need a void function; the text returned is empty
    // unless the callback gave one.
    bool done = false;
    std::string error;
    Game::LevelPool::Singleton().Get(name, false, [&](const Game::LevelPtr&, const std::string& e) {
      done = true;
      error = e;
    });
    EXPECT_TRUE(StepUntil([&] { return done; })) << name;
    return error;
  }
  // T cannot be deduced and must be named by the caller. Null means either that no object has this
  // name or that the object lacks the component, so the tests assert on the result before they
  // dereference it.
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
  // A disabled component is still found by the lookup, so the arrow has to be present and switched
  // off at once.
  EXPECT_FALSE(On<Game::TargetArrow>("Arrow")->Enabled());
  EXPECT_FLOAT_EQ(On<Game::TargetArrow>("Arrow")->arrowDis, 1.5f);
  EXPECT_NE(On<Engine::NavMeshAgent>("Walker"), nullptr);
  ASSERT_NE(On<Game::RoundRotation>("Walker"), nullptr);
  EXPECT_FLOAT_EQ(On<Game::RoundRotation>("Walker")->during, 2.0f);
  ASSERT_NE(On<Orlith::PostEffectBloom>("PostCam"), nullptr);
  EXPECT_FLOAT_EQ(On<Orlith::PostEffectBloom>("PostCam")->threshhold, 0.5f);
  EXPECT_EQ(On<Orlith::PostEffectBloom>("PostCam")->blurIterations, 3);
  EXPECT_EQ(On<Orlith::PostEffectBloom>("PostCam")->blurQuality, Orlith::PostEffectBloom::BlurQuality::High);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "unknown component type"), 0);
}

TEST_F(ContentLevelTest, TheSceneEditorRoleIsFollowedByTheLevelsVirtualCamera) {
  ASSERT_EQ(Load("World"), "");
  auto* vcam = On<Engine::VirtualCamera>("VCam");
  ASSERT_NE(vcam, nullptr);
  Engine::Transform* role = Engine::GameObject::Find("EditorRole")->transform();
  // The camera gets one frame before its targets and pose are read.
  Engine::World::Step(0.02f);
  EXPECT_EQ(vcam->Follow(), role);
  EXPECT_EQ(vcam->LookAt(), role);
  EXPECT_EQ(vcam->transform()->Position(), Engine::Vector3(2, 6, -1));
  const Engine::Vector3 forward = vcam->transform()->Forward();
  // The expected aim starts at the camera's position: (2, 6, -1) plus (0, -6, 4) is the point (2,
  // 0, 3). The vector's length is the root of 52, about 7.21, so the direction is roughly (0,
  // -0.83, 0.55). It is compared with a tolerance because of rounding.
  const Engine::Vector3 toRole = glm::normalize(Engine::Vector3(0, -6, 4));
  EXPECT_NEAR(forward.x, toRole.x, 1e-4f);
  EXPECT_NEAR(forward.y, toRole.y, 1e-4f);
  EXPECT_NEAR(forward.z, toRole.z, 1e-4f);
}

// As the client boots a first level: the failure names the type and the object.
TEST_F(ContentLevelTest, AComponentTypeNobodyRegisteredFailsTheBootNamingTheTypeAndTheObject) {
  // Boot state is reached through static functions, so it is reset before a new GameStart begins;
  // otherwise the wait below could see the outcome of an earlier boot.
  Game::GameStart::ResetBoot();
  auto* start = Engine::GameObject::Create("GameStart")->AddComponent<Game::GameStart>();
  start->firstLevelBundleName = "levels/odd";
  start->firstLevelAssetName = "Odd";
  // Held by reference, so the wait reads the current stage on every check and the error text is
  // the one set by the failure.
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
  // The maps arrive after the level itself has loaded, so the global lightmap settings are read
  // only once the component reports that it has filled them.
  ASSERT_TRUE(StepUntil([&] { return restore->HasSetToLmData(); }));
  const auto& maps = Engine::LightmapSettings::Lightmaps();
  ASSERT_EQ(maps.size(), 1u);
  ASSERT_TRUE(maps[0].lightmapColor);
  EXPECT_EQ(maps[0].lightmapColor->Name(), "World_lm0");
  EXPECT_EQ(maps[0].lightmapColor->width, 512);
  auto* floor = Engine::GameObject::Find("LitRoot")->transform()->Find("Floor")->gameObject();
  // Index 0 points at the single entry checked above, so the renderer and the global list have to
  // agree.
  EXPECT_EQ(floor->GetComponent<Engine::MeshRenderer>()->LightmapIndex(), 0);
  EXPECT_EQ(floor->GetComponent<Engine::MeshRenderer>()->LightmapScaleOffset(),
            glm::vec4(0.5f, 0.5f, 0.25f, 0));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "UnreferenceAssetsField"), 0);
}

TEST_F(ContentLevelTest, AKeyThatNamesNoAssetAnswersNoneAndLogsTheKey) {
  Orlith::UnreferenceTexturelField field("Lightmap/Missing_lm9.tex");
  bool answered = false;
  Engine::Texture2D* got = nullptr;
  // The answer may come in a later frame. The flag tells an answer of null from no answer yet,
  // which the pointer alone could not do.
  field.GetAsset([&](Engine::Texture2D* t) {
    answered = true;
    got = t;
  });
  ASSERT_TRUE(StepUntil([&] { return answered; }));
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "cannot load 'Lightmap/Missing_lm9.tex'"), 1);
}

// The battle holders are data assets the scripts read: from a bundle through the game's
// naming rule, with the fields their documents give.
TEST_F(ContentLevelTest, TheBattleDataHoldersComeFromTheirDocumentsInBundles) {
  Engine::Object* pos = nullptr;
  Engine::Object* cam = nullptr;
  // Counts both callbacks whatever order they come in. A failed load that answers null counts too,
  // so the wait ends and the null checks below report it.
  int answers = 0;
  Game::ResManager::LoadObject("Battle/PosCore.asset", typeid(Engine::Object),
                               [&](Engine::Object* o, const std::string&) {
                                 pos = o;
                                 ++answers;
                               });
  Game::ResManager::LoadObject("Battle/CamTran.asset", typeid(Engine::Object),
                               [&](Engine::Object* o, const std::string&) {
                                 cam = o;
                                 ++answers;
                               });
  ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
  // The load asked only for the base class, so the cast proves the concrete type. Casting null
  // gives null, so one assertion covers both a failed load and a wrong class.
  auto* posData = dynamic_cast<Game::BattlePosCoreData*>(pos);
  ASSERT_NE(posData, nullptr);
  EXPECT_FLOAT_EQ(posData->F2CDis, 2.5f);
  EXPECT_FLOAT_EQ(posData->B2FDis, 1.5f);
  EXPECT_FLOAT_EQ(posData->SideDis, 1.25f);
  auto* camData = dynamic_cast<Game::BattleCamTranData*>(cam);
  ASSERT_NE(camData, nullptr);
  EXPECT_EQ(camData->CamPos, Engine::Vector3(0, 8, -10));
  EXPECT_EQ(camData->CamRota, Engine::Vector3(30, 0, 0));
}

// Adds a running Lua state to the level environment, so that scripts can load the same bundles the
// C++ tests do.
class ContentLuaTest : public ContentLevelTest {
 protected:
  void SetUp() override {
    ContentLevelTest::SetUp();
    LuaBinder::Install();
    reader_.AddBridgeScripts();
    // The reader is published before the state is created, and the state is bound before it
    // starts, so start-up finds both the scripts and the bound classes.
    Lua::ScriptReader::SetInstance(&reader_);
    state_ = std::make_unique<Lua::LuaState>();
    state_->OpenLibs();
    LuaBinder::Bind(*state_);
    DelegateFactory::Init();
    state_->Start();
  }
  void TearDown() override {
    // Undoes the set-up backwards: the state goes while its reader and the world still exist. The
    // reader slot is cleared only if it still holds this fixture's reader, which is about to be
    // destroyed.
    state_.reset();
    if (Lua::ScriptReader::Instance() == &reader_) Lua::ScriptReader::SetInstance(nullptr);
    ContentLevelTest::TearDown();
  }
  float Number(const std::string& expression) {
    // The expression is stored in a global by one chunk and then fetched through the stack; the
    // pop keeps the stack balanced across repeated calls. A result that is not a number, such as
    // nil, reads as 0.
    state_->DoString("__value = " + expression, "eval");
    lua_getglobal(state_->L(), "__value");
    const float v = static_cast<float>(lua_tonumber(state_->L(), -1));
    lua_pop(state_->L(), 1);
    return v;
  }
  Lua::MemoryReader reader_;
  std::unique_ptr<Lua::LuaState> state_;
};

// A script loading the holder gets it as its own class and reads its fields.
TEST_F(ContentLuaTest, AScriptReadsTheFormationDistancesOfALoadedHolder) {
  // The callback assigns globals, not locals, so the later chunks run by Number can still see the
  // holder.
  state_->DoString(R"(
    Game.ResManager.LoadObject("Battle/PosCore.asset", "Object", function(o, e) pos = o; err = e end)
  )",
                   "test");
  // The expression yields 1 once pos is set and 0 while it is nil, which makes it usable as a
  // polled condition.
  ASSERT_TRUE(StepUntil([&] { return Number("pos and 1 or 0") == 1; }));
  EXPECT_FLOAT_EQ(Number("pos.F2CDis"), 2.5f);
  EXPECT_FLOAT_EQ(Number("pos.B2FDis"), 1.5f);
  EXPECT_FLOAT_EQ(Number("pos.SideDis"), 1.25f);
}

}  // namespace
