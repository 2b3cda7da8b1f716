/*
 * Finds and reads files shipped in the application package, using the map in StreamAssetsFile.txt.
 * The first call of Get fills one process-wide State: the asset reader by way of the player class
 * and its activity, then the map. A step that fails leaves the state as far as it got. Lookups
 * normalise their path to '/' and search that map; reads then turn the key into the packaged name
 * and fetch the bytes.
 */
#include "framework/assets/StreamingAssets.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/assets/AndroidAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonNumbers.h"

namespace Velmora {

struct StreamingAssets::State {
  bool initialised = false;
  std::shared_ptr<Engine::Android::AssetManager> reader;
  bool usePathMap = false;
  // Bytes skipped at the start of each file ReadAllBytes reads; the map file itself is read from
  // 0.
  int byteOffset = 0;
  // Keys in the map file's order, for FindFileStartWith.
  std::vector<std::string> keys;
  // From normalised key to packaged name; the name is used only when usePathMap is true.
  std::map<std::string, std::string> map;
};

namespace {

std::string Normalise(std::string p) {
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

// A file that cannot be opened gives nullopt and an empty file an empty string, so callers can
// tell them apart.
std::optional<std::string> ReadPackaged(Engine::Android::AssetManager& reader, const std::string& name,
                                        int offset) {
  auto in = reader.open(name);
  if (!in) return std::nullopt;
  if (offset > 0) in->skip(offset);
  // Piece by piece to the end: the announced length is only an estimate.
  std::string bytes;
  char buffer[64 * 1024];
  for (int got; (got = in->read(buffer, static_cast<int>(sizeof buffer))) > 0;)
    bytes.append(buffer, static_cast<size_t>(got));
  in->close();
  return bytes;
}

}  // namespace

StreamingAssets::State& StreamingAssets::Get() {
  static State s;
  if (s.initialised) return s;
  // Set before the work starts, so a failed set-up is not tried and logged again on every lookup.
  s.initialised = true;
  auto player = Engine::Android::FindPlayerClass();
  if (!player) {
    Engine::Debug::LogError("Can not get player class.");
    return s;
  }
  auto activity = player->currentActivity();
  if (!activity) {
    Engine::Debug::LogError("Can not get currentActivity.");
    return s;
  }
  s.reader = activity->getAssets();
  if (!s.reader) {
    Engine::Debug::LogError("Can not get assetManager.");
    return s;
  }
  const auto text = ReadPackaged(*s.reader, "StreamAssetsFile.txt", 0);
  // Without a map file the map stays empty, so no path counts as packaged, and nothing is logged.
  if (!text || text->empty()) return s;
  try {
    const auto j = nlohmann::json::parse(*text);
    Data d;
    d.usePathMap = j.value("usePathMap", false);
    d.byteOffset = Engine::JsonIntField(j, "byteOffset", 0, "\"byteOffset\"");
    d._pathMapKeys = j.value("_pathMapKeys", std::vector<std::string>{});
    d._pathMapValues = j.value("_pathMapValues", std::vector<std::string>{});
    // The state is touched only after all fields are read: a field of the wrong type throws above
    // and leaves the defaults in place.
    s.usePathMap = d.usePathMap;
    s.byteOffset = std::max(0, d.byteOffset);
    // Keys and values pair up by index and a surplus is ignored: 5 keys with 4 values give 4
    // entries.
    const size_t n = std::min(d._pathMapKeys.size(), d._pathMapValues.size());
    for (size_t i = 0; i < n; ++i) {
      // Lookups normalise the path they are given, so the keys are kept normalised too:
      // a key written with '\\' is found like one written with '/'.
      std::string key = Normalise(d._pathMapKeys[i]);
      // The first entry of a repeated key wins. Keys are listed only when the map took them, so
      // both hold the same set.
      if (s.map.emplace(key, d._pathMapValues[i]).second)
        s.keys.push_back(std::move(key));
      else
        Engine::Debug::LogError("StreamAssetsFile.txt: repeated key " + d._pathMapKeys[i]);
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("StreamAssetsFile.txt is not valid: ") + e.what());
  }
  return s;
}

void StreamingAssets::Reset() {
  State& s = Get();
  // This clears initialised too, so the next call of Get runs the whole set-up again.
  s = State{};
}

bool StreamingAssets::Existed(const std::string& logicalPath) {
  // Answers from the map alone and opens nothing, so a listed file may still fail to be read.
  return Get().map.count(Normalise(logicalPath)) > 0;
}

namespace {
// The physical name of a key, empty when not packaged.
std::string MappedName(const std::map<std::string, std::string>& map, bool usePathMap,
                       const std::string& key) {
  auto it = map.find(key);
  if (it == map.end()) return {};
  // For the key "ui/main" with the value "a1", this gives "a1" with usePathMap and "ui/main"
  // without it.
  return usePathMap ? it->second : key;
}
}  // namespace

std::string StreamingAssets::GetPhysicPath(const std::string& logicalPath) {
  State& s = Get();
  if (!s.reader) return {};
  const std::string name = MappedName(s.map, s.usePathMap, Normalise(logicalPath));
  // The path leads to the start of the file: whoever opens it must allow for FileByteOffset.
  return name.empty() ? std::string() : s.reader->Root() + "/" + name;
}

std::optional<std::string> StreamingAssets::ReadAllBytes(const std::string& logicalPath) {
  State& s = Get();
  if (!s.reader) return std::nullopt;
  const std::string key = Normalise(logicalPath);
  const std::string name = MappedName(s.map, s.usePathMap, key);
  if (name.empty()) return std::nullopt;
  auto bytes = ReadPackaged(*s.reader, name, s.byteOffset);
  // Only a listed file that cannot be opened is logged; an unlisted path returned nullopt silently
  // above.
  if (!bytes) Engine::Debug::LogError("StreamAssetsFile.txt: " + key + " (" + name + ") can not be read.");
  return bytes;
}

std::string StreamingAssets::ReadAllText(const std::string& logicalPath) {
  auto bytes = ReadAllBytes(logicalPath);
  // An unreadable file and an empty one both read as an empty text here; ReadAllBytes keeps them
  // apart.
  if (!bytes) return {};
  // ASCII: anything above 127 reads as '?', as the platform's ASCII decoder does.
  for (char& c : *bytes)
    if (static_cast<unsigned char>(c) > 127) c = '?';
  return *bytes;
}

std::string StreamingAssets::FindFileStartWith(const std::string& prefix) {
  const std::string p = Normalise(prefix);
  // The first match in the map file's order wins, which the sorted map could not tell. A key
  // shorter than the prefix never matches, and an empty prefix matches the first key.
  for (const auto& k : Get().keys)
    if (k.compare(0, p.size(), p) == 0) return k;
  return {};
}

std::vector<std::string> StreamingAssets::Keys() { return Get().keys; }

int StreamingAssets::FileByteOffset() { return Get().byteOffset; }

}  // namespace Velmora
