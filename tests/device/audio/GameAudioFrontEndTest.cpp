// The game's audio front end: music requests where only the latest plays, effects with
// their switch and volume, handles stopped before or after loading, listeners, the
// fixed error texts, and the trigger components.
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/eventsystem/Selectable.h"
#include "tests/device/audio/AudioFixture.h"

namespace {

using Game::AudioManager;

// Adds the game's front end and three items to the shared audio fixture. The two music items are
// SequenceLoop, so they sound until something stops them, and PlayingClips then shows which
// request won without any timing.
class GameAudioFrontEndTest : public AudioTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    game = Engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    Item("music/a", {"a"}, Velmora::AudioItem::AudioPlayMode::SequenceLoop);
    Item("music/b", {"b"}, Velmora::AudioItem::AudioPlayMode::SequenceLoop);
    Item("sfx/hit", {"hit"});
  }
  // Belongs to the "Audio" object. Two tests destroy that object midway, and the pointer must not
  // be used after that point.
  AudioManager* game = nullptr;
};

TEST_F(GameAudioFrontEndTest, OnlyTheLatestMusicRequestPlaysWhicheverLoadCompletesFirst) {
  // With answerAtOnce off, a request waits in pending until Answer names its path, so the test and
  // not the loader chooses which load completes first.
  answerAtOnce = false;
  for (bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "A loads first" : "B loads first");
    // Without this the second round would start with "b" still sounding from the first, and the
    // expectation could hold although nothing new had played.
    game->StopBg();
    Step();
    game->PlayBg("music/a");
    game->PlayBg("music/b");
    Answer(aFirst ? "music/a" : "music/b");
    Answer(aFirst ? "music/b" : "music/a");
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"b"});
  }

  // StopBg keeps a load in flight; the flag switched off drops it.
  game->StopBg();
  game->PlayBg("music/a");
  game->StopBg();
  Answer("music/a");
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"a"});
  // Here "a" is sounding and "b" is still loading, so switching the flag off has two jobs: silence
  // the one at once, and void the other so that its later answer starts nothing.
  game->PlayBg("music/b");
  game->SetBgFlag(false);
  EXPECT_TRUE(PlayingClips().empty());
  Answer("music/b");
  EXPECT_TRUE(PlayingClips().empty());
  EXPECT_EQ(game->BgPlayer(), nullptr);

  // While the flag is off a request loads nothing and still drops the one in flight.
  game->SetBgFlag(true);
  game->PlayBg("music/a");
  game->SetBgFlag(false);
  game->PlayBg("music/b");
  // The flag is on again before the answer arrives, so the silence below cannot come from the
  // flag's state at that moment. The one pending entry is "music/a"; the request for "music/b"
  // queued nothing.
  game->SetBgFlag(true);
  ASSERT_EQ(pending.size(), 1u);
  Answer("music/a");
  EXPECT_TRUE(PlayingClips().empty());

  // The item form drops a load in flight too.
  game->PlayBgByAssetID(Velmora::AssetID("music", "music/a"));
  // This form already has its item and needs no load, so "b" plays at once; the answer for
  // "music/a" arrives afterwards and must not replace it.
  game->PlayBg(items["music/b"].get());
  Answer("music/a");
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"b"});
}

TEST_F(GameAudioFrontEndTest, FailedLoadsLogTheirFixedTextsAndPlayNothing) {
  struct Case {
    std::function<void(AudioManager&)> request;
    const char* line;
  };
  // For an asset ID the text has both parts, as in "music: gone", while the loader's own error
  // names only the asset. Effects log "PlayEffect" in both forms, whereas music logs the name of
  // the form used.
  const Case cases[] = {
      {[](AudioManager& m) { m.PlayBg("music/none"); },
       "PlayBg ERROR Path=music/none,error=no sound music/none"},
      {[](AudioManager& m) { m.PlayBgByAssetID(Velmora::AssetID("music", "gone")); },
       "PlayBgByAssetID ERROR AssetID=music: gone,error=no sound gone"},
      {[](AudioManager& m) { m.PlayEffect("sfx/none"); },
       "PlayEffect ERROR Path=sfx/none,error=no sound sfx/none"},
      {[](AudioManager& m) { m.PlayEffectByAssetID(Velmora::AssetID("sfx", "lost")); },
       "PlayEffect ERROR AssetID=sfx: lost,error=no sound lost"},
  };
  game->PlayBg("music/a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    c.request(*game);
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, c.line), 1u);
    EXPECT_EQ(PlayingClips(), std::vector<std::string>{"a"});  // the music goes on
  }
  // An object that is not a sound item plays nothing and logs nothing.
  answerAtOnce = false;
  Engine::TextAsset text("text", "not a sound");
  game->PlayEffect("sfx/text");
  Answer("sfx/text", "", &text);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 4u);
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"a"});
}

