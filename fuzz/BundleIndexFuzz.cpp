// A bundle's header and index read through a byte source, then each payload, as the
// engine opens a bundle file (at a byte offset). The index checksum is set right
// before reading, so the fuzzer gets past it into the index itself. The whole-file
// reader is the reference: both accept or refuse alike, with the same index.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include <zlib.h>

#include "engine/assets/BundleFormat.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// Writes the crc32 of the index the header announces into the header, when it fits.
void FixIndexCrc(std::string& file, std::size_t offset) {
  if (file.size() < offset + Engine::kBundleHeaderSize) return;
  std::uint64_t len = 0;
  for (int i = 0; i < 8; ++i)
    len |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(file[offset + 8 + i])) << (8 * i);
  const std::size_t start = offset + Engine::kBundleHeaderSize;
  if (len > file.size() - start) return;
  const auto crc = static_cast<std::uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(file.data() + start), static_cast<uInt>(len)));
  for (int i = 0; i < 4; ++i) file[offset + 16 + i] = static_cast<char>(crc >> (8 * i));
}

bool SameIndex(const Engine::BundleContents& a, const Engine::BundleContents& b) {
  if (a.name != b.name || a.variant != b.variant || a.assets.size() != b.assets.size() ||
      a.scenes.size() != b.scenes.size())
    return false;
  for (std::size_t i = 0; i < a.assets.size(); ++i)
    if (a.assets[i].path != b.assets[i].path || a.assets[i].kind != b.assets[i].kind ||
        a.assets[i].span.length != b.assets[i].span.length)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Packaged files carry a byte offset of leading zero bytes: read the input at the
  // offset its own leading zeros give (so both served and packaged files are seeds).
  std::string file(FuzzSupport::Bytes(data, size));
  const std::size_t offset = std::min<std::size_t>(file.find_first_not_of('\0'), 64);
  FixIndexCrc(file, offset);
  std::size_t reads = 0;
  const Engine::BundleByteSource source = [&file, &reads](std::uint64_t at, std::size_t n, std::string& out) {
    ++reads;
    if (at > file.size() || n > file.size() - at) return false;
    out.assign(file, static_cast<std::size_t>(at), n);
    return true;
  };
  const Engine::BundleReadResult index = Engine::ReadBundleIndex(source, file.size(), offset);
  const Engine::BundleReadResult whole = Engine::ReadBundle(file, offset);
  FUZZ_CHECK(index.ok() == whole.ok() || (index.ok() && whole.error == Engine::BundleReadError::BadChecksum),
             index.Message("index") + " / " + whole.Message("file"));
  FUZZ_CHECK(reads <= 2, "the index took more than two reads");
  if (!index.ok()) {
    FUZZ_CHECK(index.error == whole.error, index.Message("index") + " / " + whole.Message("file"));
    return 0;
  }
  FUZZ_CHECK(index.dataStart <= file.size(), "the data part starts past the end");
  if (whole.ok()) FUZZ_CHECK(SameIndex(index.contents, whole.contents), "the readers disagree");
  std::string payload;
  std::string error;
  for (const auto& a : index.contents.assets) {
    const bool ok = Engine::ReadPayload(source, index.dataStart, a.span, payload, error);
    FUZZ_CHECK(ok || !error.empty(), a.path);
    if (ok) FUZZ_CHECK(payload.size() == a.span.length, a.path);
  }
  for (const auto& s : index.contents.scenes)
    if (Engine::ReadPayload(source, index.dataStart, s.span, payload, error))
      FUZZ_CHECK(payload.size() == s.span.length, s.name);
  return 0;
}
