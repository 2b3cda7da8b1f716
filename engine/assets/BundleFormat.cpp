/*
 * Writes and reads the bundle format: a header, an index of names and payload spans, then the
 * payloads back to back. Opening parses and checks the index through a byte source callback, so
 * the same parser serves memory and files; payloads are fetched afterwards by span, each against
 * its own checksum. ReadBundle does both steps at once for bytes in memory. BundleFile supplies
 * bounds-checked reads from a descriptor it owns. Sizes and offsets from the input are compared
 * with the bytes available before they are used.
 */
#include "engine/assets/BundleFormat.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

namespace Engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Text:
      return "TextAsset";
    case AssetKind::Template:
      return "GameObject";
    case AssetKind::Material:
      return "Material";
    case AssetKind::Texture:
      return "Texture2D";
    case AssetKind::Manifest:
      return "AssetBundleManifest";
    case AssetKind::Data:
      return "DataAsset";
    case AssetKind::Audio:
      return "AudioClip";
  }
  // Reached by a value that matches no case, such as an integer cast to the enum.
  return "Unknown";
}

const char* BundleReadErrorText(BundleReadError e) {
  switch (e) {
    case BundleReadError::None:
      return "no error";
    case BundleReadError::TooShort:
      return "file too short for a bundle header";
    case BundleReadError::BadMagic:
      return "not an asset bundle (bad magic)";
    case BundleReadError::BadVersion:
      return "unsupported bundle format version";
    case BundleReadError::LengthMismatch:
      return "body length does not match the file";
    case BundleReadError::BadChecksum:
      return "body checksum mismatch (corrupted file)";
    case BundleReadError::Truncated:
      return "truncated body";
    case BundleReadError::BadKind:
      return "unknown asset kind";
    case BundleReadError::TrailingBytes:
      return "unexpected bytes after the body";
  }
  return "unknown error";
}

// Gives for example "a.bundle: truncated body (index)"; the bracketed part is left out when
// `where` is empty.
std::string BundleReadResult::Message(std::string_view source) const {
  std::string m(source);
  m += ": ";
  m += BundleReadErrorText(error);
  if (!where.empty()) m += " (" + where + ")";
  return m;
}

namespace {

// Lowest byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01. GetU32
// reverses this.
void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Length prefix, then the raw bytes with no terminator: "ab" takes six bytes, 02 00 00 00 61 62.
void PutStr(std::string& out, std::string_view s) {
  PutU32(out, static_cast<std::uint32_t>(s.size()));
  out.append(s);
}

std::uint32_t Crc(std::string_view s) {
  uLong crc = crc32(0L, Z_NULL, 0);
  // zlib takes a 32-bit length; bundles above 4 GiB are fed in pieces.
  const auto* p = reinterpret_cast<const Bytef*>(s.data());
  // Passing the running value back in gives the same checksum as one pass over all the bytes. With
  // pieces of at most 1 GiB, 2.5 GiB takes three rounds.
  std::size_t left = s.size();
  while (left > 0) {
    const uInt n = static_cast<uInt>(left > (1u << 30) ? (1u << 30) : left);
    crc = crc32(crc, p, n);
    p += n;
    left -= n;
  }
  return static_cast<std::uint32_t>(crc);
}

// The cast to unsigned char comes first because a plain char may be signed: 0xff would widen to
// 0xffffffff and overwrite the higher bytes. Reading byte by byte also lets `p` be unaligned.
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
  bool U64(std::uint64_t& v) {
    if (data_.size() - pos_ < 8) return false;
    v = GetU64(data_.data() + pos_);
    pos_ += 8;
    return true;
  }
  // When the prefix is readable but the text is cut short, the cursor has already moved past the
  // prefix, so parsing has to stop at the first false.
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
  // Stays at or below data_.size(), as each read checks before it advances; that keeps the
  // subtraction data_.size() - pos_ from wrapping.
  std::size_t pos_ = 0;
};

}  // namespace

// Index and data grow side by side, so data.size() before each append is that payload's offset
// from the start of the data part. Assets of 10 and 5 bytes get offsets 0 and 10, and the first
// scene gets 15. The reader expects this very order, assets before scenes. The output begins with
// `byteOffset` zero bytes.
std::string WriteBundle(const BundleContents& c, std::size_t byteOffset) {
  std::string index;
  std::string data;
  PutStr(index, c.name);
  PutStr(index, c.variant);
  PutU32(index, static_cast<std::uint32_t>(c.assets.size()));
  for (const auto& a : c.assets) {
    PutStr(index, a.path);
    PutStr(index, a.shortName);
    index.push_back(static_cast<char>(a.kind));
    PutU64(index, data.size());
    PutU64(index, a.payload.size());
    PutU32(index, Crc(a.payload));
    data += a.payload;
  }
  PutU32(index, static_cast<std::uint32_t>(c.scenes.size()));
  for (const auto& s : c.scenes) {
    PutStr(index, s.name);
    PutU64(index, data.size());
    PutU64(index, s.payload.size());
    PutU32(index, Crc(s.payload));
    data += s.payload;
  }
  std::string out(byteOffset, '\0');
  out.append(kBundleMagic, 4);
  PutU32(out, kBundleFormatVersion);
  PutU64(out, index.size());
  // Covers the index alone; payloads carry their own checksums inside it, so a reader can check
  // the index without touching the data.
  PutU32(out, Crc(index));
  out += index;
  out += data;
  return out;
}

