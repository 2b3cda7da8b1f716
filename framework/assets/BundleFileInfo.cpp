/*
 * Turns a bundle catalogue from JSON or binary text into a map keyed by bundle name, and derives
 * the content version from it. Both parsers and the vector constructor put their entries through
 * Add, so the name, hash and duplicate rules are the same whichever way an entry comes in. The
 * parsers stop at the first bad entry and return a status beside the entries read so far; the
 * wrappers around them turn that status into a log line, a false or an exception. CalculateVersion
 * then looks up each manifest bundle's md5 here, and VersionTag keeps a separate, process-wide tag
 * list.
 */
#include "framework/assets/BundleFileInfo.h"

#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonNumbers.h"
#include "framework/assets/AssetCacheStore.h"

namespace Velmora {

// The checks run before the insert, so a refused entry leaves the map as it was.
FileInfoStatus BundleFileInfo::Add(const Data& d) {
  if (!IsSafeBundleName(d.bundleName))
    return {FileInfoError::UnsafeName, d.bundleName, "invalid bundle name '" + d.bundleName + "'"};
  // An empty md5 is allowed and means the entry has no hash; only a given one is checked.
  if (!d.md5.empty() && !IsSafeHash(d.md5))
    return {FileInfoError::UnsafeHash, d.bundleName,
            "invalid hash '" + d.md5 + "' of bundle " + d.bundleName};
  // emplace doesn't overwrite: for a repeated name the first entry stays and the second is
  // reported.
  if (!entries_.emplace(d.bundleName, d).second)
    return {FileInfoError::RepeatedName, d.bundleName,
            "An item with the same key has already been added. Key: " + d.bundleName};
  return {};
}

BundleFileInfo::BundleFileInfo(const std::vector<Data>& entries) {
  for (const auto& d : entries)
    if (FileInfoStatus added = Add(d); !added.ok()) throw std::invalid_argument(added.message);
}

BundleFileInfo::Parse BundleFileInfo::ParseJson(const std::string& json) {
  Parse out;
  // Declared outside the try so that the catch below can still name the entry.
  std::string at;  // the entry being read
  try {
    const auto j = nlohmann::json::parse(json);
    const auto& datas = j.at("datas");
    if (!datas.is_array()) {
      out.status = {FileInfoError::NotAnArray, {}, "\"datas\" is not an array"};
      return out;
    }
    for (const auto& e : datas) {
      Data d;
      // Cleared before the name is read; otherwise an entry without a name would be reported under
      // the previous bundle's.
      at.clear();
      d.bundleName = e.at("bundleName").get<std::string>();
      at = d.bundleName;
      // Caught here so that a bad number gets its own error code instead of the general BadJson.
      try {
        d.size = Engine::JsonIntField<std::int32_t>(e, "size", 0, "\"size\" of bundle " + d.bundleName);
      } catch (const Engine::JsonNumberError& bad) {
        out.status = {FileInfoError::BadNumber, d.bundleName, bad.what()};
        return out;
      }
      // A missing md5 becomes empty, but one that is not a string throws and ends as BadJson.
      d.md5 = e.value("md5", std::string());
      out.status = out.info.Add(d);
      if (!out.status.ok()) return out;
    }
  } catch (const std::exception& e) {
    out.status = {FileInfoError::BadJson, at, e.what()};
  }
  return out;
}

BundleFileInfo BundleFileInfo::FromJson(const std::string& json) {
  Parse parsed = ParseJson(json);
  if (!parsed.status.ok())
    Engine::Debug::LogError("BundleFileInfo new by jsonData Error:" + parsed.status.message);
  // The move is needed: a member of a local is not moved implicitly on return.
  return std::move(parsed.info);
}

bool BundleFileInfo::TryParseJson(const std::string& json, BundleFileInfo& out, std::string& error) {
  Parse parsed = ParseJson(json);
  if (!parsed.status.ok()) {
    error = parsed.status.message;
    return false;
  }
  // Replaced only on success; after a failure the caller's old catalogue is untouched.
  out = std::move(parsed.info);
  return true;
}

// Binary form: u32 count, then per entry u32-length name, i32 size, u32-length md5.
std::string BundleFileInfo::ToBytes() const {
  std::string out;
  // Low byte first whatever the machine's byte order: 300 is written as 2C 01 00 00.
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  u32(static_cast<std::uint32_t>(entries_.size()));
  // The map iterates in name order, so equal catalogues give equal bytes however they were filled.
  for (const auto& [name, d] : entries_) {
    u32(static_cast<std::uint32_t>(name.size()));
    out += name;
    u32(static_cast<std::uint32_t>(d.size));
    u32(static_cast<std::uint32_t>(d.md5.size()));
    out += d.md5;
  }
  return out;
}

BundleFileInfo::Parse BundleFileInfo::ParseBytes(const std::string& bytes) {
  Parse out;
  size_t pos = 0;
  auto u32 = [&](std::uint32_t& v) {
    // pos never passes the end, so this subtraction can't wrap, whereas pos + 4 or pos + n could
    // overflow a narrow size_t.
    if (bytes.size() - pos < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    pos += 4;
    return true;
  };
  auto str = [&](std::string& s) {
    std::uint32_t n = 0;
    if (!u32(n) || bytes.size() - pos < n) return false;
    s = bytes.substr(pos, n);
    pos += n;
    return true;
  };
  auto truncated = [&out](std::string name) {
    out.status = {FileInfoError::Truncated, std::move(name), "bundle file information is truncated"};
    return std::move(out);
  };
  std::uint32_t count = 0;
  if (!u32(count)) return truncated({});
  // A count larger than the data can't run on: each entry needs at least 12 bytes, so a read soon
  // fails as truncated.
  for (std::uint32_t i = 0; i < count; ++i) {
    Data d;
    std::uint32_t size = 0;
    if (!str(d.bundleName)) return truncated({});
    if (!u32(size) || !str(d.md5)) return truncated(d.bundleName);
    d.size = static_cast<std::int32_t>(size);
    out.status = out.info.Add(d);
    if (!out.status.ok()) return out;
  }
  return out;
}

BundleFileInfo BundleFileInfo::FromBytes(const std::string& bytes) {
  Parse parsed = ParseBytes(bytes);
  if (!parsed.status.ok()) throw std::invalid_argument(parsed.status.message);
  return std::move(parsed.info);
}

// 0 stands both for an unknown bundle and for a recorded size of 0; Contains tells them apart.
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
  // Read as unsigned char so bytes from 0x80 up aren't sign-extended. "a" gives E40C292C, returned
  // as -468965076.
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
      // Multiplying before the XOR makes the result depend on the order of the names. A bundle
      // without a known md5 is still mixed in, as empty text.
      h = static_cast<std::uint32_t>(StableTextHash(md5)) ^ (h * 397u);
    }
  };
  if (manifest) {
    mix(manifest->GetAllAssetBundles());
    mix(manifest->GetAllAssetBundlesWithVariant());
  }
  char buf[16];
  // Pads to four digits but doesn't cut: without a manifest h stays 397 and the result is "018D",
  // while larger values take up to eight digits.
  std::snprintf(buf, sizeof buf, "%04X", h);
  return buf;
}

}  // namespace Velmora

namespace Game {

// Hands out the one shared list by reference, so a change made through it shows in the next
// HasTag.
std::vector<std::string>& VersionTag::vesionTag() {
  static std::vector<std::string> tags = {
      "Test",           "ShadowSize",  "NotAndroidXJar", "ClipBonemix", "SkillPlayerStop",
      "ShowCGSupport",  "LuaPegLib",   "LineRenderer",   "TextExtend",  "AssmgrCleanWithoutFI",
      "PlatformNative", "FileInfoJson"};
  return tags;
}

bool VersionTag::HasTag(const std::string& tag) {
  for (const auto& t : Tags())
    if (t == tag) return true;
  return false;
}

}  // namespace Game
