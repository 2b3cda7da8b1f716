/*
 * Turns requests for music and effects into asset loads and, when a load completes, into plays on
 * the sound manager. Every load callback holds only a weak share of the front end's life_ and
 * checks the switches again, since both may have changed while loading. Music requests also carry
 * a number, so that only the newest may start. Effects can carry a handle shared between caller
 * and callback, which is how a stop reaches a sound that has not started. The trigger components
 * at the end look up the singleton on each event and do nothing without it.
 */
#include "device/audio/GameAudioManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "framework/assets/ResManager.h"
#include "framework/logging/LogSystem.h"

namespace Game {

namespace {
const Velmora::Logger& Log() { return Velmora::LogSystem::GetLogger("AudioManager"); }
}  // namespace

AudioManager::Loader AudioManager::DefaultPathLoader() {
  return [](const std::string& path, std::type_index type, Done done) {
    ResManager::LoadObject(path, type, std::move(done));
  };
}

AudioManager::Loader& AudioManager::PathLoader() {
  // Returned by reference, so assigning to it changes the loader for later requests; assigning
  // DefaultPathLoader() restores the default.
  static Loader loader = DefaultPathLoader();
  return loader;
}

AudioManager::AssetLoader AudioManager::DefaultAssetIDLoader() {
  return [](const Velmora::AssetID& id, std::type_index type, Done done) {
    ResManager::LoadObjectByAssetID(id, type, std::move(done));
  };
}

AudioManager::AssetLoader& AudioManager::AssetIDLoader() {
  static AssetLoader loader = DefaultAssetIDLoader();
  return loader;
}

void AudioManager::Awake() {
  // These statics are read whenever a source is set up, so sources already playing keep the range
  // they were given.
  Velmora::AudioManager::SourceMinDistance = SourceMinDistance;
  Velmora::AudioManager::SourceMaxDistance = SourceMaxDistance;
}

void AudioManager::OnDestroy() {
  StopBg();
  OnBgFlagChange.Clear();
  OnEffectFlagChange.Clear();
  // Makes life.lock() fail in loads still under way, so their callbacks leave this object alone.
  life_.reset();
  ComponentSingleton::OnDestroy();
}

// --- Switches and volumes ---

void AudioManager::SetBgFlag(bool v) {
  if (v == m_BgFlag) return;
  // Stored before the music stops and the listeners run, so a listener reading BgFlag() sees the
  // new value. Switching on starts no music here; that takes a new PlayBg.
  m_BgFlag = v;
  if (!v) StopBg();
  OnBgFlagChange.Invoke(v);
}

// Effects already playing run on. Those still loading are dropped if the switch is off when their
// load completes.
void AudioManager::SetEffectFlag(bool v) {
  if (v == m_EffectFlag) return;
  m_EffectFlag = v;
  OnEffectFlagChange.Invoke(v);
}

void AudioManager::SetBgVolume(float v) {
  if (v == m_BgVolume) return;
  // Kept even with no music playing, because StartBg applies it to the next piece.
  m_BgVolume = v;
  if (bgPlayer) bgPlayer->SetVolume(v);
}

// --- Music ---

void AudioManager::PlayBg(const std::string& path) {
  // If request 1 finishes loading after request 2 was made, it brings 1 against a counter of 2 and
  // is dropped. Counting comes before the switch test, so a request made while music is off also
  // retires the older ones.
  const int number = ++m_BgLoadIndex;
  if (!m_BgFlag) return;
  std::weak_ptr<AudioManager*> life = life_;
  PathLoader()(path, typeid(Velmora::AudioItem),
               [life, path, number](Engine::Object* o, const std::string& error) {
                 // A failed load leaves the current music playing, as only StartBg replaces it.
                 // The error is logged even if the manager is gone.
                 if (!error.empty()) {
                   Log().LogError("PlayBg ERROR Path={0},error={1}", path, error);
                   return;
                 }
                 if (auto self = life.lock())
                   (*self)->onBgLoaded(dynamic_cast<Velmora::AudioItem*>(o), error, number);
               });
}

void AudioManager::PlayBgByAssetID(const Velmora::AssetID& assetId) {
  const int number = ++m_BgLoadIndex;
  if (!m_BgFlag) return;
  std::weak_ptr<AudioManager*> life = life_;
  AssetIDLoader()(assetId, typeid(Velmora::AudioItem),
                  [life, assetId, number](Engine::Object* o, const std::string& error) {
                    if (!error.empty()) {
                      Log().LogError("PlayBgByAssetID ERROR AssetID={0},error={1}", assetId.ToString(),
                                     error);
                      return;
                    }
                    if (auto self = life.lock())
                      (*self)->onBgLoaded(dynamic_cast<Velmora::AudioItem*>(o), error, number);
                  });
}

void AudioManager::onBgLoaded(Velmora::AudioItem* item, const std::string& /*error*/, int loadIndex) {
  // An object that is not a sound item arrives as null from the cast and is ignored here, so the
  // current music goes on.
  if (loadIndex != m_BgLoadIndex || !m_BgFlag || Engine::IsNull(item)) return;
  StartBg(item);
}

void AudioManager::PlayBg(Velmora::AudioItem* audioItem) {
  // Retires loads still under way, which would otherwise replace this item when they complete.
  ++m_BgLoadIndex;
  if (!m_BgFlag) return;
  StartBg(audioItem);
}

void AudioManager::StartBg(Velmora::AudioItem* item) {
  StopBg();
  bgPlayer = Velmora::AudioManager::Play(item);
  // Play returns the empty player when nothing can sound, so the result needs no null check.
  bgPlayer->SetVolume(m_BgVolume);
}

void AudioManager::StopBg() {
  if (!bgPlayer) return;
  // Dropping the share does not cut off a fade-out: the sound manager holds the player too and
  // ticks it to its end.
  bgPlayer->Stop();
  bgPlayer.reset();
}

// --- Effects ---

void AudioManager::PlayEffect(const std::string& path) { playEffectInternal(path, nullptr, nullptr); }

void AudioManager::PlayEffect3D(const std::string& path, Engine::Transform* pos) {
  playEffectInternal(path, pos, nullptr);
}

// The caller gets a handle in every case. With effects off, or after a failed load, its AP simply
// stays empty.
std::shared_ptr<AudioManager::AudioManagerHandle> AudioManager::PlayEffectHandle(const std::string& path) {
  auto handle = std::make_shared<AudioManagerHandle>();
  playEffectInternal(path, nullptr, handle);
  return handle;
}

std::shared_ptr<AudioManager::AudioManagerHandle> AudioManager::PlayEffectHandle3D(const std::string& path,
                                                                                   Engine::Transform* pos) {
  auto handle = std::make_shared<AudioManagerHandle>();
  playEffectInternal(path, pos, handle);
  return handle;
}

void AudioManager::playEffectInternal(const std::string& path, Engine::Transform* pos,
                                      const std::shared_ptr<AudioManagerHandle>& handle) {
  if (!m_EffectFlag) return;
  std::weak_ptr<AudioManager*> life = life_;
  // The transform may be destroyed before the load completes, so the callback keeps a reference it
  // can test instead of the raw pointer.
  Engine::Ref<Engine::Transform> follow(pos);
  const bool following = pos != nullptr;
  PathLoader()(path, typeid(Velmora::AudioItem),
               [life, path, follow, following, handle](Engine::Object* o, const std::string& error) {
                 if (!error.empty()) {
                   Log().LogError("PlayEffect ERROR Path={0},error={1}", path, error);
                   return;
                 }
                 auto self = life.lock();
                 if (!self || !(*self)->m_EffectFlag) return;
                 auto* item = dynamic_cast<Velmora::AudioItem*>(o);
                 if (Engine::IsNull(item)) return;
                 // StopEffect was called before there was a player to stop, so the sound must not
                 // start at all.
                 if (handle && handle->IsStop) return;
                 // A followed transform destroyed while the sound loaded: the sound
                 // plays where no one follows, at the origin.
                 Engine::Transform* t = following ? follow.Get() : nullptr;
                 auto player = t ? Velmora::AudioManager::Play(item, t) : Velmora::AudioManager::Play(item);
                 // Uses the effect volume at load completion, not at the request; later volume
                 // changes do not reach this player.
                 player->SetVolume((*self)->m_EffectVolume);
                 if (handle) handle->AP = player;
               });
}

void AudioManager::PlayEffectByAssetID(const Velmora::AssetID& assetID) {
  if (!m_EffectFlag) return;
  std::weak_ptr<AudioManager*> life = life_;
  AssetIDLoader()(assetID, typeid(Velmora::AudioItem),
                  [life, assetID](Engine::Object* o, const std::string& error) {
                    if (!error.empty()) {
                      Log().LogError("PlayEffect ERROR AssetID={0},error={1}", assetID.ToString(), error);
                      return;
                    }
                    auto self = life.lock();
                    if (!self || !(*self)->m_EffectFlag) return;
                    auto* item = dynamic_cast<Velmora::AudioItem*>(o);
                    if (Engine::IsNull(item)) return;
                    Velmora::AudioManager::Play(item)->SetVolume((*self)->m_EffectVolume);
                  });
}

// With a player present it stops that one; before that it leaves a mark which the load callback
// checks.
void AudioManager::AudioManagerHandle::StopEffect() {
  if (AP)
    AP->Stop();
  else
    IsStop = true;
}

// --- Triggers ---

void AudioEnablePlay::OnEnable() {
  if (AudioManager* m = AudioManager::Singleton(); m && !enableAudio.empty()) m->PlayEffect(enableAudio);
}

void AudioEnablePlay::OnDisable() {
  if (AudioManager* m = AudioManager::Singleton(); m && !disableAudio.empty()) m->PlayEffect(disableAudio);
}

// The triggers below play nothing while no front end exists, as the enable trigger does.
void AudioEventClick::OnPointerClick(Engine::PointerEventData& e) {
  // A click whose pressed object is not set or no longer exists is ignored.
  if (audioPath.empty() || !e.pointerPress.Get()) return;
  if (AudioManager* m = AudioManager::Singleton()) m->PlayEffect(audioPath);
}

void AudioTogglePlay::Awake() {
  toggle = Engine::Ref<Engine::Toggle>(GetComponent<Engine::Toggle>());
  // Add and the Remove in OnDestroy must name the same object and method, or the toggle would keep
  // calling a destroyed component.
  if (Engine::Toggle* t = toggle.Get()) t->onValueChanged.Add(this, &AudioTogglePlay::OnValueChanged);
}

void AudioTogglePlay::OnDestroy() {
  if (Engine::Toggle* t = toggle.Get()) t->onValueChanged.Remove(this, &AudioTogglePlay::OnValueChanged);
}

void AudioTogglePlay::OnValueChanged(bool isOn) {
  const std::string& path = isOn ? onAudio : inAudio;
  if (path.empty()) return;
  if (AudioManager* m = AudioManager::Singleton()) m->PlayEffect(path);
}

AnimatorAudioBehaviour::~AnimatorAudioBehaviour() {
  // The load callback shares this handle, so a sound still loading is cancelled as well.
  if (handle) handle->StopEffect();
}

void AnimatorAudioBehaviour::OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&, int) {
  // Entered again without an exit between (a state that transitions to itself): the
  // old sound stops first, or a looping one would play on with no handle left.
  if (handle) handle->StopEffect();
  handle.reset();
  if (AudioManager* m = AudioManager::Singleton())
    handle = m->PlayEffectHandle3D(audioPath, animator.transform());
}

void AnimatorAudioBehaviour::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) {
  // Stop before letting go: if the load is still pending, the callback's own share of the handle
  // carries the stop mark.
  if (handle) handle->StopEffect();
  handle.reset();
}

void AnimationEventAudio::OnAudio(const std::string& eveKey, Engine::Transform* pos) const {
  AudioManager* m = AudioManager::Singleton();
  if (!m) return;
  // The loop does not end at the first match, so two entries with the same key both play; a key
  // with no entry plays nothing.
  for (const Data& d : data)
    if (d.key == eveKey) m->PlayEffect3D(d.path, pos);
}

}  // namespace Game
