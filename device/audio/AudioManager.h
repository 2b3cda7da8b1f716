#pragma once
// The sound manager: the one entry point for playing a sound item. It asks the item for
// a player (the item's play gate may refuse, giving the shared empty player), places it
// at a position or on a transform to follow, starts it and ticks it once a frame until it
// reports not playing, then releases it (the item's count drops and the audio source goes
// back to the pool). Created on first use, kept across scene loads. Main thread only.

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "device/audio/AudioItem.h"
#include "engine/core/Transform.h"
#include "framework/assets/AssetID.h"
#include "framework/core/ComponentSingleton.h"

namespace Velmora {

class AudioManager final : public ComponentSingleton<AudioManager> {
 public:
  // A play as the stand-in records it for tests: the item, the clip its source got (or,
  // without one, its first variant's), where it went and the player handed back.
  struct PlayRecord {
    Engine::Ref<AudioItem> item;
    std::string clip;
    glm::vec3 position{0};
    Engine::Ref<Engine::Transform> follow;
    std::shared_ptr<IAudioPlayer> player;
  };

  // At the world origin, at a position, or following a transform. The empty player for
  // a null item (reported as a failed assertion), a refused play, or while no manager
  // can exist (the application is quitting).
  static std::shared_ptr<IAudioPlayer> Play(AudioItem* item);
  static std::shared_ptr<IAudioPlayer> Play(AudioItem* item, const glm::vec3& position);
  static std::shared_ptr<IAudioPlayer> Play(AudioItem* item, Engine::Transform* trans);
  static void PlayAndForget(AudioItem* item) { Play(item); }
  static void PlayAndForget(AudioItem* item, const glm::vec3& position) { Play(item, position); }
  static void PlayAndForget(AudioItem* item, Engine::Transform* trans) { Play(item, trans); }
  // Loads the item through the scriptable pool, plays it and forgets it, then frees the
  // pool's reference (also when the load fails or gives no sound item).
  static void PlayAndForget(const AssetID& assetID);
  static void PlayAndForget(const AssetID& assetID, const glm::vec3& position);
  static void PlayAndForget(const AssetID& assetID, Engine::Transform* trans);

  static inline float SourceMaxDistance = 25;
  static inline float SourceMinDistance = 1.5f;

  void Awake() override;
  void Update() override;

  AudioSourcePool* SourcePool() const { return sourcePool_.get(); }
  // Players started and not yet released (refused plays count until the next frame).
  std::size_t LivePlayers() const { return players_.size(); }

  // What has played since the manager was made, the latest `RecordLimit` plays (all by
  // default; the client keeps none). A recorded player stays alive with its record.
  const std::vector<PlayRecord>& Played() const { return played_; }
  static void SetRecordLimit(std::size_t limit);

 private:
  static std::shared_ptr<IAudioPlayer> Start(AudioItem* item, const glm::vec3* position,
                                             Engine::Transform* trans);
  static void LoadAndPlay(const AssetID& assetID, const glm::vec3& position, Engine::Transform* trans);
  void Record(AudioItem* item, const std::shared_ptr<IAudioItemPlayer>& player, const glm::vec3& position,
              Engine::Transform* trans);

  std::unique_ptr<AudioSourcePool> sourcePool_;
  std::vector<std::shared_ptr<IAudioItemPlayer>> players_;
  std::vector<PlayRecord> played_;
  static inline std::size_t recordLimit_ = std::numeric_limits<std::size_t>::max();
};

}  // namespace Velmora
