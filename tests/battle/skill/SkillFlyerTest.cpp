// Flyers: launches (all at once, one by one, chained), the path handed to the scripts,
// hit points, finishing, and the effects a flyer shows on its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/skill/SkillFeatureFlyerInst.h"
#include "battle/skill/SkillFlyerAsset.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/render/TrailRenderer.h"
#include "tests/battle/skill/SkillKindsFixture.h"

namespace {

using Engine::World;
using Game::SkillFlyerAsset;
using Game::SkillFlyerEffectTrigger;
using Game::SkillFlyerEvent;
using SkillTest::kDt;

// Launches flyers from a template while the fixture plays the part of the scripts that steer them.
// Its path callback stores one Began record per launch, with the lists copied because the
// parameters of one launch can differ from the next. The tests then report hit points or a path's
// end through the stored path, and read the outcome from the hits, the shown and parked effects
// and the completion frames. Template fields have to be set before the play, since launched flyers
// are objects of their own. A stored path goes with its flyer and is called just while that flyer
// lives.
struct Began {
  Game::SkillFlyerPath* path;
  // These differ on a chain hop: when 3 reaches 8 by way of 7, the second launch has caster 7 and
  // origin 3.
  int caster, origin;
  std::vector<int> targets, struck;
  Game::SkillFeatureInst* inst;
};

class SkillFlyerTest : public SkillTest::SkillKindsFixture {
 protected:
  void SetUp() override {
    // The base set-up resets the world, so it has to run before the template and the anchor are
    // created.
    SkillKindsFixture::SetUp();
    Game::SkillManager::BeginFlyerPathDel = [this](Game::SkillFlyerPath* path, Game::SkillPlayParam* p,
                                                   Game::SkillFeatureInst* inst) {
      began.push_back({path, p->playerIdx, p->originIdx, p->targetIdxs, p->behiterIdx, inst});
      // Captured by value below, so a path's updates carry the index of its own launch in began.
      const int n = static_cast<int>(began.size()) - 1;
      path->UpdatePathDel = [this, n](float t) { updates.emplace_back(n, t); };
    };
    // The template stays outside the resident holder, which keeps it out of what AllFlyers
    // returns.
    flyerTemplate = Engine::GameObject::Create("arrow");
    flyerTemplate->SetHideFlags(Engine::HideFlags::HideInHierarchy);
    auto* muzzle = Engine::GameObject::Create("muzzle");
    muzzle->transform()->SetParent(flyerTemplate->transform());
    muzzle->transform()->SetLocalPosition({0, 0, 1});
    flyer = flyerTemplate->AddComponent<SkillFlyerAsset>();
    // One anchor gives one flyer per normal launch; the tests that add a second anchor expect two.
    Anchor(1, {0, 0, 0});
  }
  // An effect trigger of the template on `e`.
  SkillFlyerEffectTrigger& AddTrigger(
      SkillFlyerEvent e, int effect, float delay = 0,
      SkillFlyerEffectTrigger::PosType pos = SkillFlyerEffectTrigger::PosType::World) {
    // The returned reference points into the template's effect list, so a later AddTrigger may
    // invalidate it.
    SkillFlyerEffectTrigger& t = flyer->effects.emplace_back();
    t.eveType = e;
    t.effectId = effect;
    t.delay = delay;
    t.posType = pos;
    t.posAnchor = Game::SkillPosAnchor::EachCenter;  // the fixture's anchor kind 1
    t.parant = Engine::Ref<Engine::Transform>(flyerTemplate->transform()->Find("muzzle"));
    return t;
  }
  // A skill of one flyer feature on "begin" (launch type 0, 1, 2); the end trigger, when
  // given, is the point "stop".
  std::unique_ptr<Game::SkillAsset> FlyerDoc(int launchType, float launchDelay = 0, bool endTrigger = false) {
    auto a =
        SkillTest::Doc(R"({"flyers": [{"animTriggerData": {"eventName": "begin"}, "posAnchor": 1,
      "posAnchorOffset": [0, 0, 1], "launchType": )" +
                       std::to_string(launchType) + R"(, "launchDelayTime": )" + std::to_string(launchDelay) +
                       R"(, "hasEndTrigger": )" + (endTrigger ? "true" : "false") +
                       R"(, "endTriggerData": {"eventName": "stop"}}]})");
    // The JSON text holds no flyer object, so the template is linked to the feature after reading
    // and before the asset is prepared.
    a->flyers[0].flyer = Engine::Ref<Engine::GameObject>(flyerTemplate);
    return a;
  }
  Game::SkillPlayParam* Param(int caster, std::vector<int> targets, std::vector<int> struck) {
    // The fixture owns the parameters because Play takes a raw pointer. Another call frees the
    // previous set, so tests that call this again stop the play first.
    param = std::make_unique<Game::SkillPlayParam>(caster, std::move(targets), std::move(struck));
    return param.get();
  }
  Game::SkillFeatureFlyerInst* Inst() {
    // Null when the player has no instances or when the first one is of another kind.
    return player->Instances().empty()
               ? nullptr
               : dynamic_cast<Game::SkillFeatureFlyerInst*>(player->Instances()[0].get());
  }
  std::vector<SkillFlyerAsset*> AllFlyers() {
    std::vector<SkillFlyerAsset*> out;
    if (auto* resident = Game::ResidentObjectManager::Singleton())
      for (auto* f : resident->gameObject()->GetComponentsInChildren<SkillFlyerAsset>()) out.push_back(f);
    return out;
  }

