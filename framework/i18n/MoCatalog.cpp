/*
 * Turns the bytes of a message catalogue into an immutable map from key to plural forms, and
 * answers lookups in it. Reading goes in a fixed order: header numbers, table bounds, then each
 * pair of strings. Only when every string has passed are the charset and plural rule taken from
 * the header and the texts copied into the map. Until that copy the texts are views into the
 * caller's bytes; the finished catalogue no longer needs them. A failed check ends the read with
 * an error and no catalogue.
 */
#include "framework/i18n/MoCatalog.h"

#include <algorithm>
#include <cctype>

namespace Velmora {
namespace {

constexpr std::uint32_t kMagic = 0x950412deU;
// The magic is first read as little-endian, so a big-endian file, which starts with the bytes 95
// 04 12 de, shows up as this value.
constexpr std::uint32_t kMagicSwapped = 0xde120495U;
// Seven 32-bit fields: magic, revision, count, two table offsets, hash table size and offset; 7 *
// 4 = 28.
constexpr std::size_t kHeaderSize = 28;

// Checks no bounds: the caller must know that at + 4 bytes exist. Building the number from single
// bytes makes it independent of alignment and of the host's byte order.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at, bool big) {
  const auto x = [&](std::size_t i) { return static_cast<std::uint32_t>(b[at + i]); };
  return big ? (x(0) << 24) | (x(1) << 16) | (x(2) << 8) | x(3)
             : (x(3) << 24) | (x(2) << 16) | (x(1) << 8) | x(0);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The value of "Name: value" in a header, or nothing.
std::optional<std::string_view> HeaderField(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const auto eol = header.find('\n');
    std::string_view line = header.substr(0, eol);
    // A last line without a newline leaves the header empty, which ends the loop.
    header = eol == std::string_view::npos ? std::string_view() : header.substr(eol + 1);
    const auto colon = line.find(':');
    if (colon != std::string_view::npos && EqualsNoCase(Trim(line.substr(0, colon)), name))
      return Trim(line.substr(colon + 1));
  }
  return std::nullopt;
}

std::string CharsetOf(std::string_view header) {
  const auto type = HeaderField(header, "Content-Type");
  if (!type) return {};
  const auto at = type->find("charset=");
  if (at == std::string_view::npos) return {};
  // 8 is the length of "charset="; "text/plain; charset=UTF-8" gives "UTF-8".
  std::string_view cs = type->substr(at + 8);
  cs = cs.substr(0, cs.find_first_of("; \t"));
  return std::string(cs);
}

bool IsLatin1(std::string_view charset) {
  return EqualsNoCase(charset, "ISO-8859-1") || EqualsNoCase(charset, "ISO8859-1") ||
         EqualsNoCase(charset, "latin1");
}

std::string Latin1ToUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      // A Latin-1 byte is its own code point, and 0x80 to 0xFF take two bytes in UTF-8: 0xE9
      // becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

MoReadResult Fail(MoReadError error, std::string detail) {
  MoReadResult r;
  r.error = error;
  r.detail = std::move(detail);
  return r;
}

}  // namespace

// The friend that fills MoCatalog's private members; callers get the result only as a pointer to
// const.
struct MoCatalogBuilder {
  static MoReadResult Read(std::span<const std::uint8_t> bytes);
};

std::optional<std::string_view> MoCatalog::Find(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  // front() needs at least one form, which Read ensures by adding a form before it tests for the
  // end. The view points into the catalogue and is valid only while that lives.
  return std::string_view(it->second.front());
}

std::optional<std::string_view> MoCatalog::FindPlural(std::string_view key, std::uint64_t n) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  const std::uint32_t index = plural_.Index(n);
  // The header's rule and the number of forms in an entry are independent: the rule may pick form
  // 2 where the entry holds only forms 0 and 1.
  if (index >= it->second.size() || it->second[index].empty()) return std::nullopt;
  return std::string_view(it->second[index]);
}

std::string MoCatalog::ContextKey(std::string_view context, std::string_view text) {
  std::string key;
  key.reserve(context.size() + 1 + text.size());
  // The separator keeps pairs apart that would otherwise join to the same key, such as "a" with
  // "bc" and "ab" with "c".
  key.append(context).push_back('\x04');
  key.append(text);
  return key;
}

std::string_view MoReadErrorName(MoReadError error) {
  switch (error) {
    case MoReadError::None:
      return "none";
    case MoReadError::TooShort:
      return "too short";
    case MoReadError::BadMagic:
      return "bad magic";
    case MoReadError::BadRevision:
      return "bad revision";
    case MoReadError::TableOutOfRange:
      return "table out of range";
    case MoReadError::StringOutOfRange:
      return "string out of range";
    case MoReadError::StringNotTerminated:
      return "string not terminated";
    case MoReadError::BadHeader:
      return "bad header";
  }
  return "unknown";
}

std::string MoReadResult::Reason() const {
  if (error == MoReadError::None) return {};
  return std::string(MoReadErrorName(error)) + ": " + detail;
}

MoReadResult ReadMoCatalog(std::span<const std::uint8_t> bytes) { return MoCatalogBuilder::Read(bytes); }

