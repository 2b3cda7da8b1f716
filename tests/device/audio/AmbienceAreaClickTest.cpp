// Ambience, area and click sounds as the pooled sources show them.
#include "device/audio/AmbienceAudio.h"
#include "engine/physics/Physics.h"
#include "framework/pools/FrameworkPoolLoader.h"
#include "framework/pools/ScriptablePool.h"
#include "framework/schedule/Scheduler.h"
#include "tests/device/audio/AudioFixture.h"

namespace {

using Mode = Velmora::AudioItem::AudioPlayMode;

// Puts the framework's pool loader back after each test, because the click test replaces it with a
// lambda that captures the fixture.
class AmbienceAreaClickTest : public AudioTest::Fixture {
 protected:
  void TearDown() override {
    Velmora::FrameworkPoolLoader() = Velmora::DefaultPoolLoader();
    Fixture::TearDown();
  }
};

TEST_F(AmbienceAreaClickTest, AnAmbienceRunsWhileItsObjectIsActiveAndFadesOutOnItsOwn) {
  Velmora::AudioItem* wind = Item("wind", {"wind"}, Mode::SequenceLoop);
  wind->subItems[0].fadeOutTime = 1;
  auto* go = Engine::GameObject::Create("Ambience");
  // The object stays inactive until the item is assigned, so the activation that starts the
  // ambience already finds something to play.
  go->SetActive(false);
  auto* ambience = go->AddComponent<Velmora::AmbienceAudio>();
  ambience->ambienceSFX = Engine::Ref<Velmora::AudioItem>(wind);
  go->SetActive(true);
  Step();
  // This shared copy keeps the first player reachable after the component has moved on to a new
  // one.
  auto first = ambience->player;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"wind"});

  // Off and on again within a frame: a new player, the old one fades out by itself.
  go->SetActive(false);
  go->SetActive(true);
  ASSERT_NE(ambience->player, nullptr);
  EXPECT_NE(ambience->player, first);
  // Half of the one-second fade has passed, so the old player's volume is 1 - 0.5 / 1 = 0.5 while
  // the new one sounds beside it.
  Engine::World::Step(0.5f);
  EXPECT_TRUE(first->IsPlaying());
  EXPECT_NEAR(SourceOf(first)->volume(), 0.5f, 0.01f);
  EXPECT_EQ(PlayingClips().size(), 2u);
  // 0.5 and 0.6 make 1.1 seconds, just past the end of the fade.
  Engine::World::Step(0.6f);
  EXPECT_FALSE(first->IsPlaying());
  EXPECT_TRUE(ambience->player->IsPlaying());

  Engine::Object::DestroyImmediate(go);
  // Destroying the object also lets the sound fade out, so the check waits longer than the fade
  // takes.
  Engine::World::Step(1.1f);
  EXPECT_TRUE(PlayingClips().empty());
}

TEST_F(AmbienceAreaClickTest, AnAreaSoundsFromTheColliderEdgeNearestTheListener) {
  auto* ears = Engine::GameObject::Create("Camera");
  ears->AddComponent<Engine::AudioListener>();
  auto* area = Engine::GameObject::Create("River");
  // With size 2 around its centre, this box spans x from -11 to -9 and the other one from 9 to 11;
  // both span -1 to 1 in y and z.
  auto* near = area->AddComponent<Engine::BoxCollider>();
  near->SetCenter({-10, 0, 0});
  near->SetSize({2, 2, 2});
  auto* far = area->AddComponent<Engine::BoxCollider>();
  far->SetCenter({10, 0, 0});
  far->SetSize({2, 2, 2});
  auto* sound = area->AddComponent<Velmora::AreaAudio>();
  sound->audioItem = Engine::Ref<Velmora::AudioItem>(Item("river", {"river"}, Mode::SequenceLoop));
  sound->Setup();
  ASSERT_NE(sound->emitter.Get(), nullptr);
  EXPECT_EQ(sound->emitter->gameObject()->Name(), "Audio Source");
  EXPECT_EQ(sound->emitter->Parent(), area->transform());

  // Each expected point is the listener clamped to the nearer box. For (-5, 3, 0), x clamps to -9
  // and y to 1, a distance of about 4.5, while the other box is at least 14 away.
  const struct {
    glm::vec3 listener, emitter;
  } walk[] = {
      {{6, 0, 0}, {9, 0, 0}},          // nearer the second box
      {{-5, 3, 0}, {-9, 1, 0}},        // nearer the first
      {{10, 0.5f, 0}, {10, 0.5f, 0}},  // inside a box: the sound sits at the listener
      {{10.5f, 0, 0}, {10.5f, 0, 0}},  // and moves with it
  };
  for (const auto& w : walk) {
    ears->transform()->SetPosition(w.listener);
    Step();
    EXPECT_EQ(sound->emitter->Position(), w.emitter);
    EXPECT_EQ(SourceOf(sound->player)->transform()->Position(), w.emitter);
  }
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"river"});

  // Disabled it stops; enabled again it sets up anew with the same emitter.
  Engine::Transform* emitter = sound->emitter.Get();
  sound->SetEnabled(false);
  Step();
  EXPECT_TRUE(PlayingClips().empty());
  // The second box goes while the sound is disabled. The listener still stands at (10.5, 0, 0), so
  // the closest point left is the near face of the first box, (-9, 0, 0).
  Engine::Object::DestroyImmediate(far);
  sound->SetEnabled(true);
  EXPECT_EQ(sound->emitter.Get(), emitter);
  Step();
  EXPECT_EQ(sound->emitter->Position(), glm::vec3(-9, 0, 0));
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"river"});
}