  Engine::GameObject* flyerTemplate = nullptr;
  SkillFlyerAsset* flyer = nullptr;
  std::unique_ptr<Game::SkillPlayParam> param;
  std::vector<Began> began;
  std::vector<std::pair<int, float>> updates;
};

TEST_F(SkillFlyerTest, NormalLaunchHandsEachFlyersPathToTheScriptsAndUpdatesItEachFrame) {
  // Together with the anchor from SetUp this makes two flyers. The quarter turn about y sends the
  // offset (0, 0, 1) along world x, so the second starts at 4 + 1 = 5.
  Anchor(1, {4, 0, 0}, {0, 90, 0});
  flyer->path.pathTypeKey = "arc";
  flyer->path.pathParams = {"2"};
  auto a = FlyerDoc(0);
  Prepare(a.get());
  ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4, 5}, {5})));
  World::StepFrames(3, kDt);
  ASSERT_EQ(began.size(), 2u);
  for (const Began& b : began) {
    EXPECT_EQ(b.path->PathTypeKey(), "arc");
    EXPECT_EQ(b.path->PathParams(), std::vector<std::string>{"2"});
    EXPECT_EQ(b.caster, 3);
    EXPECT_EQ(b.targets, (std::vector<int>{4, 5}));
    EXPECT_EQ(b.inst, Inst());
  }
  // At the anchor with the offset taken from its space: the second anchor faces +x.
  EXPECT_NEAR(began[1].path->Tran()->Position().x, 5, 1e-4);
  EXPECT_NEAR(began[1].path->Tran()->Position().z, 0, 1e-4);
  // The recording callback moves nothing, so the launch position can still be read after three
  // more frames.
  EXPECT_EQ(began[0].path->Tran()->Position(), Engine::Vector3(0, 0, 1));
  // Time 0 on the first frame, then the frames' time.
  std::vector<std::pair<int, float>> expected{{0, 0}, {1, 0}, {0, kDt}, {1, kDt}};
  // The first four entries cover two frames of two flyers. Exact comparison of the times works
  // because 0.25 has no rounding error in binary.
  ASSERT_GE(updates.size(), 4u);
  const std::vector<std::pair<int, float>> first(updates.begin(), updates.begin() + 4);
  EXPECT_EQ(first, expected);
  EXPECT_EQ(Inst()->TotalFlyerCount, 2);
  // Nothing finishes these flyers: the skill waits.
  EXPECT_TRUE(completedAt.empty());
}