// Parses and checks everything but the payload bytes, which stay unread apart from what the first
// read happens to include. The stages depend on their order: sizes, magic, version, index length,
// index checksum, and then the records.
BundleReadResult ReadBundleIndex(const BundleByteSource& read, std::uint64_t fileSize,
                                 std::size_t byteOffset) {
  BundleReadResult r;
  // Clears the contents so that a failed result carries no half-read index.
  auto fail = [&r](BundleReadError e, std::string where = {}) {
    r.error = e;
    r.where = std::move(where);
    r.contents = {};
    return r;
  };
  // The first comparison guards the subtraction in the second, which would wrap for an offset
  // beyond the end.
  if (fileSize < byteOffset || fileSize - byteOffset < kBundleHeaderSize)
    return fail(BundleReadError::TooShort);
  // The header and, usually, the whole index in one read.
  const std::uint64_t afterOffset = fileSize - byteOffset;
  std::string head;
  const std::size_t probe =
      static_cast<std::size_t>(std::min<std::uint64_t>(afterOffset, kBundleHeaderSize + kBundleIndexProbe));
  if (!read(byteOffset, probe, head) || head.size() != probe)
    return fail(BundleReadError::Truncated, "header");
  const char* h = head.data();
  if (std::memcmp(h, kBundleMagic, 4) != 0) return fail(BundleReadError::BadMagic);
  const std::uint32_t version = GetU32(h + 4);
  if (version != kBundleFormatVersion)
    return fail(BundleReadError::BadVersion, "version " + std::to_string(version));
  const std::uint64_t indexLen = GetU64(h + 8);
  // Bounds the length before it is added to the header size or used for a read, so the sum cannot
  // wrap and no more than the file's own size is requested.
  if (indexLen > afterOffset - kBundleHeaderSize)
    return fail(BundleReadError::LengthMismatch,
                "index of " + std::to_string(indexLen) + " bytes in a file of " + std::to_string(fileSize));
  std::string bigIndex;
  std::string_view indexBytes;
  // The view points into `head` when the first read covered the whole index, else into `bigIndex`.
  // Both strings are declared outside the branches so that they outlive the parsing.
  if (kBundleHeaderSize + indexLen <= head.size()) {
    indexBytes = std::string_view(head).substr(kBundleHeaderSize, static_cast<std::size_t>(indexLen));
  } else if (!read(byteOffset + kBundleHeaderSize, static_cast<std::size_t>(indexLen), bigIndex) ||
             bigIndex.size() != indexLen) {
    return fail(BundleReadError::Truncated, "index");
  } else {
    indexBytes = bigIndex;
  }
  if (Crc(indexBytes) != GetU32(h + 16)) return fail(BundleReadError::BadChecksum, "index");

  Cursor cur(indexBytes);
  BundleContents& c = r.contents;
  std::uint64_t expectedOffset = 0;
  auto readSpan = [&](PayloadSpan& s) {
    std::uint64_t off = 0, len = 0;
    if (!cur.U64(off) || !cur.U64(len) || !cur.U32(s.crc)) return false;
    s.offset = off;
    s.length = len;
    return true;
  };
  // After a 10-byte payload at offset 0 the next must start at 10: 12 would leave a gap and 8
  // would overlap. The limit test keeps the running sum from wrapping, which could otherwise make
  // it match the file size by accident.
  auto checkSpan = [&](const PayloadSpan& s) {
    // Payloads lie back to back, so the data part's length is the sum of theirs.
    if (s.offset != expectedOffset || s.length > (std::numeric_limits<std::uint64_t>::max() - expectedOffset))
      return false;
    expectedOffset += s.length;
    return true;
  };
  if (!cur.Str(c.name)) return fail(BundleReadError::Truncated, "bundle name");
  if (!cur.Str(c.variant)) return fail(BundleReadError::Truncated, "variant");
  std::uint32_t n = 0;
  if (!cur.U32(n)) return fail(BundleReadError::Truncated, "asset count");
  // Each asset needs at least 29 index bytes, so a huge count cannot make us reserve memory.
  if (n > cur.Left() / 29) return fail(BundleReadError::Truncated, "asset count " + std::to_string(n));
  c.assets.reserve(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    BundleAssetRecord a;
    const std::string where = "asset " + std::to_string(i);
    std::uint8_t kind = 0;
    if (!cur.Str(a.path) || !cur.Str(a.shortName) || !cur.U8(kind) || !readSpan(a.span))
      return fail(BundleReadError::Truncated, where);
    // Checked while still a plain byte, so that the cast below yields a value within the known
    // range.
    if (kind < 1 || kind > kLastAssetKind) return fail(BundleReadError::BadKind, where + " '" + a.path + "'");
    if (!checkSpan(a.span)) return fail(BundleReadError::LengthMismatch, where + " '" + a.path + "'");
    a.kind = static_cast<AssetKind>(kind);
    c.assets.push_back(std::move(a));
  }
  if (!cur.U32(n)) return fail(BundleReadError::Truncated, "scene count");
  // 24 is a scene record with an empty name: a 4-byte prefix, two 8-byte numbers and a 4-byte
  // checksum.
  if (n > cur.Left() / 24) return fail(BundleReadError::Truncated, "scene count " + std::to_string(n));
  for (std::uint32_t i = 0; i < n; ++i) {
    BundleSceneRecord s;
    if (!cur.Str(s.name) || !readSpan(s.span))
      return fail(BundleReadError::Truncated, "scene " + std::to_string(i));
    if (!checkSpan(s.span)) return fail(BundleReadError::LengthMismatch, "scene '" + s.name + "'");
    c.scenes.push_back(std::move(s));
  }
  if (!cur.AtEnd()) return fail(BundleReadError::TrailingBytes, "index");
  // Cannot wrap, since the index length was bounded above. The sizes must agree exactly, so
  // surplus bytes after the last payload are reported as a length mismatch too.
  const std::uint64_t dataLen = afterOffset - kBundleHeaderSize - indexLen;
  if (dataLen != expectedOffset)
    return fail(BundleReadError::LengthMismatch, "payloads need " + std::to_string(expectedOffset) +
                                                     " bytes, file has " + std::to_string(dataLen));
  // Counted from the start of the source, `byteOffset` included; span offsets are added to it.
  r.dataStart = byteOffset + kBundleHeaderSize + indexLen;
  return r;
}

