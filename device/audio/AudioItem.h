#pragma once
// Sound items and their players. An item is a data asset holding one or more variants
// and a play mode; it is also the play gate (least interval between plays, most live
// players) and keeps the sequence and shuffle order, shared by everyone who plays the
// same loaded asset. A player drives one pooled audio source through a fader (start
// delay, fade-in, fade-out); the sound manager (AudioManager.h) ticks and releases them.
// Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/DataAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"

namespace Velmora {

class AudioSourcePool;
class IAudioItemPlayer;

// One variant of a sound item: a clip with its volume, pitch, delay, start offset and
// fades, each with a random spread. A value record; arrays of it are shuffled whole.
struct AudioSubItem {
  Engine::Ref<Engine::AudioClip> audioClip;
  // The clip by name in a loaded bundle, as a bundled item names it; the item looks it
  // up on its first play (see AudioItem::ResolveClips).
  std::string audioClipName;
  std::string outputAudioMixerGroup;
  float weight = 0;
  float volume = 1;
  float randomVolume = 0;
  float pitch = 1;
  float randomPitch = 0;
  float delay = 0;
  float randomDelay = 0;
  float startAt = 0;
  float randomStartAt = 0;
  float fadeInTime = 0;
  float fadeOutTime = 0;

  Engine::AudioClip* Clip() const { return audioClip.Get(); }
  const std::string& MixerGroup() const { return outputAudioMixerGroup; }
  float Weight() const { return weight; }
  void Reset() { *this = AudioSubItem(); }
  // base + u × spread, u drawn anew on every call from [-1, 1].
  float GetVolume() const;
  float GetPitch() const;
  float GetDelay() const;
  float GetStartAt() const;
  float GetFadeInTime() const { return fadeInTime; }
  float GetFadeOutTime() const { return fadeOutTime; }
};

class AudioItem final : public Engine::ScriptableObject {
 public:
  using ScriptableObject::ScriptableObject;
  // The data-asset kind bundles store items under.
  static const std::string kDataTypeName;
  static void RegisterDataAssetType();
  // {"playMode": "SequenceLoop" or its number, "subItems": [{"audioClip": "<clip name>",
  //  "volume": 0.8, ...}], "volume", "delay", "interval", "maxCount", "spatialBlend",
  //  "outputAudioMixerGroup"}; null with `error` naming the member it refuses.
  static std::unique_ptr<AudioItem> FromJson(std::string_view document, std::string& error);

  enum class AudioPlayMode : int {
    SequencePick = 0,
    ShufflePick = 1,
    RandomPick = 2,
    SequenceLoop = 3,
    ShuffleLoop = 4,
    RandomLoop = 5
  };
  AudioPlayMode playMode = AudioPlayMode::SequencePick;
  std::vector<AudioSubItem> subItems;
  std::string outputAudioMixerGroup;
  float volume = 1;
  float delay = 0;
  float interval = 0;
  int maxCount = 0;
  float spatialBlend = 0;

  // Run-time state of the loaded asset.
  std::vector<AudioSubItem> shuffledSubItems;
  int nextIndex = 0;
  float lastPlayTime = 0;
  int playingCount = 0;

  float Volume() const { return volume; }
  float Delay() const { return delay; }
  // The editor's reset of the run-time counters.
  void Reset();
  AudioSubItem GetSubItem(int index) const { return subItems.at(static_cast<std::size_t>(index)); }
  void SetupAudioSource(Engine::AudioSource* source, const AudioSubItem& subItem) const;
  // Finds the clips the variants name in the loaded bundles; those found stay set.
  void ResolveClips();

  // The play gate: a new player for an accepted play, counted and stamped, or the
  // shared empty player (nothing counted) for a refused one.
  std::shared_ptr<IAudioItemPlayer> CreatePlayer(AudioSourcePool& pool);
  void OnPlayerReleased() { --playingCount; }

  std::shared_ptr<IAudioItemPlayer> CreateSequencePickPlayer(AudioSourcePool& pool);
  std::shared_ptr<IAudioItemPlayer> CreateShufflePickPlayer(AudioSourcePool& pool);
  std::shared_ptr<IAudioItemPlayer> CreateRandomPickPlayer(AudioSourcePool& pool);
  std::shared_ptr<IAudioItemPlayer> CreateLoopPlayer(AudioSourcePool& pool, bool sequential);
  std::shared_ptr<IAudioItemPlayer> CreateShuffleLoopPlayer(AudioSourcePool& pool);