TEST_F(SkillFlyerTest, HitPointsReportTargetsAndRaiseHitOnlyForStruckOnes) {
  AddTrigger(SkillFlyerEvent::HitPoint, 41);
  AddTrigger(SkillFlyerEvent::Hit, 42);
  AddEffect(41, 5);
  AddEffect(42, 5);
  struct Case {
    const char* name;
    int idx;
    std::vector<int> struck;
    std::vector<std::pair<int, int>> hits;
    int hitEffects;
  };
  // Index 0 reports every target of the flyer and another index just that target. The Hit effect
  // depends on the struck list: with both 4 and 5 reported and 5 struck it shows once, and with 5
  // reported but 4 struck it does not show.
  const Case cases[] = {
      {"index 0, something struck", 0, {5}, {{3, 4}, {3, 5}}, 1},
      {"index 0, nothing struck", 0, {}, {{3, 4}, {3, 5}}, 0},
      {"index 5, struck", 5, {5}, {{3, 5}}, 1},
      {"index 5, not struck", 5, {4}, {{3, 5}}, 0},
  };
  auto a = FlyerDoc(0);
  Prepare(a.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    began.clear();
    hits.clear();
    player->Stop();
    ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4, 5}, c.struck)));
    World::Step(kDt);
    ASSERT_EQ(began.size(), 1u);
    // Effects of earlier cases may still be out, as their end is at 5 s and the whole loop takes
    // about 2 s. Counting before the hit lets the checks look at the difference alone.
    const std::size_t shown41 = Shown(41).size(), shown42 = Shown(42).size();
    began[0].path->OnHitPoint(c.idx);
    EXPECT_EQ(hits, c.hits);
    // One HitPoint effect, and a Hit effect only when something it reports was struck.
    EXPECT_EQ(Shown(41).size() - shown41, 1u);
    EXPECT_EQ(Shown(42).size() - shown42, static_cast<std::size_t>(c.hitEffects));
  }
}

TEST_F(SkillFlyerTest, HitsComeFromTheFirstCasterAndChainHopsFromThePreviousTarget) {
  struct Case {
    int launchType;
    std::vector<int> casters;
  };
  // Type 1 launches both flyers from caster 3, one per target; type 2 chains, so the second starts
  // from target 7. The struck list is split in the same way: 8 appears just with the flyer aimed
  // at 8.
  for (const Case& c : {Case{1, {3, 3}}, Case{2, {3, 7}}}) {
    SCOPED_TRACE(c.launchType);
    began.clear();
    hits.clear();
    player->Stop();
    auto a = FlyerDoc(c.launchType, 0.5f);
    Prepare(a.get());
    ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {7, 8}, {8})));
    World::Step(kDt);
    ASSERT_EQ(began.size(), 1u);  // the second waits for the launch delay
    // Two frames make up the 0.5 s launch delay.
    World::StepFrames(2, kDt);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ((std::vector<int>{began[0].caster, began[1].caster}), c.casters);
    EXPECT_EQ(began[1].origin, 3);
    EXPECT_EQ(began[0].targets, std::vector<int>{7});
    EXPECT_TRUE(began[0].struck.empty());
    EXPECT_EQ(began[1].struck, std::vector<int>{8});
    // Index 0 covers this flyer's own targets, which is 8 alone, and the hit is credited to 3 even
    // when the hop began at 7.
    began[1].path->OnHitPoint(0);
    EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{3, 8}}));
  }
}

TEST_F(SkillFlyerTest, AFlyerFinishesOnItsTimeItsPathsEndOrAHitAndTheSkillCompletesAfter) {
  struct Case {
    const char* name;
    // With 0 there is no time limit: the cases that ignore their report keep their flyer through
    // the whole wait.
    float keepTime;
    bool pathEndFinish, hitFinish;
    int report;  // 0 nothing, 1 path end, 2 hit point
    bool finishes;
  };
  // In the two ignored cases the other flag is switched on, which shows that a path end heeds
  // pathEndFinish alone and a hit heeds hitFinish alone.
  const Case cases[] = {
      {"lifetime", 0.5f, false, false, 0, true},      {"path end", 0, true, false, 1, true},
      {"path end ignored", 0, false, true, 1, false}, {"hit", 0, false, true, 2, true},
      {"hit ignored", 0, true, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    began.clear();
    completedAt.clear();
    player->Stop();
    flyer->keepTime = c.keepTime;
    flyer->pathEndFinish = c.pathEndFinish;
    flyer->hitFinish = c.hitFinish;
    auto a = FlyerDoc(0);
    Prepare(a.get());
    ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4}, {4})));
    World::Step(kDt);
    ASSERT_EQ(began.size(), 1u);
    Engine::Ref<SkillFlyerAsset> launched(static_cast<SkillFlyerAsset*>(nullptr));
    // The loop keeps the last flyer found, which is the launched one as long as no earlier flyer
    // survives. The Ref reads null once its object is destroyed, and the check after the steps
    // relies on that.
    for (auto* f : AllFlyers()) launched = Engine::Ref<SkillFlyerAsset>(f);
    if (c.report == 1) began[0].path->OnEnd();
    if (c.report == 2) began[0].path->OnHitPoint(4);
    World::StepFrames(4, kDt);
    EXPECT_EQ(launched.Get() == nullptr, c.finishes);
    EXPECT_EQ(completedAt.size(), c.finishes ? 1u : 0u);
    // An unfinished flyer would otherwise live on into the next case and could be picked up by
    // AllFlyers there.
    if (auto* f = launched.Get()) Engine::Object::Destroy(f->gameObject());
  }
}

