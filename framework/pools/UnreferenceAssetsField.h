#pragma once
// Asset references kept as a key and loaded on first request, so that storing the
// owner does not pull the asset in with it. The application installs the loader
// (Orlith::UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc); every request that
// arrives while a load is under way is answered by that one load. Main thread only.

#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"

namespace Engine {
class Material;
class Texture2D;
class Cubemap;
}  // namespace Engine

namespace Orlith {

struct UnreferenceAssetFieldFuncs {
  // Called with the asset or none, exactly once, on the main thread.
  using Completion = std::function<void(Engine::Object*)>;
  using Loader = std::function<void(const std::string& key, Completion completion)>;
  static inline Loader SerializeStringToAssetFunc;
};

template <class T>
class UnreferenceAssetsField {
 public:
  using Callback = std::function<void(T*)>;

  UnreferenceAssetsField() = default;
  explicit UnreferenceAssetsField(std::string key) : assetKey(std::move(key)) {}
  // A copy names the same asset but shares no load in progress.
  UnreferenceAssetsField(const UnreferenceAssetsField& other) : assetKey(other.assetKey) {}
  UnreferenceAssetsField& operator=(const UnreferenceAssetsField& other) {
    if (this != &other) {
      assetKey = other.assetKey;
      state_.reset();
    }
    return *this;
  }

  const std::string& AssetKey() const { return assetKey; }
  void SetAssetKey(std::string key) {
    assetKey = std::move(key);
    state_.reset();
  }
  bool IsEmpty() const { return assetKey.empty(); }
  bool IsLoading() const { return state_ && state_->isLoading; }

  void GetAsset(Callback callback) {
    if (state_ && state_->asset) {
      Deliver(callback, state_->asset.Get());
      return;
    }
    if (assetKey.empty()) {
      Deliver(callback, nullptr);
      return;
    }
    if (!state_) state_ = std::make_shared<State>();
    if (state_->isLoading) {
      state_->loadCallbacks.push_back(std::move(callback));
      return;
    }
    const auto& loader = UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc;
    if (!loader) {
      Engine::Debug::LogError("UnreferenceAssetsField: no asset loader is installed, cannot load '" +
                              assetKey + "'");
      Deliver(callback, nullptr);
      return;
    }
    state_->loadCallbacks.push_back(std::move(callback));
    state_->isLoading = true;
    const unsigned load = ++state_->loadCount;
    // The field may be gone (its owner destroyed) or re-keyed before the loader answers;
    // such a late answer, or a second answer to the same load, changes nothing.
    std::weak_ptr<State> weak = state_;
    loader(assetKey, [weak, load](Engine::Object* obj) {
      auto state = weak.lock();
      if (!state || !state->isLoading || state->loadCount != load) return;
      Complete(*state, dynamic_cast<T*>(obj));
    });
  }

 private:
  struct State {
    Engine::Ref<T> asset;
    bool isLoading = false;
    unsigned loadCount = 0;
    std::list<Callback> loadCallbacks;
  };

  static void Complete(State& state, T* result) {
    state.asset = Engine::Ref<T>(result);
    state.isLoading = false;
    // Taken out first so that a callback that throws, or one that asks again, cannot
    // make the others be lost or called twice.
    std::list<Callback> callbacks;
    callbacks.swap(state.loadCallbacks);
    for (auto& cb : callbacks) Deliver(cb, result);
  }

  static void Deliver(const Callback& callback, T* result) {
    if (!callback) return;
    try {
      callback(result);
    } catch (...) {
      Engine::Debug::LogException(std::current_exception());
    }
  }

  std::string assetKey;
  std::shared_ptr<State> state_;
};

// The stored forms the rendering kit's data use.
using UnreferenceCubmapField = UnreferenceAssetsField<Engine::Cubemap>;
using UnreferenceMaterialField = UnreferenceAssetsField<Engine::Material>;
using UnreferenceTexturelField = UnreferenceAssetsField<Engine::Texture2D>;

}  // namespace Orlith
