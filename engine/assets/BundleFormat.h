#pragma once
// The on-disk form of an asset bundle. A bundle file is
//
//   [byteOffset leading bytes]  carried by packaged files; readers skip them
//   "VMAB"                      magic
//   u32 format version          kBundleFormatVersion
//   u64 index length            bytes of the index that follows the header
//   u32 index crc32
//   index:
//     str name, str variant
//     u32 asset count, then per asset: str path, str short name, u8 kind,
//                                      u64 data offset, u64 length, u32 crc32
//     u32 scene count, then per scene: str name, u64 data offset, u64 length, u32 crc32
//   data: the payloads, back to back in index order
//
// str is a u32 length and that many bytes; all integers little-endian. Opening reads
// the header and the index only, and checks that the payloads exactly fill the rest of
// the file, so a truncated file is refused at once; each payload is checked against
// its own crc when it is read. Every length is checked against what is left before
// anything is read: a corrupted file gives a reason and is never read out of bounds.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

inline constexpr char kBundleMagic[4] = {'V', 'M', 'A', 'B'};
inline constexpr std::uint32_t kBundleFormatVersion = 1;
inline constexpr std::size_t kBundleHeaderSize = 20;
// Index bytes read in one go at open; a larger index takes a second read.
inline constexpr std::size_t kBundleIndexProbe = std::size_t{4} * 1024;

// What a payload holds; the numbers are stored in files and never change.
enum class AssetKind : std::uint8_t {
  Text = 1,      // raw bytes (scripts, tables, plain text)
  Template = 2,  // JSON scene-object tree with components and their fields
  Material = 3,  // JSON material state
  Texture = 4,   // JSON texture state
  Manifest = 5,  // JSON catalogue of bundles, variants, dependencies and hashes
  Data = 6,      // a type line and a JSON document of a registered data-asset type (DataAssets.h)
  Audio = 7,     // an audio clip as 16-bit PCM WAV (engine/audio/Wav.h)
};
inline constexpr std::uint8_t kLastAssetKind = 7;

const char* AssetKindName(AssetKind kind);

// Where a payload sits in the data part, as the index gives it.
struct PayloadSpan {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::uint32_t crc = 0;
};

struct BundleAssetRecord {
  std::string path;       // full path, as LoadAsset takes it ("assets/ui/main/panel.prefab")
  std::string shortName;  // file name without directory and extension ("panel")
  AssetKind kind = AssetKind::Text;
  std::string payload;    // filled by WriteBundle's callers and by ReadBundle
  PayloadSpan span = {};  // filled by the readers
};

struct BundleSceneRecord {
  std::string name;
  std::string payload;  // JSON: {"objects": [template, ...]}
  PayloadSpan span = {};
};

struct BundleContents {
  std::string name;
  std::string variant;
  std::vector<BundleAssetRecord> assets;
  std::vector<BundleSceneRecord> scenes;
};

enum class BundleReadError {
  None,
  TooShort,  // fewer bytes than the header (or than the byte offset)
  BadMagic,
  BadVersion,
  LengthMismatch,  // the index and the payloads do not exactly fill the file
  BadChecksum,
  Truncated,  // a length inside the body runs past its end
  BadKind,
  TrailingBytes,
};

const char* BundleReadErrorText(BundleReadError e);

struct BundleReadResult {
  BundleReadError error = BundleReadError::None;
  std::string where;  // what was being read when it failed
  BundleContents contents;
  std::uint64_t dataStart = 0;  // file position of the data part
  bool ok() const { return error == BundleReadError::None; }
  // "<source>: <reason> (<where>)"
  std::string Message(std::string_view source) const;
};

// Reads `length` bytes at file position `offset` into `out`; false when it cannot.
using BundleByteSource = std::function<bool(std::uint64_t offset, std::size_t length, std::string& out)>;

// Serialises `c`, with `byteOffset` zero bytes in front.
std::string WriteBundle(const BundleContents& c, std::size_t byteOffset = 0);
// Parses a whole file's bytes, skipping `byteOffset` leading bytes; every payload is
// read and checked.
BundleReadResult ReadBundle(std::string_view bytes, std::size_t byteOffset = 0);
// Reads the header and the index of a file of `fileSize` bytes; payloads stay unread
// (their spans are set).
BundleReadResult ReadBundleIndex(const BundleByteSource& read, std::uint64_t fileSize,
                                 std::size_t byteOffset = 0);
// Reads one payload and checks its crc; false with `error` set when it cannot.
bool ReadPayload(const BundleByteSource& read, std::uint64_t dataStart, const PayloadSpan& span,
                 std::string& out, std::string& error);

// A bundle file kept open for reading payloads later; it stays readable even when
// the file is replaced or deleted meanwhile. Any thread, one at a time.
class BundleFile {
 public:
  static std::shared_ptr<BundleFile> Open(const std::string& path, std::string& error);
  ~BundleFile();
  std::uint64_t Size() const { return size_; }
  bool Read(std::uint64_t offset, std::size_t length, std::string& out) const;
  BundleByteSource Source() const {
    return [this](std::uint64_t o, std::size_t n, std::string& out) { return Read(o, n, out); };
  }

 private:
  BundleFile() = default;
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace Engine
