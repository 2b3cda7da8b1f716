/*
 * Opens asset bundles, builds their assets on demand and tears them down again. Opening reads the
 * index, then Register puts the bundle in a registry that owns it under its unique name and
 * announces its scenes. LoadAsset finds a record, fetches its payload from memory or from the
 * file, and lets Materialise turn it into an object cached per record. Asynchronous requests do
 * their main-thread part inside IsDone, so they finish only when polled. Unload undoes all this
 * and deletes the bundle.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/assets/DataAssets.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonNumbers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {

// Main thread only.
struct Registry {
  // Owns the open bundles, keyed by bundle name; the raw pointers handed out are valid until
  // Unload erases the entry.
  std::map<std::string, std::unique_ptr<AssetBundle>, std::less<>> open;
  // Assets of bundles unloaded without their objects: they live on, as the engine keeps them.
  std::vector<std::shared_ptr<Object>> orphans;
  Ref<GameObject> holder;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// Kept per thread, so the outcome of an open must be read on the thread that called Register or
// Fail.
thread_local std::string t_lastError;
thread_local bool t_lastAlreadyOpen = false;

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Templates live under one inactive object that survives scene loads, so they are
// never woken, found or updated, while copies made from them start active.
GameObject* TemplateHolder() {
  Registry& r = Reg();
  if (!r.holder) {
    GameObject* h = GameObject::Create("AssetTemplates");
    h->SetActive(false);
    Object::DontDestroyOnLoad(h);
    r.holder = Ref<GameObject>(h);
  }
  return r.holder.Get();
}

// Opens the file and reads its index; the payloads stay on disk until loaded.
AssetBundleCreateRequest::Loaded OpenIndex(const std::string& path, std::uint64_t offset) {
  // Also runs on the worker thread of an asynchronous open. It therefore reports failure only
  // inside the returned value and touches neither the registry nor the last-error variables.
  AssetBundleCreateRequest::Loaded l;
  l.file = BundleFile::Open(path, l.ioError);
  if (l.file) l.read = ReadBundleIndex(l.file->Source(), l.file->Size(), static_cast<std::size_t>(offset));
  return l;
}

// Returns null so that callers can record, log and return a failure in one statement.
AssetBundle* Fail(const std::string& message) {
  t_lastError = message;
  t_lastAlreadyOpen = false;
  Debug::LogError(message);
  return nullptr;
}

struct RegisteredKind {
  std::type_index type;
  AssetBundle::KindReader read;
};
std::map<AssetKind, RegisteredKind>& KindReaders() {
  static std::map<AssetKind, RegisteredKind> readers;
  return readers;
}

}  // namespace

const std::string& AssetBundle::LastOpenError() { return t_lastError; }
bool AssetBundle::LastOpenWasAlreadyOpen() { return t_lastAlreadyOpen; }

// Audio has no built-in type and gets the one given to RegisterKindReader. Without a registration
// the answer is void, which matches no request for a real asset type.
std::type_index AssetBundle::TypeOf(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text:
      return typeid(TextAsset);
    case AssetKind::Template:
      return typeid(GameObject);
    case AssetKind::Material:
      return typeid(Material);
    case AssetKind::Texture:
      return typeid(Texture2D);
    case AssetKind::Manifest:
      return typeid(AssetBundleManifest);
    case AssetKind::Data:
      return typeid(Asset);  // the registered type of each document; see LoadAsset
    case AssetKind::Audio:
      break;
  }
  if (auto it = KindReaders().find(kind); it != KindReaders().end()) return it->second.type;
  return typeid(void);
}

// A second registration for the same kind replaces the first.
void AssetBundle::RegisterKindReader(AssetKind kind, std::type_index type, KindReader reader) {
  KindReaders().insert_or_assign(kind, RegisteredKind{type, std::move(reader)});
}

AssetBundle::~AssetBundle() = default;

// Takes over a parsed index and makes it an open bundle. The name inside the bundle must be
// unique, not its path, so two different files carrying the same name cannot be open together.
AssetBundle* AssetBundle::Register(BundleReadResult read, std::shared_ptr<BundleFile> file,
                                   const std::string& path, bool* alreadyOpen) {
  BundleContents& contents = read.contents;
  Registry& r = Reg();
  if (alreadyOpen) *alreadyOpen = false;
  if (r.open.count(contents.name)) {
    if (alreadyOpen) *alreadyOpen = true;
    Fail("The asset bundle '" + path + "' can't be opened: another bundle named '" + contents.name +
         "' is already open.");
    // Must follow Fail, which clears this flag.
    t_lastAlreadyOpen = true;
    return nullptr;
  }
  std::unique_ptr<AssetBundle> b(new AssetBundle());
  b->contents_ = std::move(contents);
  b->file_ = std::move(file);
  b->dataStart_ = read.dataStart;
  b->path_ = path;
  b->SetName(b->contents_.name);
  AssetBundle* raw = b.get();
  // The registry becomes the owner here; raw stays valid because only the owning pointer moves.
  r.open.emplace(raw->contents_.name, std::move(b));
  raw->RegisterScenes();
  t_lastError.clear();
  return raw;
}

AssetBundle* AssetBundle::LoadFromMemory(std::string_view bytes, std::uint64_t offset) {
  BundleReadResult read = ReadBundle(bytes, static_cast<std::size_t>(offset));
  if (!read.ok()) return Fail(read.Message("memory"));
  // The null file tells Payload() and the scene loaders that the payloads are already in memory.
  return Register(std::move(read), nullptr, "memory");
}

AssetBundle* AssetBundle::LoadFromFile(const std::string& path, std::uint32_t, std::uint64_t offset) {
  AssetBundleCreateRequest::Loaded l = OpenIndex(path, offset);
  if (!l.file) return Fail(l.ioError);
  if (!l.read.ok()) return Fail(l.read.Message(path));
  return Register(std::move(l.read), std::move(l.file), path);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path,
                                                                         std::uint32_t,
                                                                         std::uint64_t offset) {
  auto req = std::make_shared<AssetBundleCreateRequest>();
  req->path_ = path;
  // Remembered so that the request cannot complete in the frame that made it.
  req->startFrame_ = Time::FrameCount();
  // The worker only reads and parses; registration happens on the main thread.
  req->future_ = std::async(std::launch::async, [path, offset] { return OpenIndex(path, offset); });
  return req;
}

// Polling drives the request: the first call that finds the worker finished also registers the
// bundle. A failed open counts as done too, with the message in error_ and no bundle.
bool AssetBundleCreateRequest::IsDone() {
  if (done_) return true;
  // A request made in frame 10 completes in frame 11 at the earliest, however fast the read was.
  if (Time::FrameCount() <= startFrame_) return false;
  // A zero wait only asks whether the result is there, so the main thread never blocks on the
  // disk.
  if (future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  // A future gives its result once; done_ keeps later calls from reaching this line again.
  Loaded l = future_.get();
  done_ = true;
  AssetBundle* b = nullptr;
  if (!l.file) {
    b = Fail(l.ioError);
  } else if (!l.read.ok()) {
    b = Fail(l.read.Message(path_));
  } else {
    b = AssetBundle::Register(std::move(l.read), std::move(l.file), path_, &alreadyOpen_);
  }
  if (b)
    bundle_ = Ref<AssetBundle>(b);
  else
    error_ = AssetBundle::LastOpenError();
  return true;
}

AssetBundle* AssetBundleCreateRequest::assetBundle() { return IsDone() ? bundle_.Get() : nullptr; }

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
  std::vector<AssetBundle*> out;
  for (auto& [name, b] : Reg().open) out.push_back(b.get());
  return out;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
  // Walks a copied list, because each Unload erases its entry from the registry map.
  for (AssetBundle* b : GetAllLoadedAssetBundles()) b->Unload(unloadAllObjects);
}

const BundleAssetRecord* AssetBundle::FindRecord(std::string_view name) const {
  for (const auto& a : contents_.assets)
    if (EqualsIgnoreCase(a.path, name)) return &a;
  for (const auto& a : contents_.assets)
    if (EqualsIgnoreCase(a.shortName, name)) return &a;
  // The file name with its extension ("bundle_map.txt") names an asset too.
  for (const auto& a : contents_.assets) {
    // For "assets/bundle_map.txt" the slash is at 6, so the name compared is "bundle_map.txt".
    const auto slash = a.path.rfind('/');
    if (EqualsIgnoreCase(slash == std::string::npos ? a.path : a.path.substr(slash + 1), name)) return &a;
  }
  return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const { return FindRecord(name) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> out;
  for (const auto& a : contents_.assets) out.push_back(a.path);
  return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
  std::vector<std::string> out;
  for (const auto& s : contents_.scenes) out.push_back(s.name);
  return out;
}

// Bundles opened from memory carry the payload in the record; the others read the record's span
// from the file, counted with dataStart_.
bool AssetBundle::Payload(const BundleAssetRecord& rec, std::string& out, std::string& error) const {
  if (!file_) {
    out = rec.payload;
    return true;
  }
  return ReadPayload(file_->Source(), dataStart_, rec.span, out, error);
}

// Builds the object for one record and stores it in owned_, or in templates_ for a game object
// tree. Data documents are handled first, then registered readers, then the built-in kinds, so a
// registered reader takes precedence over a built-in one except for Data. Every failure, thrown or
// reported, ends in the same logged error and a null result.
Object* AssetBundle::Materialise(const BundleAssetRecord& rec) {
  std::string error;
  Object* result = nullptr;
  std::string payload;
  try {
    if (!Payload(rec, payload, error)) {
      result = nullptr;
    } else if (rec.kind == AssetKind::Data) {
      if (std::unique_ptr<Asset> a = DataAssets::Read(payload, error)) {
        a->SetName(rec.shortName);
        owned_.push_back(std::shared_ptr<Asset>(std::move(a)));
        result = owned_.back().get();
      }
    } else if (auto reader = KindReaders().find(rec.kind); reader != KindReaders().end()) {
      if (std::shared_ptr<Object> o = reader->second.read(payload, rec.shortName, error)) {
        owned_.push_back(std::move(o));
        result = owned_.back().get();
      }
    } else if (rec.kind == AssetKind::Audio) {
      error = std::string("no reader for ") + AssetKindName(rec.kind) + " assets";
    } else if (rec.kind == AssetKind::Text) {
      owned_.push_back(std::make_shared<TextAsset>(rec.shortName, std::move(payload)));
      result = owned_.back().get();
    } else {
      const nlohmann::json j = nlohmann::json::parse(payload);
      // Names inside a document may refer to any type of asset, in this bundle or another open
      // one.
      AssetResolver resolve = [this](const std::string& n) { return ResolveShared(n, typeid(Object)); };
      if (rec.kind == AssetKind::Template) {
        GameObject* holder = TemplateHolder();
        GameObject* root = BuildObjectTree(j, holder->transform(), holder->GetScene(), resolve, error);
        if (root) {
          // Templates are tracked by reference, apart from owned_, since Unload has to destroy
          // them as scene objects.
          templates_.emplace_back(root);
          result = root;
        }
      } else if (rec.kind == AssetKind::Texture) {
        auto t = std::make_shared<Texture2D>(rec.shortName);
        if (t->FromJson(j, error)) {
          result = t.get();
          owned_.push_back(std::move(t));
        }
      } else if (rec.kind == AssetKind::Manifest) {
        auto m = std::make_shared<AssetBundleManifest>(rec.shortName);
        if (m->FromJson(j, error)) {
          result = m.get();
          owned_.push_back(std::move(m));
        }
      } else if (rec.kind == AssetKind::Material) {
        // {"shader", "renderQueue", "keywords": [...], "floats": {name: v}, "colors": {name: [r,g,b,a]},
        //  "vectors": {name: [x,y,z,w]}}
        auto m = Material::Create(j.value("shader", std::string()));
        m->SetName(rec.shortName);
        m->SetRenderQueue(JsonIntField(j, "renderQueue", -1));
        for (const auto& k : j.value("keywords", std::vector<std::string>{})) m->EnableKeyword(k);
        // Missing components keep their defaults: [0.5, 0.2] becomes (0.5, 0.2, 0, 1), and a
        // colour with three numbers gets alpha 1.
        auto vec4 = [](const nlohmann::json& a) {
          glm::vec4 v(0, 0, 0, 1);
          for (int i = 0; i < 4 && i < static_cast<int>(a.size()); ++i) v[i] = a[i].get<float>();
          return v;
        };
        if (auto f = j.find("floats"); f != j.end())
          for (auto it = f->begin(); it != f->end(); ++it) m->SetFloat(it.key(), it->get<float>());
        if (auto c = j.find("colors"); c != j.end())
          for (auto it = c->begin(); it != c->end(); ++it) {
            const glm::vec4 v = vec4(*it);
            m->SetColor(it.key(), Color(v.r, v.g, v.b, v.a));
          }
        if (auto c = j.find("vectors"); c != j.end())
          for (auto it = c->begin(); it != c->end(); ++it) m->SetVector(it.key(), vec4(*it));
        result = m.get();
        owned_.push_back(std::move(m));
      }
    }
  } catch (const std::exception& e) {
    // Malformed JSON or a field of the wrong type throws and lands here, so a broken asset fails
    // alone instead of stopping the caller.
    error = e.what();
    result = nullptr;
  }
  if (!result) {
    // Kept for AssetBundleRequest, which copies it into its own error.
    lastLoadError_ = "Failed to load asset '" + rec.path + "' from bundle '" + BundleName() + "': " + error;
    Debug::LogError(lastLoadError_);
    return nullptr;
  }
  if (auto* a = dynamic_cast<Asset*>(result)) a->SetAssetPath(rec.path);
  return result;
}

Object* AssetBundle::ResolveShared(std::string_view name, std::type_index type) {
  // References between bundles go to bundles already open, as the engine resolves
  // them through loaded dependencies.
  if (Object* o = LoadAsset(name, type)) return o;
  for (AssetBundle* b : GetAllLoadedAssetBundles())
    if (b != this && b->Contains(name))
      if (Object* o = b->LoadAsset(name, type)) return o;
  return nullptr;
}

// Asking for Object accepts any asset. Any other type must match exactly, since type_index knows
// no inheritance: asking for a base class of the asset's type gives null.
Object* AssetBundle::LoadAsset(std::string_view name, std::type_index type) {
  const BundleAssetRecord* rec = FindRecord(name);
  if (!rec) return nullptr;
  const bool anyType = type == std::type_index(typeid(Object));
  // Rejects a wrong type before anything is read from disk; Data has to wait until its document is
  // built.
  if (!anyType && rec->kind != AssetKind::Data && type != TypeOf(rec->kind)) return nullptr;
  // A data asset's type is known once its document is read.
  auto typed = [&](Object* o) {
    return anyType || rec->kind != AssetKind::Data || typeid(*o) == type ? o : nullptr;
  };
  if (auto it = loaded_.find(rec); it != loaded_.end() && it->second) return typed(it->second.Get());
  // Mark first: a material naming itself as its own texture must not recurse forever.
  loaded_[rec] = Ref<Object>();
  Object* o = Materialise(*rec);
  if (!o) {
    // Nothing is remembered about a failure, so the next request tries again and logs again.
    loaded_.erase(rec);
    return nullptr;
  }
  // Cached even if typed() then refuses it: a data asset asked for by the wrong type stays loaded
  // for a later caller with the right one.
  loaded_[rec] = Ref<Object>(o);
  return typed(o);
}

// Assets that fail to load are left out, so the result can be shorter than the list of names.
std::vector<Object*> AssetBundle::LoadAllAssets() {
  std::vector<Object*> out;
  for (const auto& a : contents_.assets)
    if (Object* o = LoadAsset(a.path)) out.push_back(o);
  return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, std::type_index type) {
  auto req = std::make_shared<AssetBundleRequest>();
  req->bundle_ = Ref<AssetBundle>(this);
  req->name_ = std::string(name);
  req->type_ = type;
  req->startFrame_ = Time::FrameCount();
  return req;
}

// The load itself runs inside the first call made after the starting frame, on the caller's
// thread, so that call takes as long as a direct LoadAsset.
bool AssetBundleRequest::IsDone() {
  if (done_) return true;
  if (Time::FrameCount() <= startFrame_) return false;
  done_ = true;
  if (AssetBundle* b = bundle_.Get()) {
    // Cleared first so that an older failure is not reported for this request. An unknown name or
    // a type mismatch sets no message, leaving error_ empty with a null asset.
    b->lastLoadError_.clear();
    asset_ = Ref<Object>(b->LoadAsset(name_, type_));
    if (!asset_) error_ = b->lastLoadError_;
  }
  return true;
}

Object* AssetBundleRequest::asset() { return IsDone() ? asset_.Get() : nullptr; }

// Gives the scene manager a loader for each scene. The loader captures copies instead of the
// bundle pointer, and shares the file so that it stays open as long as the loader exists.
void AssetBundle::RegisterScenes() {
  for (const auto& s : contents_.scenes) {
    const std::string bundleName = contents_.name;
    const std::string memoryPayload = s.payload;
    const PayloadSpan span = s.span;
    const std::shared_ptr<BundleFile> file = file_;
    const std::uint64_t dataStart = dataStart_;
    SceneManager::RegisterSceneSource(s.name, [=](Scene& scene, std::string& error) {
      try {
        std::string payload = memoryPayload;
        if (file && !ReadPayload(file->Source(), dataStart, span, payload, error)) {
          error = std::string("scene data of bundle '").append(bundleName).append("': ").append(error);
          return false;
        }
        const nlohmann::json j = nlohmann::json::parse(payload);
        auto objs = j.find("objects");
        // A scene without an "objects" field is valid and simply empty.
        if (objs == j.end()) return true;
        if (!objs->is_array()) throw std::runtime_error("\"objects\" is not an array");
        // Looks the bundle up by name at each use, so after an unload the reference resolves to
        // null instead of following a dangling pointer.
        AssetResolver resolve = [bundleName](const std::string& n) -> Object* {
          for (AssetBundle* b : AssetBundle::GetAllLoadedAssetBundles())
            if (b->BundleName() == bundleName) return b->LoadAsset(n);
          return nullptr;
        };
        std::vector<GameObject*> roots;
        return BuildObjectTrees(*objs, nullptr, &scene, resolve, roots, error);
      } catch (const std::exception& e) {
        error = "scene data of bundle '" + bundleName + "': " + e.what();
        return false;
      }
    });
  }
}

// With true, templates and loaded assets are destroyed. With false, assets move to the registry's
// orphans, which keeps them alive, and templates remain under the shared holder. In both cases the
// scenes are withdrawn first and the bundle itself is deleted.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
  Registry& r = Reg();
  for (const auto& s : contents_.scenes) SceneManager::UnregisterSceneSource(s.name);
  if (unloadAllLoadedObjects) {
    for (auto& t : templates_)
      if (t) Object::DestroyImmediate(t.Get());
    for (auto& a : owned_) Object::DestroyImmediate(a.get());
  } else {
    for (auto& a : owned_) r.orphans.push_back(std::move(a));
  }
  owned_.clear();
  templates_.clear();
  loaded_.clear();
  Object::DestroyImmediate(this);
  // The name is a member, so the lookup has to come before the erase. The erase destroys this
  // object, and no member may be used after it.
  auto it = r.open.find(contents_.name);
  if (it != r.open.end() && it->second.get() == this) r.open.erase(it);  // deletes this
}

}  // namespace Engine