 private:
  bool clipsResolved_ = false;
};

// A wait object a step-wise routine can await: done once the player stops playing.
class AudioWaitFinish {
 public:
  explicit AudioWaitFinish(std::shared_ptr<class IAudioPlayer> player) : player_(std::move(player)) {}
  bool IsFinished() const;
  bool IsDone() const { return IsFinished(); }
  bool keepWaiting() const { return !IsFinished(); }

 private:
  std::shared_ptr<IAudioPlayer> player_;
};

// What a caller of the sound manager holds.
class IAudioPlayer {
 public:
  virtual ~IAudioPlayer() = default;
  virtual bool IsPlaying() const = 0;
  // None for the empty player.
  virtual std::shared_ptr<AudioWaitFinish> WaitFinish() = 0;
  virtual void Stop() = 0;
  virtual float Volume() const = 0;
  virtual void SetVolume(float v) = 0;
};

// The manager's side of a player.
class IAudioPlayback {
 public:
  virtual ~IAudioPlayback() = default;
  virtual void SetPosition(const glm::vec3& position) = 0;
  virtual void SetFollowTarget(Engine::Transform* target) = 0;
  virtual void Play() = 0;
  virtual void Tick() = 0;
  virtual void Release() = 0;
};

// Both sides, as every player kind has them.
class IAudioItemPlayer : public IAudioPlayer, public IAudioPlayback {
 public:
  // The item's name (empty for the empty player).
  virtual std::string ToString() const = 0;
  // The source it drives, null when it has none (the empty player, or once released).
  virtual Engine::AudioSource* Source() const = 0;
};

// A delayed start, a linear fade-in timed from Play and a linear fade-out from Stop, on
// the real-time clock. The start times read -1 when no fade runs.
class AudioFader {
 public:
  AudioFader() = default;
  AudioFader(Engine::AudioSource* source, float delay, float fadeInTime, float fadeOutTime);

  float Delay() const { return delay_; }
  void SetDelay(float d) { delay_ = d; }
  float FadeInTime() const { return fadeInTime_; }
  void SetFadeInTime(float t) { fadeInTime_ = t; }
  float FadeOutTime() const { return fadeOutTime_; }
  void SetFadeOutTime(float t) { fadeOutTime_ = t; }
  float TargetVolume() const { return targetVolume_; }
  void SetTargetVolume(float v) { targetVolume_ = v; }
  float FadeInStart() const { return fadeInStart_; }
  float FadeOutStart() const { return fadeOutStart_; }

  bool IsPlaying() const {
    const Engine::AudioSource* s = source_.Get();
    return s && s->isPlaying();
  }
  float Time() const;
  float ClipLength() const;
  bool IsFadingOut() const { return fadeOutStart_ >= 0; }

  void Play();
  void Stop();
  void Tick();
  // Forgets the source (the player gave it back to the pool).
  void Detach() { source_.Reset(); }

 private:
  Engine::Ref<Engine::AudioSource> source_;
  float delay_ = 0;
  float fadeInTime_ = 0;
  float fadeOutTime_ = 0;
  float fadeInStart_ = -1;
  float fadeOutStart_ = -1;
  float targetVolume_ = 1;
};

// Plays one variant once, or looping on the source itself.
class AudioSubItemPlayer final : public IAudioItemPlayer,
                                 public std::enable_shared_from_this<AudioSubItemPlayer> {
 public:
  AudioSubItemPlayer() = default;
  AudioSubItemPlayer(AudioSourcePool* pool, AudioItem* item, const AudioSubItem& subItem, bool loop) {
    Init(pool, item, subItem, loop);
  }
  // Sets the player up afresh (a recycled player is the same as a new one).
  void Init(AudioSourcePool* pool, AudioItem* item, const AudioSubItem& subItem, bool loop);

  std::string ToString() const override;
  Engine::AudioSource* Source() const override { return source_.Get(); }
  void SetPosition(const glm::vec3& position) override;
  void SetFollowTarget(Engine::Transform* target) override {
    followTarget_ = Engine::Ref<Engine::Transform>(target);
  }
  void Play() override { fader_.Play(); }
  void Tick() override;
  void Release() override;
  bool IsPlaying() const override { return fader_.IsPlaying(); }
  std::shared_ptr<AudioWaitFinish> WaitFinish() override;
  void Stop() override { fader_.Stop(); }
  float Volume() const override { return volume_; }
  void SetVolume(float v) override;

  const AudioFader& Fader() const { return fader_; }

 private:
  // What a frame's tick reads comes first.
  AudioFader fader_;
  Engine::Ref<Engine::Transform> followTarget_;
  Engine::Ref<Engine::AudioSource> source_;
  Engine::Ref<AudioItem> item_;
  AudioSourcePool* pool_ = nullptr;
  float volume_ = 1;
  AudioSubItem subItem_;
};

// Plays two or more variants one after another until stopped: in order, at random
// (the same variant may come again), or shuffled (each once a pass).
class AudioItemPlayer final : public IAudioItemPlayer, public std::enable_shared_from_this<AudioItemPlayer> {
 public:
  enum class Order { Sequence, Random, Shuffle };
  AudioItemPlayer(AudioItem* item, AudioSourcePool* pool, Engine::AudioSource* source,
                  std::vector<AudioSubItem> subItems, Order order);

