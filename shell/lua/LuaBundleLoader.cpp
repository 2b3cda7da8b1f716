/*
 * Resolves a script name to its source bytes. ReadFile checks the name, tries a loose file in the
 * two override folders, and last asks the script map for a bundle and asset to load through the
 * current LuaAssetSource. SetupLoadTable must run before bundled scripts can be found, because the
 * map starts empty; override files work without it. A missing script shows in two ways: a name
 * absent from the map throws, while a failed bundle load is logged and returns nullopt.
 */
#include "shell/lua/LuaBundleLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "shell/lua/LuaAssetManagerSource.h"
#include "shell/lua/LuaConst.h"

namespace Game {

namespace {
// Not owned: whoever installs a source must keep it alive until it is replaced or set back to
// null.
LuaAssetSource* source = nullptr;

std::optional<std::string> ReadLooseFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports a bad path as false instead of throwing, and directories are
  // turned away here too.
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file yields an empty string, which still counts as found.
  return bytes.str();
}

std::string Join(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  // "data" and "data/" joined with "a" both give "data/a".
  return dir.back() == '/' ? dir + std::string(name) : dir + "/" + std::string(name);
}
}  // namespace

LuaAssetSource* LuaAssetSource::Instance() { return source ? source : &LuaAssetManagerSource::Default(); }
void LuaAssetSource::SetInstance(LuaAssetSource* s) { source = s; }

// ---------------------------------------------------------------- script map

const std::string& LuaBundleAssetMap::fileNameToAssetNameFormat() {
  static const std::string format = "Assets/" + LuaConst::BundlePath + "/{0}" + postfix;
  return format;
}

void LuaBundleAssetMap::FromJson(std::string_view text) {
  // The last argument turns exceptions off, so malformed text gives a discarded value, reported on
  // the next line.
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::invalid_argument("the script map is not a JSON object");
  // Everything is built in a separate Data and moved in last, so a throw leaves the current map
  // untouched.
  Data fresh;
  auto strings = [&](const char* member, std::vector<std::string>& out) {
    auto it = j.find(member);
    // A missing member leaves its list empty, which leads to an empty map and not to an error.
    if (it == j.end()) return;
    if (!it->is_array()) throw std::invalid_argument(std::string("\"") + member + "\" is not an array");
    for (const auto& v : *it) {
      if (!v.is_string()) throw std::invalid_argument(std::string("\"") + member + "\" holds a non-string");
      out.push_back(v.get<std::string>());
    }
  };
  strings("_mapKeys", fresh._mapKeys);
  strings("_mapValues", fresh._mapValues);
  // Pairs by index up to the shorter list; surplus entries are ignored.
  const std::size_t n = std::min(fresh._mapKeys.size(), fresh._mapValues.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (!fresh.dict.emplace(fresh._mapKeys[i], fresh._mapValues[i]).second)
      throw std::invalid_argument("duplicate key in the script map: " + fresh._mapKeys[i]);
  }
  // The dictionary is the live form; the two lists serve the file form, and ToJson refills them.
  fresh._mapKeys.clear();
  fresh._mapValues.clear();
  data = std::move(fresh);
}

std::string LuaBundleAssetMap::ToJson() {
  data._mapKeys.clear();
  data._mapValues.clear();
  for (const auto& [k, v] : data.dict) {
    data._mapKeys.push_back(k);
    data._mapValues.push_back(v);
  }
  nlohmann::json j;
  j["_mapKeys"] = data._mapKeys;
  j["_mapValues"] = data._mapValues;
  return j.dump();
}

void LuaBundleAssetMap::SetupData() {
  LuaAssetSource* src = LuaAssetSource::Instance();
  std::optional<std::string> text = src ? src->LoadText(mapBundleName, mapFileName) : std::nullopt;
  // LoadText returned its own string, so the bundle can go before parsing, and it goes after a
  // failed load as well.
  if (src) src->UnloadBundleImmediate(mapBundleName);
  if (!text) {
    data = Data{};
    Engine::Debug::LogError("Load lua bundle map failed: " + mapBundleName + "/" + mapFileName +
                            " not found");
    return;
  }
  try {
    FromJson(*text);
  } catch (const std::exception& e) {
    data = Data{};
    Engine::Debug::LogError("Load lua bundle map failed: " + mapFileName + ": " + e.what());
  }
}

std::pair<std::string, std::string> LuaBundleAssetMap::GetAssetNameAndBundleName(
    const std::string& scriptName) const {
  auto it = data.dict.find(scriptName);
  if (it == data.dict.end()) throw std::out_of_range("key not found in the script map: " + scriptName);
  std::string asset = fileNameToAssetNameFormat();
  // For the script "ui/Main" the three characters {0} are replaced, giving a path that ends in
  // "/ui/Main.lua.bytes".
  asset.replace(asset.find("{0}"), 3, scriptName);
  return {it->second, asset};
}

// ---------------------------------------------------------------- loader

LuaBundleLoader::LuaBundleLoader() { Lua::ScriptReader::SetInstance(this); }

LuaBundleLoader::~LuaBundleLoader() {
  // A later loader may have taken over as reader, and destroying this one must not remove it.
  if (Lua::ScriptReader::Instance() == this) Lua::ScriptReader::SetInstance(nullptr);
}

std::string LuaBundleLoader::ExLuaPath() {
  return Join(Engine::Application::PersistentDataPath(), "ExternalLua");
}
std::string LuaBundleLoader::ExStreamLuaPath() {
  return Join(Engine::Application::StreamingAssetsPath(), "ExternalLua");
}

void LuaBundleLoader::SetupLoadTable() { bundleMap.SetupData(); }
void LuaBundleLoader::Destroy() { lookup.clear(); }

std::optional<std::string> LuaBundleLoader::ReadFile(std::string_view name) {
  // The bridge checks names too; a reader that joins paths checks for itself.
  if (auto reason = Lua::CheckScriptName(name)) throw std::invalid_argument(*reason);
  return ReadAssetBundleFile(std::string(name));
}

std::optional<std::string> LuaBundleLoader::ReadAssetBundleFile(const std::string& name) {
  const std::string pathA = Join(ExLuaPath(), name) + ".lua";
  if (auto bytes = ReadLooseFile(pathA)) {
    Engine::Debug::LogError("Find External Lua:" + pathA);
    return bytes;
  }
  const std::string pathB = Join(ExStreamLuaPath(), name) + ".lua";
  if (auto bytes = ReadLooseFile(pathB)) {
    Engine::Debug::LogError("Find STREAM External Lua:" + pathB);
    return bytes;
  }
  const auto [bundle, asset] = bundleMap.GetAssetNameAndBundleName(name);
  LuaAssetSource* src = LuaAssetSource::Instance();
  std::optional<std::string> bytes = src ? src->LoadText(bundle, asset) : std::nullopt;
  if (!bytes) {
    Engine::Debug::LogError("Load lua file failed: " + name +
                            ", can not load asset fomr bundle.bundleName=" + bundle + ",assetName=" + asset);
    return std::nullopt;
  }
  // The source can't be null here, since the bytes came from it.
  src->UnloadAsset(bundle, asset);
  return bytes;
}

}  // namespace Game