TEST_F(SkillFlyerTest, ADelayedFinishTriggerNeverRunsAndAnUndelayedOneDoes) {
  // The two triggers differ in their delay alone; this one would fall due 0.25 s after the flyer
  // finishes at 0.5 s.
  AddTrigger(SkillFlyerEvent::Finish, 51, 0.25f);
  AddTrigger(SkillFlyerEvent::Finish, 52, 0);
  AddEffect(51, 5);
  AddEffect(52, 5);
  flyer->keepTime = 0.5f;
  auto a = FlyerDoc(0);
  Prepare(a.get());
  ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4}, {})));
  // Six frames are 1.5 s, well past the 0.75 s at which the delayed effect would be due and well
  // before either effect's end at 5 s.
  World::StepFrames(6, kDt);
  EXPECT_EQ(completedAt.size(), 1u);
  EXPECT_TRUE(Shown(51).empty());   // never shown
  EXPECT_EQ(Shown(52).size(), 1u);  // shown as the flyer finished, still playing
}

TEST_F(SkillFlyerTest, EffectsWithoutEndLiveAsLongAsTheirFlyerAndComeBackWithTrailsCleared) {
  AddTrigger(SkillFlyerEvent::Begin, 61);                                              // no "end": stays
  AddTrigger(SkillFlyerEvent::Begin, 62);                                              // "end" after 0.25 s
  AddTrigger(SkillFlyerEvent::Begin, 63, 0, SkillFlyerEffectTrigger::PosType::Child);  // follows the muzzle
  // The trail goes on the template before Prepare, so that the instance made from it has one as
  // well.
  AddEffect(61, -1)->AddComponent<Engine::TrailRenderer>();
  AddEffect(62, 0.25f);
  AddEffect(63, -1);
  auto a = FlyerDoc(0);
  Prepare(a.get());
  ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4}, {})));
  World::StepFrames(4, kDt);
  ASSERT_EQ(began.size(), 1u);
  ASSERT_EQ(Shown(61).size(), 1u);
  EXPECT_EQ(Parked(62), 1);  // its "end" gave it back
  ASSERT_EQ(Shown(63).size(), 1u);
  // The child effect sits on the launched flyer's muzzle.
  EXPECT_EQ(Shown(63)[0]->transform()->Position(), began[0].path->Tran()->Find("muzzle")->Position());
  auto* trail = Shown(61)[0]->GetComponent<Engine::TrailRenderer>();
  // The trail may have been cleared before, so the check after the return compares against this
  // count.
  const int clears = trail->ClearCount();
  Engine::Object::Destroy(began[0].path->Tran()->gameObject());  // the scripts destroy the flyer
  World::Step(kDt);
  EXPECT_EQ(Parked(61), 1);
  EXPECT_EQ(Parked(63), 1);
  EXPECT_EQ(trail->ClearCount(), clears + 1);
  World::Step(kDt);
  EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(SkillFlyerTest, TerminatingHitsWithLivingFlyersOnlyAndFinishesThoseThatEndAtTheirPath) {
  Anchor(1, {4, 0, 0});
  flyer->pathEndFinish = true;
  auto a = FlyerDoc(0, 0, true);
  Prepare(a.get());
  ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4}, {4})));
  World::Step(kDt);
  ASSERT_EQ(began.size(), 2u);
  // Two flyers are in flight here, and pathEndFinish lets this report end the first before the
  // skill is terminated.
  began[0].path->OnEnd();  // the first finishes and is destroyed
  World::Step(kDt);
  hits.clear();
  // Ending the feature counts as a hit for the flyer still in flight, and that flyer then finishes
  // because of pathEndFinish, which lets the skill complete.
  player->OnTriggerPoint("stop");
  EXPECT_EQ(hits, (std::vector<std::pair<int, int>>{{3, 4}}));  // the second only
  World::StepFrames(3, kDt);
  EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(SkillFlyerTest, ALaunchSequenceHoldsCompletionAndStopsWithThePlay) {
  // With 1 s between launches and 0.25 s of life there are stretches with no flyer at all, and the
  // skill must not take such a gap for its end.
  flyer->keepTime = kDt;  // each flyer is gone soon after launch
  auto a = FlyerDoc(1, 1.0f);
  Prepare(a.get());
  ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4, 5, 6}, {})));
  World::StepFrames(6, kDt);  // the first flyer is long gone, the second launched, the third waits
  EXPECT_EQ(began.size(), 2u);
  EXPECT_TRUE(Inst()->IsLaunching());
  EXPECT_TRUE(completedAt.empty());
  player->Stop();
  // Two more seconds pass, beyond the moment at which the third launch would have come.
  World::StepFrames(8, kDt);
  EXPECT_EQ(began.size(), 2u);  // stopped: the third never launches
  // Played again, the sequence runs to its end and the skill completes after it.
  ASSERT_TRUE(PlayInFrame(a.get(), Param(3, {4, 5}, {})));
  World::StepFrames(8, kDt);
  // The records were not cleared: two launches of the stopped play plus two of this one. The
  // single completion below shows that the stopped play reported none.
  EXPECT_EQ(began.size(), 4u);
  EXPECT_EQ(completedAt.size(), 1u);
}

