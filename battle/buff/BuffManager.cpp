/*
 * Turns an asset name and an actor into a ready player: AddPlayer takes one pool reference, then
 * CreatePlayer polls each frame until the pool has the asset and the wait job is done. A LoadState
 * shared by the load callback and the coroutine tells the coroutine to give up when the load
 * fails. RemovePlayer hangs the return of that reference on the player's OnRemoveAction, so it
 * happens when the player reports its removal and not at the call.
 */
#include "battle/buff/BuffManager.h"

#include "engine/core/Debug.h"
#include "framework/pools/ResourcePool.h"

namespace Game {

BuffManager::BuffManager() { BuffAsset::RegisterDataAssetType(); }
namespace {

using BuffPool = ResourcePool<BuffAsset>;

// Loaded and referenced: a registration then only takes one more reference. An entry
// whose last reference went has had its stage resources given back, so the next
// registration registers them again.
bool PoolHolds(const std::string& name) {
  BuffPool& pool = BuffPool::Instance();
  return pool.ContainsKey(name) && pool.RefCount(name) > 0;
}

}  // namespace

void BuffManager::Register(const std::string& assetName, const std::shared_ptr<WaitJob>& waitJob) {
  Register(assetName, waitJob, nullptr);
}

void BuffManager::Register(const std::string& assetName, const std::shared_ptr<WaitJob>& waitJob,
                           const std::shared_ptr<LoadState>& state) {
  BuffPool& pool = BuffPool::Instance();
  if (PoolHolds(assetName)) {
    // Here the stages are already registered, so only the count rises and the job gets no handle
    // for this asset.
    pool.Register(assetName);
  } else {
    // The load itself holds a handle, so the job cannot look done before the asset has
    // registered what its stages need.
    const int handle = waitJob ? waitJob->Add() : -1;
    // The callback shares ownership of the job, because the asset is handed a bare pointer to it.
    // On failure the handle is not given back; CreatePlayer learns of it through `failed`.
    pool.Register(assetName, [waitJob, handle, state, assetName](BuffAsset* asset) {
      if (!asset) {
        Engine::Debug::LogError(std::string(kLoadFailed) + assetName);
        if (state) state->failed = true;
        return;
      }
      asset->Register(waitJob.get());
      if (waitJob) waitJob->Remove(handle);
    });
  }
  if (waitJob) waitJob->Start();
}

// Registers the stages only and takes no pool reference.
void BuffManager::Register(BuffAsset* asset, WaitJob* waitJob) {
  if (asset) asset->Register(waitJob);
}

void BuffManager::Unregister(const std::string& assetName) {
  std::shared_ptr<BuffAsset> asset;
  if (BuffPool::Instance().Get(assetName, asset, false) && asset) {
    Unregister(asset.get());
    return;
  }
  Engine::Debug::LogError("尝试Unregister BuffAsset出现错误");
}

void BuffManager::Unregister(BuffAsset* asset) {
  if (!asset) return;
  BuffPool& pool = BuffPool::Instance();
  // The reference goes back before the test: from two to one the stages stay registered, from one
  // to none they are unregistered.
  pool.Unregister(asset);
  if (!PoolHolds(asset->Name())) asset->Unregister();
}

void BuffManager::AddPlayer(const std::string& assetName, Engine::GameObject* actor,
                            CreateCallback OnCreate) {
  if (!actor) return;
  if (!actor->ActiveInHierarchy()) {
    Engine::Debug::LogError(actor->Name() + "未激活，无法播放！");
    return;
  }
  auto job = std::make_shared<WaitJob>("buff " + assetName);
  auto state = std::make_shared<LoadState>();
  Register(assetName, job, state);
  Engine::StartCoroutine(this, CreatePlayer(assetName, Engine::Ref<Engine::GameObject>(actor), std::move(job),
                                            std::move(state), std::move(OnCreate)));
}

// Parameters are taken by value because the coroutine outlives the call that started it.
Engine::Routine BuffManager::CreatePlayer(std::string assetName, Engine::Ref<Engine::GameObject> actor,
                                          std::shared_ptr<WaitJob> job, std::shared_ptr<LoadState> state,
                                          CreateCallback OnCreate) {
  std::shared_ptr<BuffAsset> asset;
  while (!BuffPool::Instance().Get(assetName, asset, false)) {
    if (state->failed) co_return;  // logged where the load answered
    co_await Engine::NextFrame{};
  }
  while (!job->Done()) co_await Engine::NextFrame{};
  // Each player is held by its own pointer, so the address given to OnCreate stays valid when the
  // vector grows.
  players_.push_back(std::make_unique<BuffPlayer>(actor.Get(), asset.get()));
  BuffPlayer* player = players_.back().get();
  if (OnCreate) OnCreate(player);
}

void BuffManager::RemovePlayer(BuffPlayer* player, bool isForce) {
  if (!player) return;
  // The asset reference goes back once, however often the scripts remove the player.
  if (!player->assetReleaseChained_) {
    player->assetReleaseChained_ = true;
    Engine::Ref<BuffAsset> asset = player->buffAsset;
    std::function<void()> previous = std::move(player->OnRemoveAction);
    // The action can run more than once, since Remove on an idle player runs it again; this shared
    // flag limits the release to the first run.
    auto released = std::make_shared<bool>(false);
    player->OnRemoveAction = [previous = std::move(previous), asset, released] {
      if (previous) previous();
      if (*released) return;
      *released = true;
      if (BuffManager* manager = BuffManager::Singleton()) manager->Unregister(asset.Get());
    };
  }
  // Must come after the chaining, as Remove may run OnRemoveAction before it returns.
  player->Remove(isForce);
}

}  // namespace Game
