/*
 * Fills texture state and the bundle catalogue from parsed JSON and answers lookups on that
 * catalogue. Both parsers throw inside their own try block and turn the exception into false plus
 * its text, so a bad document surfaces through the return value. The catalogue queries go through
 * one linear search by name and hand out copies, which stay valid when the catalogue is parsed
 * again.
 */
#include "engine/assets/AssetObjects.h"

#include <algorithm>
#include <set>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonNumbers.h"

namespace Engine {

namespace {
// A missing key or a JSON null leaves `out` at its current value, so the member initialisers act
// as the defaults. A value of the wrong type throws, which the FromJson callers catch.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
    out = JsonToInt<T>(*it, "\"" + std::string(key) + "\"");
  else
    out = it->get<T>();
}
}  // namespace

bool Texture2D::FromJson(const nlohmann::json& j, std::string& error) {
  try {
    // Needed because find() on a non-object yields end(): without this check an array or a string
    // would pass as a texture made of defaults.
    if (!j.is_object()) throw std::runtime_error("texture data is not a JSON object");
    Take(j, "width", width);
    Take(j, "height", height);
    Take(j, "format", format);
    Take(j, "filterMode", filterMode);
    Take(j, "wrapMode", wrapMode);
    Take(j, "mipmaps", mipmaps);
    // Runs after the fields are assigned, so a refused texture keeps the values read so far. Zero
    // is accepted.
    if (width < 0 || height < 0) throw std::runtime_error("negative texture size");
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// All or nothing: the old entries go first, and a failure at any entry drops those already added.
// `name` is required; the other fields may be absent.
bool AssetBundleManifest::FromJson(const nlohmann::json& j, std::string& error) {
  try {
    entries_.clear();
    const auto& list = j.at("bundles");
    if (!list.is_array()) throw std::runtime_error("\"bundles\" is not an array");
    std::set<std::string, std::less<>> seen;
    for (const auto& b : list) {
      Entry e;
      e.name = b.at("name").get<std::string>();
      Take(b, "hash", e.hash);
      Take(b, "variant", e.variant);
      Take(b, "dependencies", e.dependencies);
      Take(b, "allDependencies", e.allDependencies);
      if (!seen.insert(e.name).second) throw std::runtime_error("bundle '" + e.name + "' listed twice");
      entries_.push_back(std::move(e));
    }
    return true;
  } catch (const std::exception& e) {
    entries_.clear();
    error = e.what();
    return false;
  }
}

// Exact, case-sensitive match. The pointer leads into entries_ and dies with the next FromJson.
const AssetBundleManifest::Entry* AssetBundleManifest::Find(std::string_view name) const {
  for (const auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (!e.variant.empty()) out.push_back(e.name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->dependencies : std::vector<std::string>{};
}

// Returns the list stored in the document, not one computed from the direct dependencies. An
// unknown name gives an empty list, just like a bundle without dependencies.
std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->allDependencies : std::vector<std::string>{};
}

std::string AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
  const Entry* e = Find(name);
  return e ? e->hash : std::string{};
}

}  // namespace Engine
