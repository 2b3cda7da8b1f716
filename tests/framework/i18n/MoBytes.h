#pragma once
// Hand-made catalogue bytes for the reader's edge cases that msgfmt never writes
// (empty translations, other revisions, broken offsets), and the fixtures msgfmt made.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace MoTest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadFixture(const std::string& name) {
  std::ifstream in(std::string(MO_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v, bool big) {
  for (int i = 0; i < 4; ++i) {
    const int shift = big ? 24 - 8 * i : 8 * i;
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> shift);
  }
}

// A catalogue of (original, translation) pairs, in the given order, without hash table.
inline Bytes Make(const std::vector<std::pair<std::string, std::string>>& entries, bool big = false,
                  std::uint32_t revision = 0) {
  const auto n = static_cast<std::uint32_t>(entries.size());
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t strings = translations + 8 * n;
  Bytes b(strings, 0);
  Put32(b, 0, 0x950412deU, big);
  Put32(b, 4, revision, big);
  Put32(b, 8, n, big);
  Put32(b, 12, originals, big);
  Put32(b, 16, translations, big);
  auto add = [&](std::uint32_t table, std::uint32_t i, const std::string& s) {
    Put32(b, table + 8 * i, static_cast<std::uint32_t>(s.size()), big);
    Put32(b, table + 8 * i + 4, static_cast<std::uint32_t>(b.size()), big);
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
  };
  for (std::uint32_t i = 0; i < n; ++i) add(originals, i, entries[i].first);
  for (std::uint32_t i = 0; i < n; ++i) add(translations, i, entries[i].second);
  return b;
}

}  // namespace MoTest