MoReadResult MoCatalogBuilder::Read(std::span<const std::uint8_t> bytes) {
  const std::uint64_t size = bytes.size();
  // Must come before any ReadU32, since the fields below are read up to byte 27 without further
  // checks.
  if (size < kHeaderSize)
    return Fail(MoReadError::TooShort,
                std::to_string(size) + " bytes, the header needs " + std::to_string(kHeaderSize));
  const std::uint32_t magic = ReadU32(bytes, 0, false);
  if (magic != kMagic && magic != kMagicSwapped)
    return Fail(MoReadError::BadMagic, "not a message catalogue");
  const bool big = magic == kMagicSwapped;
  const auto u32 = [&](std::size_t at) { return ReadU32(bytes, at, big); };

  const std::uint32_t revision = u32(4);
  // The major revision is the upper half: 0x00010001 is major 1, minor 1, and is accepted.
  if ((revision >> 16) > 1)
    return Fail(MoReadError::BadRevision, "major revision " + std::to_string(revision >> 16));
  const std::uint64_t count = u32(8);
  const std::uint64_t originals = u32(12);
  const std::uint64_t translations = u32(16);
  const std::uint64_t hashSize = u32(20);
  const std::uint64_t hashAt = u32(24);

  // 64-bit sums cannot overflow from 32-bit parts.
  const auto tableFits = [&](std::uint64_t at, std::uint64_t length) {
    // Testing `at` first keeps size - at from wrapping. With size 100 and at 96, a length of 8
    // fails because only 4 bytes remain.
    return at <= size && length <= size - at;
  };
  // An entry is 8 bytes, a length and an offset. Passing this check also limits count to size / 8,
  // which bounds the reserves below.
  if (!tableFits(originals, count * 8))
    return Fail(MoReadError::TableOutOfRange, "original strings table of " + std::to_string(count) +
                                                  " entries at " + std::to_string(originals));
  if (!tableFits(translations, count * 8))
    return Fail(MoReadError::TableOutOfRange, "translated strings table of " + std::to_string(count) +
                                                  " entries at " + std::to_string(translations));
  if (hashSize != 0 && !tableFits(hashAt, hashSize * 4))
    return Fail(MoReadError::TableOutOfRange,
                "hash table of " + std::to_string(hashSize) + " slots at " + std::to_string(hashAt));

  // The string a descriptor at `at` names (without its NUL).
  std::string_view text;
  // On success returns nothing and leaves the string in the shared `text`, which the next call
  // overwrites; on failure returns the result to hand back.
  const auto string = [&](std::uint64_t at, const char* table,
                          std::uint64_t index) -> std::optional<MoReadResult> {
    const std::uint64_t length = u32(static_cast<std::size_t>(at));
    const std::uint64_t offset = u32(static_cast<std::size_t>(at + 4));
    const auto where = [&] {
      return std::string(table) + " string " + std::to_string(index) + " at " + std::to_string(offset) +
             " of length " + std::to_string(length);
    };
    // With size 100 and offset 90, length 9 puts the NUL at byte 99 and passes, while length 10
    // fails.
    if (offset > size || length >= size - offset)  // the NUL must fit too
      return Fail(MoReadError::StringOutOfRange, where() + " (" + std::to_string(size) + " bytes)");
    if (bytes[static_cast<std::size_t>(offset + length)] != 0)
      return Fail(MoReadError::StringNotTerminated, where());
    text = std::string_view(reinterpret_cast<const char*>(bytes.data()) + offset,
                            static_cast<std::size_t>(length));
    return std::nullopt;
  };

  auto catalog = std::make_shared<MoCatalog>();
  catalog->bigEndian_ = big;
  catalog->hasHashTable_ = hashSize != 0;
  catalog->entries_.reserve(static_cast<std::size_t>(count));
  struct Raw {
    std::string_view key, translation;
  };
  // Entries wait here until the loop ends, because the charset that decides their conversion comes
  // from the header, which is accepted at any index.
  std::vector<Raw> raw;
  raw.reserve(static_cast<std::size_t>(count));
  std::optional<std::string_view> header;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (auto failed = string(originals + i * 8, "original", i)) return std::move(*failed);
    const std::string_view key = text.substr(0, text.find('\0'));
    // From here `text` is the translation. The key stays valid, as it views the bytes and not
    // `text`.
    if (auto failed = string(translations + i * 8, "translated", i)) return std::move(*failed);
    if (key.empty()) {
      // The first entry with an empty key is the header; such entries never enter the map, so
      // Count() leaves them out.
      if (!header) header = text;
      continue;
    }
    if (!text.empty()) raw.push_back({key, text});
  }

  // Without a header, or without its Plural-Forms line, the default rule stays. A rule that does
  // not parse rejects the whole catalogue.
  if (header) {
    catalog->charset_ = CharsetOf(*header);
    if (const auto forms = HeaderField(*header, "Plural-Forms")) {
      std::string why;
      auto rule = PluralRule::Parse(*forms, why);
      if (!rule) return Fail(MoReadError::BadHeader, "Plural-Forms: " + why);
      catalog->plural_ = std::move(*rule);
    }
  }
  const bool latin1 = IsLatin1(catalog->charset_);
  for (const Raw& r : raw) {
    MoCatalog::Forms forms;
    std::string_view rest = r.translation;
    // Splits at each NUL and keeps empty pieces, so that later forms keep their index: "a", NUL,
    // NUL, "c" gives three forms with "c" at 2.
    for (;;) {
      const auto nul = rest.find('\0');
      const std::string_view form = rest.substr(0, nul);
      forms.emplace_back(latin1 ? Latin1ToUtf8(form) : std::string(form));
      if (nul == std::string_view::npos) break;
      rest.remove_prefix(nul + 1);
    }
    // Of duplicate keys (msgfmt never writes them) the first wins.
    catalog->entries_.try_emplace(latin1 ? Latin1ToUtf8(r.key) : std::string(r.key), std::move(forms));
  }

  MoReadResult result;
  result.catalog = std::move(catalog);
  return result;
}

}  // namespace Velmora