// Size is checked before the checksum so that a short read is reported as truncation. After a
// checksum failure `out` still holds the bad bytes, so go by the return value.
bool ReadPayload(const BundleByteSource& read, std::uint64_t dataStart, const PayloadSpan& span,
                 std::string& out, std::string& error) {
  if (!read(dataStart + span.offset, static_cast<std::size_t>(span.length), out) ||
      out.size() != span.length) {
    error = "payload cannot be read (truncated file)";
    return false;
  }
  if (Crc(out) != span.crc) {
    error = "payload checksum mismatch (corrupted file)";
    return false;
  }
  return true;
}

// Loads every payload up front; one bad payload fails the whole bundle and empties its contents.
BundleReadResult ReadBundle(std::string_view bytes, std::size_t byteOffset) {
  BundleByteSource source = [bytes](std::uint64_t off, std::size_t len, std::string& out) {
    if (off > bytes.size() || len > bytes.size() - off) return false;
    out.assign(bytes.data() + off, len);
    return true;
  };
  BundleReadResult r = ReadBundleIndex(source, bytes.size(), byteOffset);
  if (!r.ok()) return r;
  auto fill = [&](std::string& payload, const PayloadSpan& span, const std::string& what) {
    std::string error;
    if (ReadPayload(source, r.dataStart, span, payload, error)) return true;
    // The index checks have already placed each span inside `bytes`, so what can fail here is the
    // checksum.
    r.error = BundleReadError::BadChecksum;
    r.where = what;
    // Destroys the records that the loops below are walking, along with `payload` and `span`; the
    // callers must return at once on false.
    r.contents = {};
    return false;
  };
  for (auto& a : r.contents.assets)
    if (!fill(a.payload, a.span, "asset '" + a.path + "'")) return r;
  for (auto& s : r.contents.scenes)
    if (!fill(s.payload, s.span, "scene '" + s.name + "'")) return r;
  return r;
}

std::shared_ptr<BundleFile> BundleFile::Open(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "Unable to open archive file: " + path;
    return nullptr;
  }
  struct stat st {};
  // Besides the size, this demands a regular file, as Read relies on a fixed length and on reading
  // at any offset. The descriptor is closed by hand here because no BundleFile owns it yet.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "Unable to open archive file: " + path;
    return nullptr;
  }
  std::shared_ptr<BundleFile> f(new BundleFile());
  f->fd_ = fd;
  f->size_ = static_cast<std::uint64_t>(st.st_size);
  return f;
}

BundleFile::~BundleFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Fills `out` completely or returns false, in which case its contents are not to be used. In a
// 100-byte file, 20 bytes from offset 90 are refused because 10 remain.
bool BundleFile::Read(std::uint64_t offset, std::size_t length, std::string& out) const {
  if (offset > size_ || length > size_ - offset) return false;
  out.resize(length);
  std::size_t done = 0;
  while (done < length) {
    // pread takes its position as an argument and leaves the descriptor's own untouched, so reads
    // of the same file do not disturb each other. It may return fewer bytes than asked, hence the
    // loop.
    const ssize_t n = ::pread(fd_, out.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero means the file ended early, for instance because it shrank after it was opened; without
    // this exit the loop would spin forever.
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace Engine
