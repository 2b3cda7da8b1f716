// The game's components placed in a level built by the bundle builder: the fields a scene
// sets on them are template fields, and the components that read them when they are
// created (in Awake, OnEnable or Start) behave as they do made in code.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/anim/AnimationEventHandler.h"
#include "battle/anim/AnimatorBehaviours.h"
#include "battle/anim/BattleEnterEffect.h"
#include "battle/anim/EffectAttacher.h"
#include "battle/anim/MotionBlurEffects.h"
#include "battle/skill/SkillAsset.h"
#include "battle/skill/SkillManager.h"
#include "binding/components/AllComponentTypes.h"
#include "device/audio/AudioItem.h"
#include "device/audio/GameAudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/schedule/Scheduler.h"
#include "shell/camera/MinimapCamera.h"
#include "shell/net/NetworkManager.h"
#include "tests/tools/BuiltLevelFixture.h"

namespace {

namespace fs = std::filesystem;
using BuiltLevel::Find;

// Null stands both for a missing object and for an object without a T, so a row that has to
// survive a bad level asserts on the pointer before its first use.
template <class T>
T* FindComponent(const std::string& name) {
  Engine::GameObject* go = Find(name);
  return go ? go->GetComponent<T>() : nullptr;
}

// Replaces the loaders behind effect templates and sounds, so the rows see what the components ask
// for. One fixture object serves all the rows of a test and the request lists are not emptied
// between them: an exact comparison, such as the one on soundsAsked, holds as long as no earlier
// row asks for a sound.
class GameContentFieldsTest : public BuiltLevel::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    Velmora::Scheduler::Start();
    Game::RegisterAllDataAssetTypes();
    // Effect templates come from code: each load answers at once with a fresh inactive template.
    Game::GameObjectPool::Loader() = [this](const Velmora::AssetID& id,
                                            const Game::GameObjectPool::LoadDone& done) {
      templatesAsked.push_back(id);
      Engine::GameObject* t = Engine::GameObject::Create("Template " + id.AssetName());
      t->SetActive(false);
      // Answers before the loader returns, which is why the pool row can look up the pool of e42
      // straight after LoadResident, with no world step in between.
      done(t, "");
    };
    // Each sound load is noted and then failed with a null object; the rows look just at the paths
    // asked for.
    Game::AudioManager::PathLoader() =
        [this](const std::string& path, std::type_index,
               const std::function<void(Engine::Object*, const std::string&)>& done) {
          soundsAsked.push_back(path);
          done(nullptr, "no sounds here");
        };
  }
  // Puts the loaders back before the base class clears up, since the two set in SetUp hold a
  // pointer to this fixture. The skill loader is replaced inside a row but restored here, as an
  // ASSERT that fails leaves the row's lambda at once and would skip a restore at its end.
  void TearDown() override {
    Game::GameObjectPool::Loader() = Game::GameObjectPool::DefaultLoader();
    Game::AudioManager::PathLoader() = Game::AudioManager::DefaultPathLoader();
    Game::SkillManager::Loader() = Game::SkillManager::DefaultLoader();
    Fixture::TearDown();
  }

 public:
  // What the components asked of the asset seams.
  std::vector<Velmora::AssetID> templatesAsked;
  std::vector<std::string> soundsAsked;
};

bool Contains(const std::vector<Velmora::AssetID>& ids, const Velmora::AssetID& id) {
  for (const auto& i : ids)
    if (i.Equals(id)) return true;
  return false;
}