TEST_F(GameAudioFrontEndTest, EffectsFollowTheSwitchAndTakeTheVolumeOfTheirStart) {
  auto* hand = Engine::GameObject::Create("Hand");
  hand->transform()->SetPosition({1, 2, 3});
  game->SetEffectVolume(0.5f);
  auto handle = game->PlayEffectHandle3D("sfx/hit", hand->transform());
  ASSERT_NE(handle->AP, nullptr);
  Engine::AudioSource* s = SourceOf(handle->AP);
  Step();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->volume(), 0.5f);
  EXPECT_EQ(s->transform()->Position(), glm::vec3(1, 2, 3));
  game->SetEffectVolume(0.2f);
  EXPECT_FLOAT_EQ(s->volume(), 0.5f);  // only later effects take it
  EXPECT_FLOAT_EQ(game->PlayEffectHandle("sfx/hit")->AP->Volume(), 0.2f);

  game->SetEffectFlag(false);
  EXPECT_TRUE(s->isPlaying());  // effects already playing go on
  game->PlayEffect("sfx/hit");
  game->PlayEffectByAssetID(Velmora::AssetID("sfx", "sfx/hit"));
  EXPECT_TRUE(pending.empty());
  EXPECT_EQ(Velmora::AudioManager::Instance()->Played().size(), 2u);

  // The flag switched off while a load is in flight drops it.
  game->SetEffectFlag(true);
  answerAtOnce = false;
  game->PlayEffect("sfx/hit");
  game->SetEffectFlag(false);
  Answer("sfx/hit");
  EXPECT_EQ(Velmora::AudioManager::Instance()->Played().size(), 2u);
}

// StopEffect works in two ways. Before the load is answered there is no player, so it sets IsStop
// and the answer then starts nothing. Once AP is set it stops that player instead and leaves both
// fields as they are, so IsStop does not tell whether a started sound was stopped.
TEST_F(GameAudioFrontEndTest, AHandleStoppedBeforeItsLoadNeverStartsAndAfterItStopsTheSound) {
  answerAtOnce = false;
  auto early = game->PlayEffectHandle("sfx/hit");
  early->StopEffect();
  EXPECT_TRUE(early->IsStop);
  Answer("sfx/hit");
  EXPECT_EQ(early->AP, nullptr);
  EXPECT_TRUE(PlayingClips().empty());

  auto late = game->PlayEffectHandle("sfx/hit");
  Answer("sfx/hit");
  ASSERT_NE(late->AP, nullptr);
  EXPECT_TRUE(late->AP->IsPlaying());
  late->StopEffect();
  EXPECT_FALSE(late->AP->IsPlaying());
  EXPECT_NE(late->AP, nullptr);
  EXPECT_FALSE(late->IsStop);
}

// The music switch starts on, so setting it to true is silent and the next two calls give "bg off"
// and "bg on". The second SetEffectFlag(false) is silent too, and the last change comes after the
// listener's removal, which leaves three entries.
TEST_F(GameAudioFrontEndTest, SwitchListenersHearOnlyRealChangesOfTheirOwnSwitch) {
  std::vector<std::string> heard;
  game->OnBgFlagChange.Add([&](bool v) { heard.push_back(std::string("bg ") + (v ? "on" : "off")); });
  auto fx =
      game->OnEffectFlagChange.Add([&](bool v) { heard.push_back(std::string("fx ") + (v ? "on" : "off")); });
  game->PlayBg("music/a");
  game->SetBgFlag(true);
  game->SetBgFlag(false);
  EXPECT_EQ(game->BgPlayer(), nullptr);
  EXPECT_TRUE(PlayingClips().empty());
  game->SetBgFlag(true);
  EXPECT_TRUE(PlayingClips().empty());  // music is not restarted: the scripts ask again
  game->SetEffectFlag(false);
  game->SetEffectFlag(false);
  game->OnEffectFlagChange.Remove(fx);
  game->SetEffectFlag(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"bg off", "bg on", "fx off"}));

  // A listener removing another during the call: the list as it stood is told.
  Engine::Action<bool>::Token second = 0;
  int secondCalls = 0;
  // The token is captured by reference because the listener it names is added afterwards. On the
  // first change this listener removes the second, which is still told since it was in the list
  // when the call began, giving 1; on the second change it is gone, so the count stays at 1.
  game->OnBgFlagChange.Add([&](bool) { game->OnBgFlagChange.Remove(second); });
  second = game->OnBgFlagChange.Add([&](bool) { ++secondCalls; });
  game->SetBgFlag(false);
  game->SetBgFlag(true);
  EXPECT_EQ(secondCalls, 1);
}

