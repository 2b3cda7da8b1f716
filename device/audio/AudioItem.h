#pragma once
// Sound items and the framework's sound manager: an item holds its variants, the
// manager plays an item at a position or following a transform and hands back the
// player. The stand-in draws no
// sound: the manager records every play (item, first variant's clip, position), and a
// player only keeps its volume and whether it was stopped. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Transform.h"
#include "framework/core/ComponentSingleton.h"

namespace Velmora {

// One variant of a sound item: a clip with its volume, pitch, delay, start offset and
// fades, each with a random spread. A value record; arrays of it are shuffled whole.
struct AudioSubItem {
  Engine::Ref<Engine::Object> audioClip;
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

  Engine::Object* Clip() const { return audioClip.Get(); }
  const std::string& MixerGroup() const { return outputAudioMixerGroup; }
  float Weight() const { return weight; }
};

class AudioItem final : public Engine::Asset {
 public:
  using Asset::Asset;
  enum class AudioPlayMode : int {
    SequencePick = 0,
    RandomPick = 1,
    ShufflePick = 2,
    Loop = 3,
    ShuffleLoop = 4
  };
  AudioPlayMode playMode = AudioPlayMode::SequencePick;
  std::vector<AudioSubItem> subItems;
  float volume = 1;
  float delay = 0;
  float interval = 0;
  int maxCount = 0;
  float spatialBlend = 0;

  float Volume() const { return volume; }
  float Delay() const { return delay; }
};

// The handle of a playing sound.
class IAudioPlayer {
 public:
  virtual ~IAudioPlayer() = default;
  virtual void Stop() = 0;
  virtual bool IsStopped() const = 0;
  virtual float Volume() const = 0;
  virtual void SetVolume(float v) = 0;
};

class AudioManager final : public ComponentSingleton<AudioManager> {
 public:
  struct PlayRecord {
    Engine::Ref<AudioItem> item;
    std::string clip;  // the first variant's clip name, empty without one
    glm::vec3 position{0};
    Engine::Ref<Engine::Transform> follow;
    std::shared_ptr<IAudioPlayer> player;
  };

  // At the world origin; an empty handle for a null item or while no manager can exist
  // (the application is quitting).
  static std::shared_ptr<IAudioPlayer> Play(AudioItem* item);
  static std::shared_ptr<IAudioPlayer> Play(AudioItem* item, const glm::vec3& position);
  static std::shared_ptr<IAudioPlayer> Play(AudioItem* item, Engine::Transform* follow);

  // What has played since the manager was made (the stand-in's record).
  const std::vector<PlayRecord>& Played() const { return played_; }

  static inline float SourceMaxDistance = 25;
  static inline float SourceMinDistance = 1.5f;

 private:
  static std::shared_ptr<IAudioPlayer> Start(AudioItem* item, const glm::vec3& position,
                                             Engine::Transform* follow);
  std::vector<PlayRecord> played_;
};

}  // namespace Velmora
