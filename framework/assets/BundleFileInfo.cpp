#include "framework/assets/BundleFileInfo.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonNumbers.h"
#include "framework/assets/AssetCacheStore.h"

namespace Velmora {

void BundleFileInfo::Add(const Data& d) {
  if (!IsSafeBundleName(d.bundleName)) throw std::invalid_argument("invalid bundle name '" + d.bundleName + "'");
  if (!d.md5.empty() && !IsSafeHash(d.md5))
    throw std::invalid_argument("invalid hash '" + d.md5 + "' of bundle " + d.bundleName);
  if (!entries_.emplace(d.bundleName, d).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + d.bundleName);
}

BundleFileInfo::BundleFileInfo(const std::vector<Data>& entries) {
  for (const auto& d : entries) Add(d);
}

namespace {
void ParseInto(const std::string& json, BundleFileInfo& info, void (*add)(BundleFileInfo&, const BundleFileInfo::Data&)) {
  const auto j = nlohmann::json::parse(json);
  const auto& datas = j.at("datas");
  if (!datas.is_array()) throw std::runtime_error("\"datas\" is not an array");
  for (const auto& e : datas) {
    BundleFileInfo::Data d;
    d.bundleName = e.at("bundleName").get<std::string>();
    d.size = Engine::JsonIntField<std::int32_t>(e, "size", 0, "\"size\" of bundle " + d.bundleName);
    d.md5 = e.value("md5", std::string());
    add(info, d);
  }
}
}  // namespace

BundleFileInfo BundleFileInfo::FromJson(const std::string& json) {
  BundleFileInfo info;
  try {
    ParseInto(json, info, [](BundleFileInfo& i, const Data& d) { i.Add(d); });
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("BundleFileInfo new by jsonData Error:") + e.what());
  }
  return info;
}

bool BundleFileInfo::TryParseJson(const std::string& json, BundleFileInfo& out, std::string& error) {
  try {
    BundleFileInfo info;
    ParseInto(json, info, [](BundleFileInfo& i, const Data& d) { i.Add(d); });
    out = std::move(info);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Binary form: u32 count, then per entry u32-length name, i32 size, u32-length md5.
std::string BundleFileInfo::ToBytes() const {
  std::string out;
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  u32(static_cast<std::uint32_t>(entries_.size()));
  for (const auto& [name, d] : entries_) {
    u32(static_cast<std::uint32_t>(name.size()));
    out += name;
    u32(static_cast<std::uint32_t>(d.size));
    u32(static_cast<std::uint32_t>(d.md5.size()));
    out += d.md5;
  }
  return out;
}

BundleFileInfo BundleFileInfo::FromBytes(const std::string& bytes) {
  size_t pos = 0;
  auto u32 = [&]() {
    if (bytes.size() - pos < 4) throw std::invalid_argument("bundle file information is truncated");
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    pos += 4;
    return v;
  };
  auto str = [&]() {
    const std::uint32_t n = u32();
    if (bytes.size() - pos < n) throw std::invalid_argument("bundle file information is truncated");
    std::string s = bytes.substr(pos, n);
    pos += n;
    return s;
  };
  BundleFileInfo info;
  const std::uint32_t count = u32();
  for (std::uint32_t i = 0; i < count; ++i) {
    Data d;
    d.bundleName = str();
    d.size = static_cast<std::int32_t>(u32());
    d.md5 = str();
    info.Add(d);
  }
  return info;
}

int BundleFileInfo::GetSize(const std::string& bundleName) const {
  auto it = entries_.find(bundleName);
  return it == entries_.end() ? 0 : it->second.size;
}

std::string BundleFileInfo::GetMd5(const std::string& bundleName) const {
  auto it = entries_.find(bundleName);
  return it == entries_.end() ? std::string() : it->second.md5;
}

std::int32_t StableTextHash(const std::string& text) {
  // FNV-1a over the bytes: fixed, and the same on every platform.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

std::string CalculateVersion(const Engine::AssetBundleManifest* manifest, const BundleFileInfo* info) {
  std::uint32_t h = 397;  // unsigned: wrap-around is defined; the bits are those of a 32-bit int
  auto mix = [&](const std::vector<std::string>& names) {
    for (const auto& n : names) {
      const std::string md5 = info ? info->GetMd5(n) : std::string();
      h = static_cast<std::uint32_t>(StableTextHash(md5)) ^ (h * 397u);
    }
  };
  if (manifest) {
    mix(manifest->GetAllAssetBundles());
    mix(manifest->GetAllAssetBundlesWithVariant());
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", h);
  return buf;
}

}  // namespace Velmora

namespace Game {

std::vector<std::string>& VersionTag::vesionTag() {
  static std::vector<std::string> tags = {"Test",        "ShadowSize",    "NotAndroidXJar",     "ClipBonemix",
                                                "SkillPlayerStop", "ShowCGSupport", "LuaPegLib",        "LineRenderer",
                                                "TextExtend",  "AssmgrCleanWithoutFI", "PlatformNative", "FileInfoJson"};
  return tags;
}

bool VersionTag::HasTag(const std::string& tag) {
  for (const auto& t : Tags())
    if (t == tag) return true;
  return false;
}

}  // namespace Game
