#pragma once
// The asynchronous load handles of the asset manager. Each is polled by the manager's
// frame pump (Update: true while it still needs updates) and waited on through
// keepWaiting / IsDone, so a step-wise routine can `co_await` one. Completing a handle
// (the first keepWaiting that answers false) gives back the bundle reference it took,
// exactly once. Main thread only.

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Scene.h"
#include "framework/assets/BundleProvider.h"

namespace Velmora {

class AssetBundleManager;
class AssetBundleItem;
class AssetCacheStore;

class WaitLoadAsset {
 public:
  virtual ~WaitLoadAsset() = default;
  // Empty when there is no error.
  const std::string& Error() const { return error_; }
  bool HasError() const { return !error_.empty(); }
  // One pump step; false once the handle needs no more.
  virtual bool Update() { return false; }
  virtual bool keepWaiting() { return false; }
  bool IsDone() { return !keepWaiting(); }

 protected:
  std::string error_;
};

class WaitLoadObject : public WaitLoadAsset {
 public:
  WaitLoadObject() = default;
  // A handle created already failed.
  explicit WaitLoadObject(std::string error) { error_ = std::move(error); }
  virtual Engine::Object* GetObject() { return nullptr; }
  template <class T>
  T* GetObject() {
    return dynamic_cast<T*>(GetObject());
  }
};

class WaitLoadObjectRequest : public WaitLoadObject {
 public:
  WaitLoadObjectRequest(AssetBundleManager& manager, std::shared_ptr<AssetBundleItem> item,
                        std::string bundleName, std::string assetName, std::type_index type);
  bool Update() override;
  bool keepWaiting() override;
  Engine::Object* GetObject() override;
  const std::string& BundleName() const { return bundleName_; }
  const std::string& AssetName() const { return assetName_; }

 protected:
  virtual void OnLoaded();
  AssetBundleManager& manager_;
  std::shared_ptr<AssetBundleItem> item_;
  std::string bundleName_;
  std::string assetName_;
  std::type_index type_;
  std::shared_ptr<Engine::AssetBundleRequest> request_;
  bool completed_ = false;
};

// Loads "AssetBundleManifest" from the manifest bundle, installs it and closes the bundle.
class WaitLoadManifest final : public WaitLoadObjectRequest {
 public:
  WaitLoadManifest(AssetBundleManager& manager, std::shared_ptr<AssetBundleItem> item,
                   std::string bundleName);

 protected:
  void OnLoaded() override;
};

class WaitLoadLevel : public WaitLoadAsset {
 public:
  WaitLoadLevel(std::string bundleName, const std::string& sceneName, Engine::LoadSceneMode mode);
  explicit WaitLoadLevel(std::string error) { error_ = std::move(error); }
  const std::string& levelName() const { return levelName_; }
  const std::string& assetbundleName() const { return assetbundleName_; }
  Engine::LoadSceneMode loadMode() const { return loadMode_; }

  // Shared by all level loads: single loads run one after another; additive loads wait
  // for the single ones.
  static std::list<WaitLoadLevel*>& SingleQueue();
  static std::vector<WaitLoadLevel*>& AdditiveSet();

 protected:
  // 0 failed, 1 wait, 2 go.
  int OrderTest();
  void CompleteLevel();
  void LeaveOrder();
  std::string levelName_;
  std::string assetbundleName_;
  Engine::LoadSceneMode loadMode_ = Engine::LoadSceneMode::Single;
};

class WaitLoadLevelOperation final : public WaitLoadLevel {
 public:
  WaitLoadLevelOperation(AssetBundleManager& manager, std::shared_ptr<AssetBundleItem> item,
                         std::string bundleName, const std::string& sceneName, Engine::LoadSceneMode mode,
                         bool sync);
  ~WaitLoadLevelOperation() override;
  bool Update() override;
  bool keepWaiting() override;

 private:
  AssetBundleManager& manager_;
  std::shared_ptr<AssetBundleItem> item_;
  bool sync_;
  std::shared_ptr<Engine::AsyncOperation> operation_;
  int syncState_ = 0;
  bool completed_ = false;
};

// Downloads "file_json.txt" and installs it once it is in the cache.
class WaitLoadBundleFileInfo final : public WaitLoadAsset {
 public:
  WaitLoadBundleFileInfo(std::shared_ptr<WaitUpdateAssetBundle> update, AssetBundleManager& manager,
                         AssetCacheStore& store);
  bool keepWaiting() override;

 private:
  std::shared_ptr<WaitUpdateAssetBundle> update_;
  AssetBundleManager& manager_;
  AssetCacheStore& store_;
  bool completed_ = false;
};

// Waits for the bundle manager's pending opens during disposal, then releases all.
class WaitBundleManager final : public WaitLoadAsset {
 public:
  explicit WaitBundleManager(AssetBundleManager& manager) : manager_(manager) {}
  bool keepWaiting() override;

 private:
  AssetBundleManager& manager_;
  bool completed_ = false;
};

// Something to wait on: keepWaiting, once per frame.
using YieldInstruction = std::function<bool()>;

class CustomYieldAction {
 public:
  CustomYieldAction(YieldInstruction keepWaiting, std::function<void()> perFrame,
                    std::function<void()> complete)
      : keepWaiting_(std::move(keepWaiting)),
        perFrame_(std::move(perFrame)),
        complete_(std::move(complete)) {}
  bool Update() {
    if (perFrame_) perFrame_();
    return keepWaiting_();
  }
  void Complete() {
    if (complete_) complete_();
  }

 private:
  YieldInstruction keepWaiting_;
  std::function<void()> perFrame_;
  std::function<void()> complete_;
};

class CustomYieldActionHandler {
 public:
  void Record(std::shared_ptr<CustomYieldAction> action) { actions_.push_back(std::move(action)); }
  // Completion actions that throw are logged once and removed; the rest still run.
  // A Clear from inside an action ends the walk.
  void Update();
  void Clear() {
    actions_.clear();
    ++generation_;
  }
  std::size_t Count() const { return actions_.size(); }

 private:
  std::list<std::shared_ptr<CustomYieldAction>> actions_;
  unsigned generation_ = 0;
};

}  // namespace Velmora