// Unlike effects, which keep the volume of their start, music takes a new value while it plays.
// The front end also keeps the value for the next track: "b" starts at 0.25 without another
// SetBgVolume.
TEST_F(GameAudioFrontEndTest, BgVolumeChangesTheMusicAtOnce) {
  game->PlayBg("music/a");
  Engine::AudioSource* s = SourceOf(game->BgPlayer());
  game->SetBgVolume(0.25f);
  EXPECT_FLOAT_EQ(s->volume(), 0.25f);
  EXPECT_FLOAT_EQ(game->BgPlayer()->Volume(), 0.25f);
  game->PlayBg("music/b");
  EXPECT_FLOAT_EQ(SourceOf(game->BgPlayer())->volume(), 0.25f);
}

TEST_F(GameAudioFrontEndTest, ALoadAnsweredAfterTheFrontEndIsGoneIsDropped) {
  answerAtOnce = false;
  game->PlayBg("music/a");
  game->PlayEffect("sfx/hit");
  bool told = false;
  game->OnBgFlagChange.Add([&](bool) { told = true; });
  // Both loads are still in flight when their requester is destroyed, so the answers run after it
  // and must not reach it. The listener shows that neither the destruction nor the late answers
  // count as a change of the music switch.
  Engine::Object::DestroyImmediate(game->gameObject());
  EXPECT_EQ(AudioManager::Singleton(), nullptr);
  AnswerAll();
  EXPECT_TRUE(PlayingClips().empty());
  EXPECT_FALSE(told);
}

TEST_F(GameAudioFrontEndTest, TriggerComponentsPlayThroughTheFrontEnd) {
  auto* panel = Engine::GameObject::Create("Panel");
  // The object is inactive while the component is added and given its paths. On an active object
  // the component would be enabled before enableAudio is set.
  panel->SetActive(false);
  auto* onEnable = panel->AddComponent<Game::AudioEnablePlay>();
  onEnable->enableAudio = "sfx/hit";
  onEnable->disableAudio = "sfx/none";
  panel->SetActive(true);
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"hit"});
  panel->SetActive(false);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "PlayEffect ERROR Path=sfx/none"), 1u);

  auto* button = Engine::GameObject::Create("Button");
  auto* click = button->AddComponent<Game::AudioEventClick>();
  click->audioPath = "sfx/hit";
  Engine::PointerEventData e(nullptr);
  click->OnPointerClick(e);  // no pressed object: nothing
  EXPECT_EQ(PlayingClips().size(), 1u);
  e.pointerPress = Engine::Ref<Engine::GameObject>(button);
  click->OnPointerClick(e);
  EXPECT_EQ(PlayingClips().size(), 2u);

  Item("sfx/on", {"on"});
  Item("sfx/off", {"off"});
  auto* box = Engine::GameObject::Create("Box");
  auto* toggle = box->AddComponent<Engine::Toggle>();
  auto* onToggle = box->AddComponent<Game::AudioTogglePlay>();
  EXPECT_EQ(onToggle->toggle.Get(), toggle);
  onToggle->onAudio = "sfx/on";
  onToggle->inAudio = "sfx/off";
  toggle->SetIsOn(false);
  toggle->SetIsOn(true);
  const auto playing = PlayingClips();
  EXPECT_EQ(std::count(playing.begin(), playing.end(), "off"), 1);
  EXPECT_EQ(std::count(playing.begin(), playing.end(), "on"), 1);

  // Two bindings of one key play both; keys compare by ordinal.
  Game::AnimationEventAudio events;
  events.data = {{"step", "sfx/on"}, {"Step", "sfx/off"}, {"step", "sfx/on"}};
  const std::size_t before = Velmora::AudioManager::Instance()->Played().size();
  events.OnAudio("step", box->transform());
  EXPECT_EQ(Velmora::AudioManager::Instance()->Played().size(), before + 2);
  // With the front end gone the three triggers still run but must do nothing, so the count stays
  // at before + 2.
  Engine::Object::DestroyImmediate(game->gameObject());
  events.OnAudio("step", box->transform());
  click->OnPointerClick(e);
  toggle->SetIsOn(false);
  EXPECT_EQ(Velmora::AudioManager::Instance()->Played().size(), before + 2);
}