  std::string ToString() const override;
  Engine::AudioSource* Source() const override { return source_.Get(); }
  void SetPosition(const glm::vec3& position) override;
  void SetFollowTarget(Engine::Transform* target) override {
    followTarget_ = Engine::Ref<Engine::Transform>(target);
  }
  void Play() override;
  void Tick() override;
  void Release() override;
  bool IsPlaying() const override { return !stopped_ || fader_.IsPlaying(); }
  std::shared_ptr<AudioWaitFinish> WaitFinish() override;
  void Stop() override;
  float Volume() const override { return volume_; }
  void SetVolume(float v) override;

  int Index() const { return index_; }
  const AudioFader& Fader() const { return fader_; }

 private:
  void PlayCurrent();
  int NextIndex();

  Engine::Ref<AudioItem> item_;
  AudioSourcePool* pool_ = nullptr;
  Engine::Ref<Engine::AudioSource> source_;
  AudioFader fader_;
  std::vector<AudioSubItem> subItems_;
  bool stopped_ = false;
  int index_ = 0;
  Engine::Ref<Engine::Transform> followTarget_;
  // Where SetPosition put the sound: setting a variant's source up resets its transform,
  // so each variant is put back here.
  bool positioned_ = false;
  glm::vec3 position_{0};
  float volume_ = 1;
  Order order_ = Order::Sequence;
  std::vector<int> shuffled_;  // Order::Shuffle: this pass's order
  int shufflePos_ = 0;
};

// The player of refused plays and empty items: does nothing, never plays, volume 1.
class EmptyAudioPlayer final : public IAudioItemPlayer {
 public:
  static const std::shared_ptr<EmptyAudioPlayer>& Empty();

  std::string ToString() const override { return {}; }
  Engine::AudioSource* Source() const override { return nullptr; }
  void SetPosition(const glm::vec3&) override {}
  void SetFollowTarget(Engine::Transform*) override {}
  void Play() override {}
  void Tick() override {}
  void Release() override {}
  bool IsPlaying() const override { return false; }
  std::shared_ptr<AudioWaitFinish> WaitFinish() override { return nullptr; }
  void Stop() override {}
  float Volume() const override { return 1; }
  void SetVolume(float) override {}
};

// Audio sources kept for reuse, never destroyed: those in use hang under the active
// root, free ones are parked, deactivated, under the free root. It also keeps finished
// one-shot players nobody holds any more, so that a warm game plays without allocating.
class AudioSourcePool {
 public:
  AudioSourcePool(Engine::Transform* activeRoot, Engine::Transform* freeRoot);
  Engine::AudioSource* Acquire(std::string_view name);
  void Release(Engine::AudioSource* source);
  std::size_t FreeCount() const { return freeSources_.size(); }

  std::shared_ptr<AudioSubItemPlayer> TakeSubItemPlayer();
  // Keeps `player` for reuse when nothing else holds it.
  void Recycle(std::shared_ptr<IAudioItemPlayer>& player);

 private:
  Engine::Ref<Engine::Transform> activeRoot_;
  Engine::Ref<Engine::Transform> freeRoot_;
  std::vector<Engine::Ref<Engine::AudioSource>> freeSources_;
  std::vector<std::shared_ptr<AudioSubItemPlayer>> sparePlayers_;
};

}  // namespace Velmora