TEST_F(SkillFlyerTest, FlyerTemplatesReadTheirFieldsFromTemplateData) {
  // Enum fields are given as numbers, and the checks pin their meaning: eveType 2 is Hit, posType
  // 0 is Child and posAnchor 9 is BehiterEachCenter.
  const auto data = nlohmann::json::parse(R"({"name": "bolt", "children": [{"name": "tip"}],
    "components": [{"type": "Game.SkillFlyerAsset", "fields": {
      "path": {"speedScale": 2, "pathTypeKey": "arc", "pathParams": ["1", "2"]},
      "keepTime": 1.5, "pathEndFinish": true, "hitFinish": false, "dontHit": true,
      "effects": [{"eveType": 2, "delay": 0.25, "effectId": 7, "posType": 0, "posAnchor": 9,
                   "posAnchorOffset": [0, 1, 0], "parant": {"path": "tip", "component": "Transform"}}]}}]})");
  std::string error;
  Engine::GameObject* go = Engine::BuildObjectTree(data, nullptr, nullptr, nullptr, error);
  ASSERT_NE(go, nullptr) << error;
  auto* f = go->GetComponent<SkillFlyerAsset>();
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f->path.SpeedScale(), 2);
  EXPECT_EQ(f->path.PathTypeKey(), "arc");
  EXPECT_EQ(f->path.PathParams(), (std::vector<std::string>{"1", "2"}));
  EXPECT_FLOAT_EQ(f->keepTime, 1.5f);
  EXPECT_TRUE(f->pathEndFinish && f->dontHit && !f->hitFinish);
  ASSERT_EQ(f->effects.size(), 1u);
  const SkillFlyerEffectTrigger& t = f->effects[0];
  EXPECT_EQ(t.eveType, SkillFlyerEvent::Hit);
  EXPECT_FLOAT_EQ(t.delay, 0.25f);
  EXPECT_EQ(t.effectId, 7);
  EXPECT_EQ(t.posType, SkillFlyerEffectTrigger::PosType::Child);
  EXPECT_EQ(t.posAnchor, Game::SkillPosAnchor::BehiterEachCenter);
  EXPECT_EQ(t.posAnchorOffset, glm::vec3(0, 1, 0));
  // The path in the data is resolved within the newly built tree, so the reference has to reach
  // this object's own child.
  EXPECT_EQ(t.parant.Get(), go->transform()->Find("tip"));
}

}  // namespace