class AnimatorAudioTest : public GameAudioFrontEndTest {
 protected:
  // An animator with the states "Idle" and "Run" (which carries the sound), in Run while
  // "run" is set.
  Engine::Animator* MakeAnimator(const std::string& sound) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddParameter("run", Engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base");
    auto& idle = layer.AddState("Idle");
    // The target is given by name, so the transition can be added before "Run" exists.
    idle.AddTransition("Run").conditions.push_back({Engine::AnimatorConditionMode::If, "run", 0});
    auto& run = layer.AddState("Run");
    run.AddStateMachineBehaviour(Game::AnimatorAudioBehaviour(sound));
    run.AddTransition("Idle").conditions.push_back({Engine::AnimatorConditionMode::IfNot, "run", 0});
    auto* go = Engine::GameObject::Create("Hero");
    go->transform()->SetPosition({0, 0, 7});
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    return animator;
  }
  // The behaviour was handed over as a temporary, so tests reach the instance the animator runs
  // through this.
  static Game::AnimatorAudioBehaviour* Behaviour(Engine::Animator* a) {
    return a->GetBehaviour<Game::AnimatorAudioBehaviour>();
  }
};

// The behaviour's handle ties the sound to the state: set on entry, stopped and cleared on exit.
// Leaving during a load works because stopping a handle that has no player yet makes the later
// answer start nothing.
TEST_F(AnimatorAudioTest, TheStateSoundFollowsTheObjectAndStopsWhenTheStateIsLeft) {
  Item("sfx/engine", {"engine"}, Velmora::AudioItem::AudioPlayMode::SequenceLoop);
  Engine::Animator* animator = MakeAnimator("sfx/engine");
  Step();
  animator->SetBool("run", true);
  Step(2);
  ASSERT_NE(Behaviour(animator), nullptr);
  ASSERT_NE(Behaviour(animator)->handle, nullptr);
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"engine"});
  EXPECT_EQ(SourceOf(Behaviour(animator)->handle->AP)->transform()->Position(), glm::vec3(0, 0, 7));
  animator->SetBool("run", false);
  Step(2);
  EXPECT_EQ(Behaviour(animator)->handle, nullptr);
  EXPECT_TRUE(PlayingClips().empty());

  // Left while the sound still loads: it never starts.
  answerAtOnce = false;
  animator->SetBool("run", true);
  Step(2);
  animator->SetBool("run", false);
  Step(2);
  AnswerAll();
  EXPECT_TRUE(PlayingClips().empty());

  // Destroyed in its state: the sound stops with it.
  answerAtOnce = true;
  animator->SetBool("run", true);
  Step(2);
  EXPECT_EQ(PlayingClips().size(), 1u);
  Engine::Object::DestroyImmediate(animator->gameObject());
  EXPECT_TRUE(PlayingClips().empty());
}

TEST_F(AnimatorAudioTest, EnteringTheStateAgainWithoutLeavingItStopsTheOldSoundFirst) {
  Item("sfx/engine", {"engine"}, Velmora::AudioItem::AudioPlayMode::SequenceLoop);
  Engine::Animator* animator = MakeAnimator("sfx/engine");
  // The callbacks are called directly on a separate behaviour, so that two entries can follow each
  // other with no exit between them. Were the first sound not stopped on the second entry,
  // "engine" would be listed twice, and the exit would have a handle for only one of them.
  Game::AnimatorAudioBehaviour state("sfx/engine");
  state.OnStateEnter(*animator, {}, 0);
  state.OnStateEnter(*animator, {}, 0);
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{"engine"});
  state.OnStateExit(*animator, {}, 0);
  EXPECT_TRUE(PlayingClips().empty());
}

}  // namespace