TEST_F(AmbienceAreaClickTest, AnAreaWithoutListenerOrCollidersOrItemStaysQuiet) {
  auto* area = Engine::GameObject::Create("Marsh");
  area->transform()->SetPosition({3, 0, 0});
  auto* sound = area->AddComponent<Velmora::AreaAudio>();
  sound->Setup();  // no item: nothing at all
  EXPECT_EQ(sound->emitter.Get(), nullptr);
  EXPECT_EQ(sound->player, nullptr);

  sound->audioItem = Engine::Ref<Velmora::AudioItem>(Item("marsh", {"marsh"}, Mode::SequenceLoop));
  sound->Setup();
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert, "AreaAudio: the scene has no audio listener"),
            1u);
  Step();  // no listener: the update is skipped, the emitter stays where it was made
  EXPECT_EQ(sound->emitter->Position(), glm::vec3(3, 0, 0));

  Engine::GameObject::Create("Camera")->AddComponent<Engine::AudioListener>()->transform()->SetPosition(
      {1, 1, 1});
  // Switching off and on sets the component up again, which lets it pick up the listener created
  // after the first set-up.
  sound->SetEnabled(false);
  sound->SetEnabled(true);
  Step();  // no colliders: the world origin
  EXPECT_EQ(sound->emitter->Position(), glm::vec3(0));
}

TEST_F(AmbienceAreaClickTest, AClickSoundLoadsItsItemPlaysItOnceAndFreesThePoolsReference) {
  Velmora::Scheduler::Start();
  Item("tick", {"tick"});
  // Serves items from the fixture's map by asset name and answers within the call; an unknown name
  // gets null and an error text.
  Velmora::FrameworkPoolLoader() = [this](const Velmora::AssetID& id, std::type_index,
                                          const Velmora::PoolLoadDone& done) {
    auto it = items.find(id.AssetName());
    if (it == items.end()) return done(nullptr, "no such sound");
    done(it->second.get(), "");
  };
  auto* button = Engine::GameObject::Create("Button");
  auto* click = button->AddComponent<Velmora::ClickSound>();
  Engine::PointerEventData e(nullptr);
  for (const char* name : {"tick", "missing"}) {
    SCOPED_TRACE(name);
    const Velmora::AssetID id("sfx", name);
    click->audioAsset = id;
    // The play history grows over both rounds, so each round is compared with its own starting
    // count.
    const std::size_t before = Velmora::AudioManager::Instance()->Played().size();
    click->OnPointerClick(e);
    Step(2);
    const bool found = std::string(name) == "tick";
    EXPECT_EQ(Velmora::AudioManager::Instance()->Played().size(), before + (found ? 1 : 0));
    EXPECT_EQ(PlayingClips(), found ? std::vector<std::string>{"tick"} : std::vector<std::string>{});
    // The pool keeps an entry for the id even when the load failed, and in both cases the click
    // must leave no reference on it.
    ASSERT_NE(Velmora::ScriptablePool::Instance().Find(id), nullptr);
    EXPECT_EQ(Velmora::ScriptablePool::Instance().Find(id)->ReferenceCount(), 0);
    // Lets the one-second tick run out, so the round with the missing sound starts in silence.
    Engine::World::Step(1.0f);
  }
}

TEST_F(AmbienceAreaClickTest, AClickSoundWithAnEmptyAssetIdPlaysNothing) {
  auto* button = Engine::GameObject::Create("Button");
  auto* click = button->AddComponent<Velmora::ClickSound>();
  Engine::PointerEventData e(nullptr);
  e.pointerPress = Engine::Ref<Engine::GameObject>(button);
  // The bundle is named but the asset is not, and that alone has to stop the click from playing.
  click->audioAsset = Velmora::AssetID("sfx", "");
  click->OnPointerClick(e);
  // A few frames pass first, so a sound started late would show up too.
  Step(3);
  EXPECT_TRUE(PlayingClips().empty());
  EXPECT_EQ(Velmora::AudioManager::Instance()->Played().size(), 0u);
}

}  // namespace