// Each row: a level, other files of its bundle, then what the components did with their
// fields once the level was read.
TEST_F(GameContentFieldsTest, GameComponentsSeeTheirSceneFieldsWhenCreated) {
  // check gets the fixture as an argument because its lambdas capture nothing. They return void,
  // as the ASSERT macros need, and a failed ASSERT ends just that lambda, so the loop still goes
  // on to the console search.
  struct Row {
    const char* what;
    const char* scene;
    std::vector<std::pair<std::string, std::string>> files;
    std::function<void(GameContentFieldsTest&)> check;
  } rows[] = {
      {"the network manager walks the pacing table's keys, taken when it is created, in the scene's order",
       R"({"objects": [{"name": "Net", "components": [{"type": "Game.NetworkManager",
           "fields": {"m_recvCfgList": {"_keys": [100, 10], "_values": [20, 2]}}}]}]})",
       {},
       [](GameContentFieldsTest&) {
         auto* net = FindComponent<Game::NetworkManager>("Net");
         ASSERT_NE(net, nullptr);
         EXPECT_EQ(net->keys, (std::vector<int>{100, 10}));
         // 5 is below both keys. Walking 100 first gives 20, while a walk in rising order would
         // stop at 10 and give 2, so this line depends on the scene's order being kept.
         EXPECT_EQ(net->PacingLimit(5), 20);  // the first key above the queue wins
         EXPECT_EQ(net->PacingLimit(50), 20);
         EXPECT_EQ(net->PacingLimit(500), -1);
       }},
      {"the audio manager hands its source range to the sound manager when created",
       R"({"objects": [{"name": "Audio", "components": [{"type": "Game.AudioManager",
           "fields": {"SourceMinDistance": 2, "SourceMaxDistance": 40}}]}]})",
       {},
       [](GameContentFieldsTest&) {
         EXPECT_EQ(Game::AudioManager::Singleton(), FindComponent<Game::AudioManager>("Audio"));
         // The scene sets the range on Game::AudioManager, but it is read here from statics of
         // Velmora::AudioManager, a different class with the same short name.
         EXPECT_FLOAT_EQ(Velmora::AudioManager::SourceMinDistance, 2);
         EXPECT_FLOAT_EQ(Velmora::AudioManager::SourceMaxDistance, 40);
       }},
      {"the pool sweeps destroyed instances at the scene's interval and keeps its resident templates",
       R"({"objects": [{"name": "Pool", "components": [{"type": "Game.GameObjectPool", "fields": {
           "m_TrashRecycleInterval": 0.5,
           "defaultPoolStrategy": {"cacheReleaseTime": 1, "cacheMinCount": 7, "poolReleaseTime": -1},
           "m_AlwaysInPool": [{"bundleName": "effect/e42", "assetName": "e42"}]}}]}]})",
       {},
       [](GameContentFieldsTest& t) {
         auto* pool = Game::GameObjectPool::Singleton();
         ASSERT_NE(pool, nullptr);
         Engine::GameObject* original = Engine::GameObject::Create("Crate");
         pool->RegisterPool(original);
         Engine::GameObject* crate = pool->Get(original, nullptr);
         ASSERT_NE(crate, nullptr);
         EXPECT_EQ(pool->LookUpCount(), 1);
         // Destroyed directly and not handed back to the pool, so the look-up entry is left for
         // the timed sweep to drop.
         Engine::Object::DestroyImmediate(crate);
         for (int i = 0; i < 40; ++i) Engine::World::Step(0.02f);  // 0.8 s: one sweep at 0.5, none at 10
         EXPECT_EQ(pool->LookUpCount(), 0);
         pool->LoadResident();
         EXPECT_TRUE(Contains(t.templatesAsked, Velmora::AssetID("effect/e42", "e42")));
         // A loaded template without a strategy of its own takes the scene's default.
         Game::GameObjectPool::Pool* resident = pool->FindPool(Velmora::AssetID("effect/e42", "e42"));
         ASSERT_NE(resident, nullptr);
         EXPECT_EQ(resident->Strategy().CacheMinCount(), 7);
         EXPECT_EQ(resident->Strategy().PoolReleaseTime(), -1);
       }},
      {"the entry effect switches on the blur the scene gave it when it is enabled",
       R"({"objects": [
          {"name": "Battle", "children": [
          {"name": "VCam", "tag": "MainVirtualCamera", "transform": {"position": [1, 2, 3]},
           "components": [{"type": "Game.MotionBlurEffects", "enabled": false}]},
          {"name": "Entry", "components": [{"type": "Game.BattleEnterEffect", "fields": {"motionBlur": "VCam"}}]}]}]})",
       {},
       [](GameContentFieldsTest&) {
         // The scene places this component disabled, so finding it enabled further down is the
         // work of Entry, whose motionBlur field names the object and is resolved to the component
         // on it.
         auto* blur = FindComponent<Game::MotionBlurEffects>("VCam");
         ASSERT_NE(blur, nullptr);
         EXPECT_EQ(FindComponent<Game::BattleEnterEffect>("Entry")->MotionBlur(), blur);
         EXPECT_TRUE(blur->Enabled());
         // Entry has no position in the scene, so (1, 2, 3) has come from VCam.
         EXPECT_EQ(Find("Entry")->transform()->Position(), Engine::Vector3(1, 2, 3));
         // Switching the object off disables the effect, which has to undo what it did when
         // enabled: the blur goes off again.
         Find("Entry")->SetActive(false);
         EXPECT_FALSE(blur->Enabled());
       }},
      {"the effect attacher shows its scene slots when it starts, under their parents at their offsets",
       R"({"objects": [
          {"name": "Pool", "components": [{"type": "Game.GameObjectPool"}]},
          {"name": "Hero", "children": [{"name": "Hand", "transform": {"position": [5, 0, 0]}}],
           "components": [{"type": "Game.EffectAttacher", "fields": {"m_Data": [
             {"key": "aura", "effectId": 1001, "parent": "Hand", "offset": [0, 1, 0]},
             {"key": "hidden", "effectId": 1002, "visible": false}]}}]}]})",
       {},
       [](GameContentFieldsTest& t) {
         auto* attacher = FindComponent<Game::EffectAttacher>("Hero");
         ASSERT_NE(attacher, nullptr);
         ASSERT_EQ(attacher->m_Data.size(), 2u);
         Engine::World::Step(0.016f);  // the pool hands out on its update
         EXPECT_TRUE(Contains(t.templatesAsked, Game::ResManager::PathToAssetID("effect/1001.prefab")));
         // The hidden slot does not even ask for its template; hiding is more than switching a
         // loaded object off.
         EXPECT_FALSE(Contains(t.templatesAsked, Game::ResManager::PathToAssetID("effect/1002.prefab")));
         Engine::GameObject* aura = attacher->m_Data[0]->obj.Get();
         ASSERT_NE(aura, nullptr);
         EXPECT_EQ(aura->transform()->Parent(), Find("Hand")->transform());
         // Hand is at (5, 0, 0) in a Hero with no position of its own, and the slot's offset adds
         // (0, 1, 0), which makes (5, 1, 0) in the world.
         EXPECT_EQ(aura->transform()->Position(), Engine::Vector3(5, 1, 0));
         EXPECT_FALSE(attacher->m_Data[1]->defaultVisble);  // taken from the scene's value when created
       }},
      {"the animation-event handler plays the scene's bindings for an event",
       R"({"objects": [
          {"name": "Pool", "components": [{"type": "Game.GameObjectPool"}]},
          {"name": "Audio", "components": [{"type": "Game.AudioManager"}]},
          {"name": "Hero", "components": [{"type": "Game.AnimationEventHandler", "fields": {
           "effects": {"data": [{"key": "step", "effectId": 77, "stateEnd": false}]},
           "audios": {"data": [{"key": "step", "path": "sound/step"}, {"key": "jump", "path": "sound/jump"}]}}}]}]})",
       {},
       [](GameContentFieldsTest& t) {
         auto* handler = FindComponent<Game::AnimationEventHandler>("Hero");
         ASSERT_NE(handler, nullptr);
         // The name is matched against both lists: step is a key in effects and in audios, so one
         // event asks for an effect template and a sound.
         handler->OnEvent("step");
         Engine::World::Step(0.016f);
         // Equality, not a search, also shows that the jump binding stayed quiet and that step
         // asked for its sound once.
         EXPECT_EQ(t.soundsAsked, (std::vector<std::string>{"sound/step"}));
         EXPECT_TRUE(Contains(t.templatesAsked, Game::ResManager::EffectIdToAssetId(77)));
       }},
      {"the synchroniser copies the parameters named in the scene, hashed when it is created",
       R"({"objects": [
          {"name": "Pair", "children": [
          {"name": "Leader", "components": [{"type": "Animator"}]},
          {"name": "Follower", "components": [{"type": "Animator"}, {"type": "Velmora.AnimatorSynchronizer",
           "fields": {"source": "Leader", "floatParams": ["Speed"], "booleanParams": ["Grounded"]}}]}]}]})",
       {},
       [](GameContentFieldsTest&) {
         // Builds a fresh controller for each animator. They are assigned after the level is up,
         // when the synchroniser already exists and has hashed its names, so it cannot depend on a
         // controller at its creation.
         auto make = [] {
           auto c = std::make_shared<Engine::AnimatorController>();
           c->AddParameter("Speed", Engine::AnimatorControllerParameterType::Float);
           c->AddParameter("Grounded", Engine::AnimatorControllerParameterType::Bool);
           c->AddParameter("Other", Engine::AnimatorControllerParameterType::Float);
           return c;
         };
         auto* leader = FindComponent<Engine::Animator>("Leader");
         auto* follower = FindComponent<Engine::Animator>("Follower");
         ASSERT_NE(leader, nullptr);
         ASSERT_NE(follower, nullptr);
         leader->SetRuntimeAnimatorController(make());
         follower->SetRuntimeAnimatorController(make());
         leader->SetFloat("Speed", 3);
         leader->SetBool("Grounded", true);
         leader->SetFloat("Other", 9);
         Engine::World::Step(0.016f);
         EXPECT_FLOAT_EQ(follower->GetFloat("Speed"), 3);
         EXPECT_TRUE(follower->GetBool("Grounded"));
         // Both controllers have Other, but the scene names only Speed and Grounded, so the
         // leader's 9 is not carried over and the follower keeps 0.
         EXPECT_FLOAT_EQ(follower->GetFloat("Other"), 0);
       }},
      {"the minimap converts with the scene's texture and the orthographic size it took when created",
       R"({"objects": [{"name": "Map", "transform": {"position": [0, 0, -10]}, "components": [
          {"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 50}},
          {"type": "Game.MinimapCamera", "fields": {"mapTexture": {"asset": "map"}, "opacity": true,
           "size": [400, 300]}}]}]})",
       {{"map.tex.json", R"({"width": 200, "height": 100})"}},
       [](GameContentFieldsTest&) {
         auto* map = Game::MinimapCamera::Instance();
         ASSERT_NE(map, nullptr);
         EXPECT_TRUE(map->Opacity());
         EXPECT_EQ(map->Size(), glm::vec2(400, 300));
         EXPECT_FALSE(map->MapCamera()->Enabled());
         // 200 pixels across 100 world units: 10 units right is 20 pixels.
         const glm::vec2 uv = map->TransformWorldToUV({10, 10, 0});
         EXPECT_FLOAT_EQ(uv.x, 20);
         // An orthographic size of 50 is half the visible height, so 100 units cover the 100
         // pixels of the texture's height: one pixel a unit, and 10 stays 10.
         EXPECT_FLOAT_EQ(uv.y, 10);
       }},
      {"a copy of a built template follows, and switches, its own objects rather than the template's",
       R"({"objects": [{"name": "Ground"}]})",
       {{"Pair.prefab.json", R"({"name": "Pair", "children": [
           {"name": "Leader", "transform": {"position": [1, 0, 0]}},
           {"name": "Follower", "components": [{"type": "TransformByTarget", "fields": {"target": "Leader"}}]},
           {"name": "Blur", "components": [{"type": "Game.MotionBlurEffects", "enabled": false}]},
           {"name": "Entry", "components": [{"type": "Game.BattleEnterEffect", "fields": {"motionBlur": "Blur"}}]}]})"}},
       [](GameContentFieldsTest&) {
         // Takes the first loaded bundle to be this row's own, which holds as long as the bundles
         // of earlier rows are unloaded before the new one is read.
         auto* original =
             Engine::AssetBundle::GetAllLoadedAssetBundles().front()->LoadAsset<Engine::GameObject>("Pair");
         ASSERT_NE(original, nullptr);
         Engine::GameObject* copy = Engine::Instantiate(original);
         Engine::Transform* leader = copy->transform()->Find("Leader");
         ASSERT_NE(leader, nullptr);
         // The template's Leader is at x 1. Moving the copy's to 7 separates the two: a follower
         // still tied to the template would end at 1.
         leader->SetPosition({7, 0, 0});
         Engine::World::Step(0.016f);
         EXPECT_EQ(copy->transform()->Find("Follower")->Position(), Engine::Vector3(7, 0, 0));
         auto* blur = copy->transform()->Find("Blur")->gameObject()->GetComponent<Game::MotionBlurEffects>();
         EXPECT_TRUE(blur->Enabled());
         // The copy's Entry was enabled after Instantiate and switched a blur on. The template's
         // being still off shows that the reference was carried over to the copy's own Blur.
         EXPECT_FALSE(original->transform()
                          ->Find("Blur")
                          ->gameObject()
                          ->GetComponent<Game::MotionBlurEffects>()
                          ->Enabled());
       }},
      {"a skill that fails to load is stood in for by the scene's default skill",
       R"({"objects": [{"name": "Skills", "components": [{"type": "Game.SkillManager",
           "fields": {"defaultAsset": {"asset": "Fallback"}}}]}]})",
       {{"Fallback.skill.json", R"({"time": 2.5})"}},
       [](GameContentFieldsTest&) {
         auto* skills = Game::SkillManager::Singleton();
         ASSERT_NE(skills, nullptr);
         // Replaced after the level is loaded, for the one skill asked for below. The answer is
         // null and comes at once, so a load started by Register has failed before GetAsset is
         // called.
         Game::SkillManager::Loader() =
             [](const Velmora::AssetID&, std::type_index,
                const std::function<void(Engine::Object*, const std::string&)>& done) {
               done(nullptr, "no such skill");
             };
         skills->Register("Missing");
         Game::SkillAsset* stand_in = skills->GetAsset("Missing");
         ASSERT_NE(stand_in, nullptr);
         EXPECT_FLOAT_EQ(stand_in->Time(), 2.5f);
       }},
  };
  for (auto& row : rows) {
    SCOPED_TRACE(row.what);
    // gtest has already run SetUp, so each row closes that state before opening its own. The pairs
    // stay matched, and gtest's TearDown closes the last row.
    TearDown();
    SetUp();
    LoadLevel(row.scene, row.files);
    if (HasFailure()) continue;
    row.check(*this);
    // Searched after the check, so messages logged while the check stepped the world count too.
    for (const auto& line : Engine::Console::Lines())
      EXPECT_EQ(line.text.find("unknown"), std::string::npos) << line.text;
  }
}

