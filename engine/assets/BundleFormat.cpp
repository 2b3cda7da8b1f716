#include "engine/assets/BundleFormat.h"

#include <cstring>

#include <zlib.h>

namespace Engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text: return "TextAsset";
    case AssetKind::Template: return "GameObject";
    case AssetKind::Material: return "Material";
    case AssetKind::Texture: return "Texture2D";
    case AssetKind::Manifest: return "AssetBundleManifest";
  }
  return "Unknown";
}

const char* BundleReadErrorText(BundleReadError e) {
  switch (e) {
    case BundleReadError::None: return "no error";
    case BundleReadError::TooShort: return "file too short for a bundle header";
    case BundleReadError::BadMagic: return "not an asset bundle (bad magic)";
    case BundleReadError::BadVersion: return "unsupported bundle format version";
    case BundleReadError::LengthMismatch: return "body length does not match the file";
    case BundleReadError::BadChecksum: return "body checksum mismatch (corrupted file)";
    case BundleReadError::Truncated: return "truncated body";
    case BundleReadError::BadKind: return "unknown asset kind";
    case BundleReadError::TrailingBytes: return "unexpected bytes after the body";
  }
  return "unknown error";
}

std::string BundleReadResult::Message(std::string_view source) const {
  std::string m(source);
  m += ": ";
  m += BundleReadErrorText(error);
  if (!where.empty()) m += " (" + where + ")";
  return m;
}

namespace {

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutStr(std::string& out, std::string_view s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
}

std::uint32_t Crc(std::string_view s) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes a 32-bit length; bundles above 4 GiB are fed in pieces.
  const auto* p = reinterpret_cast<const Bytef*>(s.data());
  std::size_t left = s.size();
  while (left > 0) {
    const uInt n = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
    crc = crc32(crc, p, n);
    p += n;
    left -= n;
  }
  return static_cast<std::uint32_t>(crc);
}

std::uint32_t GetU32(const char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}
std::uint64_t GetU64(const char* p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return v;
}

// Bounds-checked cursor over the body.
class Cursor {
 public:
  explicit Cursor(std::string_view data) : data_(data) {}
  bool U8(std::uint8_t& v) {
    if (data_.size() - pos_ < 1) return false;
    v = static_cast<std::uint8_t>(data_[pos_++]);
    return true;
  }
  bool U32(std::uint32_t& v) {
    if (data_.size() - pos_ < 4) return false;
    v = GetU32(data_.data() + pos_);
    pos_ += 4;
    return true;
  }
  bool Str(std::string& out) {
    std::uint32_t n = 0;
    if (!U32(n) || data_.size() - pos_ < n) return false;
    out.assign(data_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == data_.size(); }
  std::size_t Left() const { return data_.size() - pos_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

}  // namespace

std::string WriteBundle(const BundleContents& c, std::size_t byteOffset) {
  std::string body;
  PutStr(body, c.name);
  PutStr(body, c.variant);
  PutU32(body, static_cast<std::uint32_t>(c.assets.size()));
  for (const auto& a : c.assets) {
    PutStr(body, a.path);
    PutStr(body, a.shortName);
    body.push_back(static_cast<char>(a.kind));
    PutStr(body, a.payload);
  }
  PutU32(body, static_cast<std::uint32_t>(c.scenes.size()));
  for (const auto& s : c.scenes) {
    PutStr(body, s.name);
    PutStr(body, s.payload);
  }
  std::string out(byteOffset, '\0');
  out.append(kBundleMagic, 4);
  PutU32(out, kBundleFormatVersion);
  PutU64(out, body.size());
  PutU32(out, Crc(body));
  out += body;
  return out;
}

BundleReadResult ReadBundle(std::string_view bytes, std::size_t byteOffset) {
  BundleReadResult r;
  auto fail = [&r](BundleReadError e, std::string where = {}) {
    r.error = e;
    r.where = std::move(where);
    r.contents = {};
    return r;
  };
  if (bytes.size() < byteOffset || bytes.size() - byteOffset < kBundleHeaderSize) return fail(BundleReadError::TooShort);
  const char* h = bytes.data() + byteOffset;
  if (std::memcmp(h, kBundleMagic, 4) != 0) return fail(BundleReadError::BadMagic);
  const std::uint32_t version = GetU32(h + 4);
  if (version != kBundleFormatVersion) return fail(BundleReadError::BadVersion, "version " + std::to_string(version));
  const std::uint64_t bodyLen = GetU64(h + 8);
  const std::size_t available = bytes.size() - byteOffset - kBundleHeaderSize;
  if (bodyLen != available)
    return fail(BundleReadError::LengthMismatch,
                "header says " + std::to_string(bodyLen) + ", file has " + std::to_string(available));
  const std::string_view body(h + kBundleHeaderSize, available);
  if (Crc(body) != GetU32(h + 16)) return fail(BundleReadError::BadChecksum);

  Cursor cur(body);
  BundleContents& c = r.contents;
  if (!cur.Str(c.name)) return fail(BundleReadError::Truncated, "bundle name");
  if (!cur.Str(c.variant)) return fail(BundleReadError::Truncated, "variant");
  std::uint32_t n = 0;
  if (!cur.U32(n)) return fail(BundleReadError::Truncated, "asset count");
  // Each asset needs at least 13 bytes, so a huge count cannot make us reserve memory.
  if (n > cur.Left() / 13) return fail(BundleReadError::Truncated, "asset count " + std::to_string(n));
  c.assets.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    BundleAssetRecord a;
    const std::string where = "asset " + std::to_string(i);
    std::uint8_t kind = 0;
    if (!cur.Str(a.path) || !cur.Str(a.shortName) || !cur.U8(kind) || !cur.Str(a.payload))
      return fail(BundleReadError::Truncated, where);
    if (kind < 1 || kind > 5) return fail(BundleReadError::BadKind, where + " '" + a.path + "'");
    a.kind = static_cast<AssetKind>(kind);
    c.assets.push_back(std::move(a));
  }
  if (!cur.U32(n)) return fail(BundleReadError::Truncated, "scene count");
  if (n > cur.Left() / 8) return fail(BundleReadError::Truncated, "scene count " + std::to_string(n));
  for (std::uint32_t i = 0; i < n; ++i) {
    BundleSceneRecord s;
    if (!cur.Str(s.name) || !cur.Str(s.payload)) return fail(BundleReadError::Truncated, "scene " + std::to_string(i));
    c.scenes.push_back(std::move(s));
  }
  if (!cur.AtEnd()) return fail(BundleReadError::TrailingBytes);
  return r;
}

}  // namespace Engine
