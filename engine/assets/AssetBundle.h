#pragma once
// The engine's asset bundles: a bundle file opened synchronously or asynchronously,
// its assets loaded by full path or by short name, its scenes registered with the
// scene manager while it is open. One open bundle per bundle name: a second open of
// the same bundle is refused, as the engine does. Main thread only, except the file
// read of an asynchronous open, which runs on a worker and touches nothing shared.

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Engine {

class AssetBundle;

// Asynchronous open; IsDone() a frame after the request at the earliest.
class AssetBundleCreateRequest {
 public:
  bool IsDone();
  float Progress() { return IsDone() ? 1.0f : 0.0f; }
  // The opened bundle, null until done and on failure.
  AssetBundle* assetBundle();
  // Why the open failed (empty on success).
  const std::string& Error() const { return error_; }
  // The open was refused because a bundle of that name is already open (the file
  // itself may be fine).
  bool AlreadyOpen() const { return alreadyOpen_; }

  // What the worker hands back: the open file and its index.
  struct Loaded {
    BundleReadResult read;
    std::shared_ptr<BundleFile> file;
    std::string ioError;
  };

 private:
  friend class AssetBundle;
  std::string path_;
  int startFrame_ = 0;
  bool done_ = false;
  std::future<Loaded> future_;
  Ref<AssetBundle> bundle_;
  std::string error_;
  bool alreadyOpen_ = false;
};

// Asynchronous asset load; done a frame after the request at the earliest.
class AssetBundleRequest {
 public:
  bool IsDone();
  float Progress() { return IsDone() ? 1.0f : 0.0f; }
  Object* asset();
  // Why a present asset could not be made (a document that does not parse); empty
  // while loading, on success and when the bundle has no such asset.
  const std::string& Error() const { return error_; }

 private:
  friend class AssetBundle;
  Ref<AssetBundle> bundle_;
  std::string error_;
  std::string name_;
  std::type_index type_ = typeid(Object);
  int startFrame_ = 0;
  bool done_ = false;
  Ref<Object> asset_;
};

class AssetBundle final : public Object {
 public:
  ~AssetBundle() override;

  // Opens the bundle file at `path`, skipping `offset` leading bytes. `crc` 0 skips
  // the engine's own content check (the format always checks its body checksum).
  // Null, and an error line naming the file, when it cannot be opened.
  static AssetBundle* LoadFromFile(const std::string& path, std::uint32_t crc = 0, std::uint64_t offset = 0);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path,
                                                                     std::uint32_t crc = 0,
                                                                     std::uint64_t offset = 0);
  static AssetBundle* LoadFromMemory(std::string_view bytes, std::uint64_t offset = 0);
  // The reason of the last failed open on this thread (empty after a success).
  static const std::string& LastOpenError();
  // The last failed open on this thread was refused because a bundle of that name is
  // already open (the file itself may be fine).
  static bool LastOpenWasAlreadyOpen();

  static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
  static void UnloadAllAssetBundles(bool unloadAllObjects);

  const std::string& BundleName() const { return contents_.name; }
  const std::string& Variant() const { return contents_.variant; }
  const std::string& FilePath() const { return path_; }
  bool IsStreamedSceneAssetBundle() const { return contents_.assets.empty() && !contents_.scenes.empty(); }
  bool Contains(std::string_view name) const;
  std::vector<std::string> GetAllAssetNames() const;
  std::vector<std::string> GetAllScenePaths() const;

  // By full path or short name, case-insensitively; `type` typeid(Object) takes any
  // type. The same object comes back on each load. Null when absent or of another type.
  Object* LoadAsset(std::string_view name, std::type_index type = typeid(Object));
  template <class T>
  T* LoadAsset(std::string_view name) {
    return dynamic_cast<T*>(LoadAsset(name, typeid(T)));
  }
  std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name,
                                                     std::type_index type = typeid(Object));
  std::vector<Object*> LoadAllAssets();

  // Closes the bundle. With true, every object loaded from it is destroyed too (handles
  // read null); with false they stay alive.
  void Unload(bool unloadAllLoadedObjects);

  static std::type_index TypeOf(AssetKind kind);

  // The reader of a kind whose type lives in a library above this one (audio clips):
  // makes the object from its payload, or returns null with `error` set. A kind with no
  // reader fails to load, naming the kind. Registered at start-up; a later registration
  // replaces an earlier one.
  using KindReader = std::function<std::shared_ptr<Object>(std::string_view payload, const std::string& name,
                                                           std::string& error)>;
  static void RegisterKindReader(AssetKind kind, std::type_index type, KindReader reader);

 private:
  friend class AssetBundleCreateRequest;
  friend class AssetBundleRequest;
  AssetBundle() = default;
  void DestroyNow() override {}
  static AssetBundle* Register(BundleReadResult read, std::shared_ptr<BundleFile> file,
                               const std::string& path, bool* alreadyOpen = nullptr);
  // The payload bytes of a record: read from the file (and checked) or, for bundles
  // opened from memory, already there. False with `error` set when unreadable.
  bool Payload(const BundleAssetRecord& rec, std::string& out, std::string& error) const;
  const BundleAssetRecord* FindRecord(std::string_view name) const;
  Object* Materialise(const BundleAssetRecord& rec);
  Object* ResolveShared(std::string_view name, std::type_index type);
  void RegisterScenes();

  BundleContents contents_;
  std::shared_ptr<BundleFile> file_;  // null for bundles opened from memory
  std::uint64_t dataStart_ = 0;
  std::string path_;
  std::vector<std::shared_ptr<Object>> owned_;
  std::unordered_map<const BundleAssetRecord*, Ref<Object>> loaded_;
  std::vector<Ref<GameObject>> templates_;
  std::string lastLoadError_;  // of the last asset that failed to materialise
};

}  // namespace Engine