// A value a scene could not give is refused by the builder, naming the component and field.
TEST_F(GameContentFieldsTest, TheBuilderRefusesMalformedGameFieldsByName) {
  // named is the outer field even when the mistake lies deeper, as with the numeric key inside
  // audios.data. The mistakes are of three kinds: a misspelt or extra member, a JSON value of the
  // wrong kind, and a number far beyond an int (1e300).
  struct Row {
    const char* component;
    const char* fields;
    const char* named;
  } rows[] = {
      {"Game.NetworkManager", R"({"m_recvCfgList": {"_keys": [1], "values": [2]}})", "m_recvCfgList"},
      {"Game.NetworkManager", R"({"m_recvCfgList": {"_keys": [1e300], "_values": [2]}})", "m_recvCfgList"},
      {"Game.GameObjectPool", R"({"m_AlwaysInPool": [{"bundle": "a", "assetName": "b"}]})", "m_AlwaysInPool"},
      {"Game.GameObjectPool", R"({"defaultPoolStrategy": {"cacheMinCount": "many"}})", "defaultPoolStrategy"},
      {"Game.EffectAttacher", R"({"m_Data": [{"key": "a", "effectId": 1, "colour": 2}]})", "m_Data"},
      {"Game.AnimationEventHandler", R"({"audios": {"data": [{"key": 3}]}})", "audios"},
      {"Game.AudioManager", R"({"SourceMaxDistance": "far"})", "SourceMaxDistance"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.component) + " " + row.fields);
    fs::remove_all(dir);
    // The quote that ends the first piece opens the type's name and the one that starts the next
    // piece closes it; fields goes in as it stands, so a row writes it as a whole JSON object.
    const auto r = BuildLevel(std::string(R"({"objects": [{"name": "Thing", "components": [{"type": ")") +
                              row.component + R"(", "fields": )" + row.fields + "}]}]}");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(row.component), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(row.named), std::string::npos) << r.error;
  }
}

}  // namespace
