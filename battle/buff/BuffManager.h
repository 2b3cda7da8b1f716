#pragma once
// Loads buff assets by name (reference-counted in the buff asset pool, each asset's
// stage resources registered once per load) and makes the buff players of actors once
// an asset and everything its stages load are ready. The battle scripts assign the
// anchor and animation callbacks (BuffCallbacks). A component singleton; it owns the
// players it makes, so a player handed to the scripts lives as long as the manager.
// Main thread only; loads answer on the kit scheduler, the waiting runs as a step-wise
// task on the manager.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/buff/BuffAsset.h"
#include "battle/buff/BuffPlayer.h"
#include "engine/core/Coroutine.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/schedule/WaitJob.h"

namespace Game {

class BuffManager final : public ComponentSingleton<BuffManager>, public BuffCallbacks {
 public:
  using CreateCallback = std::function<void(BuffPlayer*)>;
  // Logged when a buff asset load answers with nothing (no asset and no error text).
  static constexpr const char* kLoadFailed = "BuffAsset加载失败:";

  // Buff documents in bundles read once a manager exists, as skill documents do.
  BuffManager();
  // A copy (Instantiate) is a duplicate manager: it starts without players.
  BuffManager(const BuffManager& other) : ComponentSingleton(other), BuffCallbacks(other) {}

  // One more reference on the named asset; a first one (or one after the last was
  // given back) registers the asset's stage resources with `waitJob` once it loads.
  // Starts the job.
  void Register(const std::string& assetName, const std::shared_ptr<WaitJob>& waitJob);
  void Register(BuffAsset* asset, WaitJob* waitJob);
  void Unregister(const std::string& assetName);
  void Unregister(BuffAsset* asset);

  void AddPlayer(const std::string& assetName, Engine::GameObject* actor, CreateCallback OnCreate = nullptr);
  void RemovePlayer(BuffPlayer* player, bool isForce = false);

  int PlayerCount() const { return static_cast<int>(players_.size()); }

 private:
  struct LoadState {
    bool failed = false;
  };
  void Register(const std::string& assetName, const std::shared_ptr<WaitJob>& waitJob,
                const std::shared_ptr<LoadState>& state);
  Engine::Routine CreatePlayer(std::string assetName, Engine::Ref<Engine::GameObject> actor,
                               std::shared_ptr<WaitJob> job, std::shared_ptr<LoadState> state,
                               CreateCallback OnCreate);

  std::vector<std::unique_ptr<BuffPlayer>> players_;
};

}  // namespace Game
