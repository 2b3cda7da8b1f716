#pragma once
// Our own reader of GNU gettext message catalogues (".mo"). Catalogues are downloaded
// input, so the reader trusts nothing: the magic 0x950412de in either byte order,
// revision major 0 or 1 (the system-dependent segments of minor revisions are ignored),
// every table, offset and length checked against the bytes, every string ending at a
// NUL. The hash table is optional and unused: the reader builds its own map.
//
// Keys are the original strings up to their first NUL (a plural entry's original is
// "id\0plural"); a context entry's key is "context\x04id". A translation holds its
// plural forms separated by NUL; an empty translation counts as untranslated and is
// left out. The header (the translation of the empty key) gives the charset and the
// plural rule; ISO-8859-1 catalogues are converted to UTF-8, any other charset is
// taken as it stands.
//
// ReadMoCatalog is a plain function over bytes (no files, no globals), so a fuzzing
// harness can call it. A catalogue is immutable once read; safe to share between threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/i18n/PluralForms.h"

namespace Velmora {

class MoCatalog {
 public:
  // The translation of `key` (form 0), or nothing when the catalogue lacks it.
  std::optional<std::string_view> Find(std::string_view key) const;
  // The plural form the catalogue's rule picks for n, or nothing when the catalogue
  // lacks the key or that form is empty.
  std::optional<std::string_view> FindPlural(std::string_view key, std::uint64_t n) const;
  // The key of a text in a context.
  static std::string ContextKey(std::string_view context, std::string_view text);

  std::size_t Count() const { return entries_.size(); }
  const std::string& Charset() const { return charset_; }
  const PluralRule& Plural() const { return plural_; }
  bool BigEndian() const { return bigEndian_; }
  bool HasHashTable() const { return hasHashTable_; }

 private:
  friend struct MoCatalogBuilder;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Every form of one translation; form 0 is the singular.
  using Forms = std::vector<std::string>;
  std::unordered_map<std::string, Forms, KeyHash, std::equal_to<>> entries_;
  std::string charset_;
  PluralRule plural_;
  bool bigEndian_ = false;
  bool hasHashTable_ = false;
};

enum class MoReadError {
  None,
  TooShort,             // fewer bytes than the fixed header
  BadMagic,             // not a catalogue
  BadRevision,          // a major revision other than 0 or 1
  TableOutOfRange,      // a string or hash table reaches past the end
  StringOutOfRange,     // a string's offset and length reach past the end
  StringNotTerminated,  // a string lacks its NUL
  BadHeader,            // the header's plural rule does not parse
};

// "too short", "bad magic", ...
std::string_view MoReadErrorName(MoReadError error);

struct MoReadResult {
  MoReadError error = MoReadError::None;
  std::string detail;                        // what failed and where
  std::shared_ptr<const MoCatalog> catalog;  // set exactly when error is None
  explicit operator bool() const { return error == MoReadError::None; }
  // "<name>: <detail>", or empty on success.
  std::string Reason() const;
};

MoReadResult ReadMoCatalog(std::span<const std::uint8_t> bytes);

}  // namespace Velmora
