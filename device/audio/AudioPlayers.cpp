// The player kinds, the fader, the source pool and the set-up of a source of AudioItem.h.
#include <algorithm>

#include "device/audio/AudioItem.h"
#include "device/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/core/CollectionExtensions.h"

namespace Velmora {

namespace {

// Fade starts and the ticks that measure them read this one clock, so a difference of two readings
// is the elapsed seconds.
float Now() { return static_cast<float>(Engine::Time::RealtimeSinceStartup()); }

// A followed transform carries the sound: position, rotation and scale.
void Follow(Engine::Transform* target, Engine::AudioSource* source) {
  // Either argument may be null, so callers can pass followTarget_.Get() unchecked.
  if (!target || !source) return;
  Engine::Transform* t = source->transform();
  t->SetPositionAndRotation(target->Position(), target->Rotation());
  // A world scale goes into a local scale, so the two agree only while the root above the source
  // is itself unscaled.
  t->SetLocalScale(target->LossyScale());
}

// Bounds what Recycle keeps after a burst of sounds; players beyond this count are left to their
// owners to free.
constexpr std::size_t kMaxSparePlayers = 64;
const std::string kFreeSourceName = "Free Audio Source";

}  // namespace

// Beside the players because it reads the sound manager's distance range.
void AudioItem::SetupAudioSource(Engine::AudioSource* source, const AudioSubItem& subItem) const {
  // A pooled source still carries the transform and settings of its last sound, so they are
  // overwritten here. The source ends at the origin, which is why callers apply a position or a
  // follow target after this call. Looping is not touched: AudioSubItemPlayer::Init sets it
  // itself.
  Engine::Transform* t = source->transform();
  t->SetPositionAndRotation(glm::vec3(0), glm::quat(1, 0, 0, 0));
  t->SetLocalScale(glm::vec3(1));
  source->SetClip(subItem.Clip());
  // A variant's own mixer group wins; the item's group is the fallback when the variant names
  // none.
  source->SetOutputAudioMixerGroup(subItem.MixerGroup().empty() ? outputAudioMixerGroup
                                                                : subItem.MixerGroup());
  // The volumes multiply: an item at 0.5 with a variant at 0.8 gives 0.4. Players scale this
  // result by their own volume afterwards.
  source->SetVolume(volume * subItem.GetVolume());
  source->SetPitch(subItem.GetPitch());
  source->SetTime(subItem.GetStartAt());
  source->SetDopplerLevel(0);
  source->SetMaxDistance(AudioManager::SourceMaxDistance);
  source->SetMinDistance(AudioManager::SourceMinDistance);
  source->SetSpatialBlend(spatialBlend);
}

// A missing player counts as finished, so waiting on one cannot hang.
bool AudioWaitFinish::IsFinished() const { return !player_ || !player_->IsPlaying(); }

// --- Fader ---

AudioFader::AudioFader(Engine::AudioSource* source, float delay, float fadeInTime, float fadeOutTime)
    : source_(source), delay_(delay), fadeInTime_(fadeInTime), fadeOutTime_(fadeOutTime) {}

float AudioFader::Time() const {
  const Engine::AudioSource* s = source_.Get();
  return s ? s->time() : 0.0f;
}

// Gives 0 when the source is gone or has no clip, which AudioItemPlayer::Tick then takes as a
// variant at its end.
float AudioFader::ClipLength() const {
  const Engine::AudioSource* s = source_.Get();
  const Engine::AudioClip* c = s ? s->clip() : nullptr;
  return c ? c->length() : 0.0f;
}

void AudioFader::Play() {
  Engine::AudioSource* s = source_.Get();
  fadeInStart_ = Now();
  fadeOutStart_ = -1;
  if (!s) return;
  // The volume found on the source becomes the level that fades rise to and fall from, so the
  // caller must set the final volume before calling Play.
  targetVolume_ = s->volume();
  if (delay_ > 0)
    s->PlayDelayed(delay_);
  else
    s->Play();
}

void AudioFader::Stop() {
  // With a fade-out time the source plays on and Tick stops it when the fade ends, so it needs
  // ticking after this call. Without one it stops at once.
  if (fadeOutTime_ > 0) {
    fadeOutStart_ = Now();
    return;
  }
  if (Engine::AudioSource* s = source_.Get()) s->Stop();
}

void AudioFader::Tick() {
  // Most ticks have no fade to run: those read neither the source nor the clock.
  if (fadeOutStart_ < 0 && fadeInStart_ < 0) return;
  Engine::AudioSource* s = source_.Get();
  if (!s) return;
  // The starts are compared with the -1 they hold when no fade runs: a fade begun at
  // real time 0 is a fade like any other.
  if (fadeOutStart_ >= 0) {
    // With a 2 second fade-out and a target of 0.8, half a second in leaves rest = 1.5 and a
    // volume of 1.5 / 2 * 0.8 = 0.6.
    const float rest = fadeOutTime_ - (Now() - fadeOutStart_);
    if (rest > 0) {
      s->SetVolume(rest / fadeOutTime_ * targetVolume_);
    } else {
      s->Stop();
      return;
    }
  }
  if (fadeInStart_ >= 0) {
    // A fade-in time of 0 gives rest <= 0 on the first tick, so the division below is never
    // reached and the target volume is set directly. With 2 seconds and a target of 0.8, half a
    // second in gives (1 - 0.75) * 0.8 = 0.2.
    const float rest = fadeInTime_ - (Now() - fadeInStart_);
    if (rest > 0) {
      s->SetVolume((1 - rest / fadeInTime_) * targetVolume_);
    } else {
      s->SetVolume(targetVolume_);
      fadeInStart_ = -1;
    }
  }
}

// --- One variant ---

void AudioSubItemPlayer::Init(AudioSourcePool* pool, AudioItem* item, const AudioSubItem& subItem,
                              bool loop) {
  // Players are reused through the source pool, so the follow target and volume of the previous
  // sound must be replaced here. Nothing is heard yet: this only prepares the source and the
  // fader.
  item_ = Engine::Ref<AudioItem>(item);
  subItem_ = subItem;
  pool_ = pool;
  followTarget_.Reset();
  volume_ = 1;
  Engine::AudioSource* s = pool->Acquire(item->Name());
  source_ = Engine::Ref<Engine::AudioSource>(s);
  item->SetupAudioSource(s, subItem_);
  s->SetLoop(loop);
  s->SetVolume(s->volume() * volume_);
  // The item's and the variant's delays add up: 0.2 and 0.3 start the sound after 0.5 seconds.
  fader_ = AudioFader(s, item->Delay() + subItem_.GetDelay(), subItem_.fadeInTime, subItem_.fadeOutTime);
}

std::string AudioSubItemPlayer::ToString() const {
  const AudioItem* i = item_.Get();
  return i ? i->Name() : std::string();
}

void AudioSubItemPlayer::SetPosition(const glm::vec3& position) {
  if (Engine::AudioSource* s = source_.Get()) s->transform()->SetPosition(position);
}

void AudioSubItemPlayer::Tick() {
  if (Engine::Transform* t = followTarget_.Get()) Follow(t, source_.Get());
  fader_.Tick();
}

void AudioSubItemPlayer::Release() {
  // Call Release once per Init: item_ is not cleared, so a second call would report another
  // release to the item.
  if (AudioItem* i = item_.Get()) i->OnPlayerReleased();
  Engine::AudioSource* s = source_.Get();
  // Once its source is back in the pool another player owns it: a caller still holding
  // this player must reach nothing through it.
  source_.Reset();
  fader_.Detach();
  if (pool_ && s) pool_->Release(s);
}

std::shared_ptr<AudioWaitFinish> AudioSubItemPlayer::WaitFinish() {
  // shared_from_this needs the player to be owned by a shared_ptr already.
  return std::make_shared<AudioWaitFinish>(shared_from_this());
}

void AudioSubItemPlayer::SetVolume(float v) {
  volume_ = v;
  Engine::AudioSource* s = source_.Get();
  const AudioItem* i = item_.Get();
  if (!s || !i) return;
  // Computed afresh from item, variant and v instead of scaling the current volume, so repeated
  // calls do not compound. Item 0.5, variant 0.8 and v 0.5 give 0.2.
  s->SetVolume(i->Volume() * subItem_.GetVolume() * v);
  // Without the new target, a running fade would head back to the old level on the next tick.
  fader_.SetTargetVolume(s->volume());
}

// --- Several variants in a loop ---

AudioItemPlayer::AudioItemPlayer(AudioItem* item, AudioSourcePool* pool, Engine::AudioSource* source,
                                 std::vector<AudioSubItem> subItems, Order order)
    : item_(item),
      pool_(pool),
      source_(source),
      fader_(source, 0, 0, 0),
      subItems_(std::move(subItems)),
      order_(order) {}

std::string AudioItemPlayer::ToString() const {
  const AudioItem* i = item_.Get();
  return i ? i->Name() : std::string();
}

void AudioItemPlayer::SetPosition(const glm::vec3& position) {
  // Remembered because setting up each following variant moves the source back to the origin;
  // PlayCurrent puts it here again.
  positioned_ = true;
  position_ = position;
  if (Engine::AudioSource* s = source_.Get()) s->transform()->SetPosition(position);
}

// Chooses the next variant for the order in use; subItems_ must not be empty. Sequence wraps, so
// three variants go 0, 1, 2, 0. Shuffle deals from a shuffled list of indices, giving each variant
// once per pass, and reshuffles when the list is used up; the last of one pass may equal the first
// of the next.
int AudioItemPlayer::NextIndex() {
  const int count = static_cast<int>(subItems_.size());
  switch (order_) {
    case Order::Sequence:
      return (index_ + 1) % count;
    case Order::Random:
      return Engine::Random::Range(0, count);
    case Order::Shuffle:
      if (shufflePos_ >= static_cast<int>(shuffled_.size())) {
        shuffled_.resize(subItems_.size());
        for (int i = 0; i < count; ++i) shuffled_[static_cast<std::size_t>(i)] = i;
        ArrayExtensions::Shuffle(shuffled_, Engine::Random::Generator());
        shufflePos_ = 0;
      }
      return shuffled_[static_cast<std::size_t>(shufflePos_++)];
  }
  return 0;
}

void AudioItemPlayer::Play() {
  stopped_ = false;
  shufflePos_ = static_cast<int>(shuffled_.size());  // a new pass
  // Sequence cannot use NextIndex here, because that steps before it returns and would skip the
  // first variant.
  index_ = order_ == Order::Sequence ? 0 : NextIndex();
  PlayCurrent();
}

void AudioItemPlayer::PlayCurrent() {
  Engine::AudioSource* s = source_.Get();
  AudioItem* i = item_.Get();
  if (!s || !i) return;
  const AudioSubItem& v = subItems_[static_cast<std::size_t>(index_)];
  i->SetupAudioSource(s, v);
  // A live follow target takes precedence over the fixed position.
  if (positioned_ && !followTarget_.Get()) s->transform()->SetPosition(position_);
  Follow(followTarget_.Get(), s);
  // Must come after the setup, which overwrites the volume, and before fader_.Play(), which takes
  // the source's volume as its target.
  s->SetVolume(s->volume() * volume_);
  fader_.SetDelay(i->Delay() + v.GetDelay());
  fader_.SetFadeInTime(v.fadeInTime);
  fader_.SetFadeOutTime(v.fadeOutTime);
  fader_.Play();
}

void AudioItemPlayer::Tick() {
  // A stopped player keeps being ticked until its fade-out has ended, and only then goes idle.
  if (stopped_ && !fader_.IsPlaying()) return;
  Follow(followTarget_.Get(), source_.Get());
  fader_.Tick();
  // Starts the fade-out early enough to end with the clip: a 10 second clip with a 2 second
  // fade-out begins fading at 8 seconds. The IsFadingOut test keeps later ticks from restarting
  // the fade.
  if (fader_.ClipLength() - fader_.Time() <= fader_.FadeOutTime() && !fader_.IsFadingOut()) fader_.Stop();
  // A variant that ends by itself leads to the next one; one ended through Stop() does not.
  if (stopped_ || fader_.IsPlaying()) return;
  index_ = NextIndex();
  PlayCurrent();
}

void AudioItemPlayer::Release() {
  if (AudioItem* i = item_.Get()) i->OnPlayerReleased();
  Engine::AudioSource* s = source_.Get();
  source_.Reset();
  fader_.Detach();
  if (pool_ && s) pool_->Release(s);
}

std::shared_ptr<AudioWaitFinish> AudioItemPlayer::WaitFinish() {
  return std::make_shared<AudioWaitFinish>(shared_from_this());
}

void AudioItemPlayer::Stop() {
  // Without this flag, Tick would take the silence after the fade for the end of a variant and
  // start the next.
  stopped_ = true;
  fader_.Stop();
}

void AudioItemPlayer::SetVolume(float v) {
  volume_ = v;
  Engine::AudioSource* s = source_.Get();
  const AudioItem* i = item_.Get();
  if (!s || !i) return;
  s->SetVolume(i->Volume() * subItems_[static_cast<std::size_t>(index_)].GetVolume() * v);
  fader_.SetTargetVolume(s->volume());
}

// --- The empty player ---

const std::shared_ptr<EmptyAudioPlayer>& EmptyAudioPlayer::Empty() {
  // Made on the first call and shared by all callers, so a play that gives no sound still returns
  // an object whose methods can be called.
  static const std::shared_ptr<EmptyAudioPlayer> empty = std::make_shared<EmptyAudioPlayer>();
  return empty;
}

// --- The source pool ---

AudioSourcePool::AudioSourcePool(Engine::Transform* activeRoot, Engine::Transform* freeRoot)
    : activeRoot_(activeRoot), freeRoot_(freeRoot) {}

// Reuses the most recently parked source that still exists, or creates one. The caller gets it
// active under the active root, but must still set its clip and playback settings.
Engine::AudioSource* AudioSourcePool::Acquire(std::string_view name) {
  Engine::AudioSource* source = nullptr;
  while (!source && !freeSources_.empty()) {
    // A parked source destroyed by someone else is skipped.
    source = freeSources_.back().Get();
    freeSources_.pop_back();
  }
  if (!source) {
    Engine::GameObject* go = Engine::GameObject::Create(std::string(name));
    source = go->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
  } else {
    source->gameObject()->AssignName(name);
  }
  source->transform()->SetParent(activeRoot_.Get(), false);
  source->gameObject()->SetActive(true);
  return source;
}

// Parks a source for Acquire, dropping its clip and mixer group so that an idle source does not
// refer to them. Hand each source back once: there is no check for duplicates, and a source listed
// twice would go to two players.
void AudioSourcePool::Release(Engine::AudioSource* source) {
  if (Engine::IsNull(source)) return;
  source->gameObject()->AssignName(kFreeSourceName);
  source->transform()->SetParent(freeRoot_.Get(), false);
  source->SetClip(nullptr);
  source->SetOutputAudioMixerGroup({});
  source->gameObject()->SetActive(false);
  freeSources_.emplace_back(source);
}

// A reused player still holds the state of its last sound until Init is called on it.
std::shared_ptr<AudioSubItemPlayer> AudioSourcePool::TakeSubItemPlayer() {
  if (sparePlayers_.empty()) return std::make_shared<AudioSubItemPlayer>();
  std::shared_ptr<AudioSubItemPlayer> p = std::move(sparePlayers_.back());
  sparePlayers_.pop_back();
  return p;
}

void AudioSourcePool::Recycle(std::shared_ptr<IAudioItemPlayer>& player) {
  // A count above 1 means someone else still holds the player, and reusing it would let that
  // holder control a different sound.
  if (!player || player.use_count() != 1 || sparePlayers_.size() >= kMaxSparePlayers) return;
  // Only single-variant players are kept. For other kinds the cast gives null and the caller's
  // pointer stays as it was; a kept player leaves the caller's pointer empty.
  if (auto sub = std::dynamic_pointer_cast<AudioSubItemPlayer>(player)) {
    player.reset();
    sparePlayers_.push_back(std::move(sub));
  }
}

}  // namespace Velmora
