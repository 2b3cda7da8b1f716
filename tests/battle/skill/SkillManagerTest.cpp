/*
 * Checks how skill assets are requested, counted, prepared and disposed by SkillManager, and how
 * its static delegates are called. The fixture replaces the static loader with a queue, so a
 * request stays open until the test calls AnswerAll, and the state during a load can be checked as
 * well as the state after it. The answers are documents parsed from JSON whose flyer feature names
 * one arrow template. The component on that template counts setups and unsetups, which shows when
 * an asset was prepared or disposed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "tests/battle/skill/SkillFixture.h"

namespace {

using Game::SkillAsset;
using Game::SkillManager;
using Velmora::AssetID;

// The component on a flyer template: counts its setup and answers when told.
class FakeFlyer : public Engine::MonoBehaviour, public Game::ISkillFlyerSetup {
 public:
  int setups = 0, unsetups = 0;
  bool done = false;
  void Setup() override { ++setups; }
  void Unsetup() override { ++unsetups; }
  bool IsSetupDone() const override { return done; }
};

// Skill documents and the assets they name, answered when the test says so.
struct FakeLoads {
  // Pointers are not owned here: the fixture's docs vector owns the skill documents. A name with
  // no entry is answered with null.
  std::map<std::string, Engine::Object*> objects;  // by asset name
  std::map<std::string, std::string> errors;
  // Requests in the order made, each with the callback that completes it.
  std::vector<std::pair<AssetID, std::function<void(Engine::Object*, const std::string&)>>> pending;
  // Counts skill requests and flyer template requests alike.
  int loads = 0;
  void Install() {
    SkillManager::Loader() = [this](const AssetID& id, std::type_index,
                                    std::function<void(Engine::Object*, const std::string&)> done) {
      ++loads;
      pending.emplace_back(id, std::move(done));
    };
  }
  // Loops because an answer can cause new requests: answering "Fireball" makes the manager ask for
  // "arrow", which lands in pending and is answered in the second round.
  void AnswerAll() {
    while (!pending.empty()) {
      // The batch is moved out first, since done may call the loader and grow pending, which would
      // invalidate a loop running over it.
      auto batch = std::move(pending);
      pending.clear();
      for (auto& [id, done] : batch) {
        auto e = errors.find(id.AssetName());
        auto o = objects.find(id.AssetName());
        done(o == objects.end() ? nullptr : o->second, e == errors.end() ? "" : e->second);
      }
    }
  }
};

class SkillManagerTest : public SkillTest::SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    loads.Install();
    manager = Engine::GameObject::Create("SkillManager")->AddComponent<SkillManager>();
    flyerTemplate = Engine::GameObject::Create("Arrow");
    flyer = flyerTemplate->AddComponent<FakeFlyer>();
    loads.objects["arrow"] = flyerTemplate;
  }
  void TearDown() override {
    // The installed loader captures the address of loads, so it must be replaced before the
    // fixture, and loads with it, is destroyed.
    SkillManager::Loader() = SkillManager::DefaultLoader();
    SkillFixture::TearDown();
  }
  // A skill with one flyer feature naming the arrow template.
  SkillAsset* AddSkill(const std::string& name) {
    // The returned pointer survives later growth of docs, because only the unique_ptr moves and
    // not the asset it owns.
    docs.push_back(
        SkillTest::Doc(R"({"flyers": [{"flyer": {"bundle": "flyer/arrow.prefab", "asset": "arrow"}}]})"));
    loads.objects[name] = docs.back().get();
    return docs.back().get();
  }
  SkillManager* manager = nullptr;
  Engine::GameObject* flyerTemplate = nullptr;
  FakeFlyer* flyer = nullptr;
  FakeLoads loads;
  std::vector<std::unique_ptr<SkillAsset>> docs;
};

TEST_F(SkillManagerTest, CountsReferencesAndDisposesOnlyUnreferencedLoadedAssets) {
  SkillAsset* fire = AddSkill("Fireball");
  manager->Register("Fireball");
  manager->Register("Fireball");
  EXPECT_EQ(loads.loads, 1);  // no second load
  // The bundle name is the skill name in lower case, while the asset name keeps its case.
  EXPECT_EQ(loads.pending[0].first.BundleName(), "actor/skill/fireball.asset");
  EXPECT_EQ(loads.pending[0].first.AssetName(), "Fireball");
  // The count goes from 2 to 1, and this last reference also keeps the asset through the first
  // UnloadUnusedRef after loading.
  manager->Unregister("Fireball");
  manager->UnloadUnusedRef();  // still loading: stays
  ASSERT_NE(manager->FindRef("Fireball"), nullptr);
  loads.AnswerAll();
  EXPECT_EQ(manager->GetAsset("Fireball"), fire);
  EXPECT_EQ(fire->flyers[0].flyer.Get(), flyerTemplate);  // resolved before completion
  EXPECT_EQ(flyer->setups, 1);
  manager->UnloadUnusedRef();
  EXPECT_EQ(manager->GetAsset("Fireball"), fire);
  manager->Unregister("Fireball");
  manager->UnloadUnusedRef();
  EXPECT_EQ(manager->FindRef("Fireball"), nullptr);
  EXPECT_EQ(flyer->unsetups, 1);
  // Removed: the next Register loads again.
  manager->Register("Fireball");
  // The arrow is not asked for a second time here, because the repeated skill request is still
  // unanswered.
  EXPECT_EQ(loads.loads, 3);  // the skill, the arrow, the skill again
}

// Walks one skill through its states: requested, loaded with the flyer not ready, and ready. A
// name that was never registered gives false.
TEST_F(SkillManagerTest, CheckRegisteredWaitsForTheFlyerEffectPools) {
  AddSkill("Fireball");
  manager->Register("Fireball");
  EXPECT_FALSE(manager->CheckRegistered("Fireball"));
  loads.AnswerAll();
  EXPECT_FALSE(manager->CheckRegistered("Fireball"));
  flyer->done = true;
  EXPECT_TRUE(manager->CheckRegistered("Fireball"));
  EXPECT_FALSE(manager->CheckRegistered("Unknown"));
}

// Two names that fail in different ways end on the same fallback asset. It is set up once, and is
// disposed only when the last name using it is unloaded.
TEST_F(SkillManagerTest, FailedLoadsShareTheDefaultAssetPreparedAndDisposedOnce) {
  docs.push_back(
      SkillTest::Doc(R"({"flyers": [{"flyer": {"bundle": "flyer/arrow.prefab", "asset": "arrow"}}]})"));
  SkillAsset* fallback = docs.back().get();
  // The fallback does not come through the loader, so its flyer reference is filled by hand.
  fallback->flyers[0].flyer = Engine::Ref<Engine::GameObject>(flyerTemplate);
  manager->defaultAsset = Engine::Ref<SkillAsset>(fallback);
  // The braces must reach the log unchanged, so loader text may not be treated as a format string.
  loads.errors["Broken"] = "bad {0} document";
  manager->Register("Broken");   // fails with an error
  // With neither an object nor an error text, the manager builds its own message from the bundle
  // and asset names.
  manager->Register("Missing");  // answers with nothing
  loads.AnswerAll();
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error,
                                   "SkillManager::Register Asset Load ERROR:bad {0} document"),
            1u);
  EXPECT_EQ(Engine::Console::Count(
                Engine::LogType::Error,
                "SkillManager::Register Asset Load ERROR:no asset actor/skill/missing.asset:Missing"),
            1u);
  EXPECT_EQ(manager->GetAsset("Broken"), fallback);
  EXPECT_EQ(manager->GetAsset("Missing"), fallback);
  EXPECT_EQ(flyer->setups, 1);
  manager->Unregister("Broken");
  manager->UnloadUnusedRef();
  EXPECT_EQ(flyer->unsetups, 0);  // still serves "Missing"
  EXPECT_EQ(manager->GetAsset("Missing"), fallback);
  manager->Unregister("Missing");
  manager->UnloadUnusedRef();
  EXPECT_EQ(flyer->unsetups, 1);
}

TEST_F(SkillManagerTest, UnknownFeatureTypesAreLoggedAndGetNoInstance) {
  struct Odd final : Game::SkillFeature {
    const char* TypeName() const override { return "SkillFeatureOdd{0}"; }
  };
  Odd odd;
  EXPECT_EQ(Game::SkillFeatureInst::Create(&odd, 0), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Unknown feature:SkillFeatureOdd{0}"), 1u);
  EXPECT_EQ(Game::SkillFeatureInst::Create(nullptr, 0), nullptr);
  Game::SkillFeatureAudioPlay audio;
  auto inst = Game::SkillFeatureInst::Create(&audio, 4);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->Index(), 4);
}

TEST_F(SkillManagerTest, SkillEventsAndCallbacksWithAndWithoutScripts) {
  std::vector<std::pair<int, int>> hits;
  SkillManager::TriggerSkillEvent(12, 3, 4, 9);  // no callback: nothing
  SkillManager::HitEventDel = [&](int a, int b) { hits.emplace_back(a, b); };
  SkillManager::TriggerSkillEvent(12, 3, 4, 9);
  // The first three arguments pack as a * 10000 + b * 100 + c: 12, 3, 4 give 120304, and 214748,
  // 36, 47 give 2147483647, the largest int. The next call gives 3000000000, which minus 2^32 is
  // -1294967296.
  SkillManager::TriggerSkillEvent(214748, 36, 47, 1);
  SkillManager::TriggerSkillEvent(300000, 0, 0, 2);  // 3e9 wraps
  EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{120304, 9}, {2147483647, 1}, {-1294967296, 2}}));

  // Starts as true so that the check below proves the call wrote false when no delegate is set.
  bool attach = true;
  EXPECT_TRUE(SkillManager::GetAnchorPos(nullptr, 0, attach).empty());
  EXPECT_FALSE(attach);
  auto* a = Engine::GameObject::Create("A");
  auto* dead = Engine::GameObject::Create("Dead");
  // The script adds a live anchor, a null and one it destroys before returning.
  SkillManager::GetAnchorPosDel = [&](Game::SkillPlayParam* p, int anchor, Game::SkillAnchorList* list) {
    list->Add(a->transform());
    list->Add(nullptr);
    if (dead) {
      list->Add(dead->transform());
      Engine::Object::DestroyImmediate(dead);
      dead = nullptr;
    }
    // The result ends up in attach, so the check on attach also proves that the null parameter and
    // the anchor -1 arrived unchanged.
    return p == nullptr && anchor == -1;
  };
  auto anchors = SkillManager::GetAnchorPos(nullptr, -1, attach);
  EXPECT_EQ(anchors, (std::vector<Engine::Transform*>{a->transform()}));
  EXPECT_TRUE(attach);
  int animCalls = 0;
  SkillManager::PlayAnimDel = [&](Engine::Animator* an, const std::string& n) {
    // Adds one only for a null animator with an empty name, the arguments WarmUpLuaFuncs passes. A
    // delegate set before the warm-up has to accept them.
    animCalls += !an && n.empty();
  };
  SkillManager::WarmUpLuaFuncs();
  EXPECT_EQ(animCalls, 1);
  EXPECT_EQ(SkillManager::GetGameObjectByIndex(3), nullptr);
}

}  // namespace
