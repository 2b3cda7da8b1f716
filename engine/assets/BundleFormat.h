#pragma once
// The on-disk form of an asset bundle. A bundle file is
//
//   [byteOffset leading bytes]  carried by packaged files; readers skip them
//   "VMAB"                      magic
//   u32 format version          kBundleFormatVersion
//   u64 body length             bytes that follow the header
//   u32 body crc32              so a flipped bit is an error, not a strange asset
//   body:
//     str name, str variant
//     u32 asset count, then per asset: str path, str short name, u8 kind, blob payload
//     u32 scene count, then per scene: str name, blob payload
//
// str and blob are a u32 length and that many bytes; all integers little-endian.
// Every length is checked against what is left before anything is read, so a
// truncated or corrupted file gives a reason and never reads out of bounds.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

inline constexpr char kBundleMagic[4] = {'V', 'M', 'A', 'B'};
inline constexpr std::uint32_t kBundleFormatVersion = 1;
inline constexpr std::size_t kBundleHeaderSize = 20;

// What a payload holds; the numbers are stored in files and never change.
enum class AssetKind : std::uint8_t {
  Text = 1,      // raw bytes (scripts, tables, plain text)
  Template = 2,  // JSON scene-object tree with components and their fields
  Material = 3,  // JSON material state
  Texture = 4,   // JSON texture state
  Manifest = 5,  // JSON catalogue of bundles, variants, dependencies and hashes
};

const char* AssetKindName(AssetKind kind);

struct BundleAssetRecord {
  std::string path;       // full path, as LoadAsset takes it ("assets/ui/main/panel.prefab")
  std::string shortName;  // file name without directory and extension ("panel")
  AssetKind kind = AssetKind::Text;
  std::string payload;
};

struct BundleSceneRecord {
  std::string name;
  std::string payload;  // JSON: {"objects": [template, ...]}
};

struct BundleContents {
  std::string name;
  std::string variant;
  std::vector<BundleAssetRecord> assets;
  std::vector<BundleSceneRecord> scenes;
};

enum class BundleReadError {
  None,
  TooShort,        // fewer bytes than the header (or than the byte offset)
  BadMagic,
  BadVersion,
  LengthMismatch,  // the header's body length disagrees with the file's length
  BadChecksum,
  Truncated,       // a length inside the body runs past its end
  BadKind,
  TrailingBytes,
};

const char* BundleReadErrorText(BundleReadError e);

struct BundleReadResult {
  BundleReadError error = BundleReadError::None;
  std::string where;  // what was being read when it failed
  BundleContents contents;
  bool ok() const { return error == BundleReadError::None; }
  // "<source>: <reason> (<where>)"
  std::string Message(std::string_view source) const;
};

// Serialises `c`, with `byteOffset` zero bytes in front.
std::string WriteBundle(const BundleContents& c, std::size_t byteOffset = 0);
// Parses a whole file's bytes, skipping `byteOffset` leading bytes.
BundleReadResult ReadBundle(std::string_view bytes, std::size_t byteOffset = 0);

}  // namespace Engine
