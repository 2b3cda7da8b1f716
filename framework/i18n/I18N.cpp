/*
 * Holds one current message catalogue for the process and looks texts up in it. Each AddMO
 * overload ends in Install, which parses the bytes and replaces the catalogue as a whole;
 * catalogues are not merged. Lookups fall back to the caller's own text when there is no
 * translation, and the overloads with arguments format whatever the lookup returned.
 */
#include "framework/i18n/I18N.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "framework/logging/LogSystem.h"

namespace Velmora {
namespace {

// The shared pointer lets a holder from Catalog() keep its catalogue alive after Install or Reset
// has changed the current one.
std::shared_ptr<const MoCatalog>& Current() {
  static std::shared_ptr<const MoCatalog> catalog;
  return catalog;
}

const Logger& Log() { return LogSystem::GetLogger("I18N"); }

// A text that does not fit its arguments must not break the caller: the failure is logged as a
// warning and the text comes back with its placeholders unfilled.
std::string Formatted(std::string_view text, const I18N::Args& args) {
  try {
    return Game::FormatComposite(text, args);
  } catch (const std::exception& e) {
    Log().LogWarning("Can not format text \"{0}\" with {1} argument(s): {2}", text, args.size(), e.what());
    return std::string(text);
  }
}

// Catalogues index their strings with 32-bit offsets.
constexpr std::streamoff kMaxCatalogueBytes = std::streamoff{1} << 32;

// The stream's bytes; a read error (a folder opened as a file, a failing device) throws
// std::runtime_error naming `source`.

std::vector<std::uint8_t> ReadAll(std::istream& in, const std::string& source) {
  // Errors thrown inside, the size limit's included, are caught below and thrown again with the
  // source's name in front.
  try {
    std::vector<std::uint8_t> bytes;
    // A file reads in one go; a stream that cannot tell its size, piece by piece.
    const auto start = in.tellg();
    // Reading starts at the stream's present position, not at its beginning, so the size is the
    // distance from there to the end.
    if (start != std::streampos(-1) && in.seekg(0, std::ios::end)) {
      const auto end = in.tellg();
      in.seekg(start);
      if (end != std::streampos(-1) && end >= start) {
        // Checked before the resize, so that a nonsense size does not lead to a huge allocation.
        if (end - start > kMaxCatalogueBytes) throw std::runtime_error("larger than a catalogue can be");
        bytes.resize(static_cast<std::size_t>(end - start));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A short read is not accepted here; it falls through to the second way, which starts over
        // from the same position.
        if (!in.bad() && in.gcount() == static_cast<std::streamsize>(bytes.size())) return bytes;
      }
    }
    in.clear();
    // For a stream that cannot tell its position, start is -1 and this seek may set failbit. That
    // does no harm: the iterators below read the stream buffer directly, and the check after them
    // looks at badbit alone.
    in.seekg(start);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.bad()) return bytes;
  } catch (const std::exception& e) {
    throw std::runtime_error("I18N.AddMO: can not read " + source + ": " + e.what());
  }
  throw std::runtime_error("I18N.AddMO: can not read " + source);
}

}  // namespace

void I18N::Install(std::span<const std::uint8_t> bytes, const std::string& source) {
  MoReadResult read = ReadMoCatalog(bytes);
  if (!read)
    throw std::runtime_error("I18N.AddMO: " + source + " is not a valid catalogue (" + read.Reason() + ")");
  // Reached only after a successful parse, so a bad catalogue throws and leaves the earlier one in
  // use.
  Current() = std::move(read.catalog);
}

void I18N::AddMO(const std::string& path) {
  // A folder opens as a stream on some systems and then tells a nonsense size.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    throw std::runtime_error("I18N.AddMO: can not read " + path + ": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("I18N.AddMO: can not open " + path + ": " + std::strerror(errno));
  Install(ReadAll(in, path), path);
}

void I18N::AddMO(std::istream& stream) { Install(ReadAll(stream, "the stream"), "the stream"); }

void I18N::AddMO(std::span<const std::uint8_t> bytes) {
  // Empty input is ignored and keeps the current catalogue; Reset is the call that drops it.
  if (bytes.empty()) return;
  Install(bytes, "the bytes");
}

std::shared_ptr<const MoCatalog> I18N::Catalog() { return Current(); }
void I18N::Reset() { Current().reset(); }

std::string I18N::GetString(std::string_view text) {
  if (const MoCatalog* catalog = Current().get()) {
    // Copied into a new string, so the result does not depend on how long the catalogue lives.
    if (auto found = catalog->Find(text)) return std::string(*found);
  }
  return std::string(text);
}

std::string I18N::GetString(std::string_view text, const Args& args) {
  return Formatted(GetString(text), args);
}

// Common path of the plural lookups. contextKey, when given, replaces text as the search key only;
// the fallbacks still return the plain text, so the context never shows up in the result.
std::string I18N::Plural(const std::string* contextKey, std::string_view text, std::string_view pluralText,
                         std::int64_t n) {
  const MoCatalog* catalog = Current().get();
  if (!catalog) return std::string(text);
  // The rule reads n as the unsigned count gettext takes.
  const auto count = static_cast<std::uint64_t>(n);
  if (auto found = catalog->FindPlural(contextKey ? std::string_view(*contextKey) : text, count))
    return std::string(*found);
  // Reached when the catalogue has no entry: a count of 1 gives text, while 0 or 5 gives
  // pluralText. So does -1, which the cast above has turned into a very large count.
  return std::string(count == 1 ? text : pluralText);
}

std::string I18N::GetPluralString(std::string_view text, std::string_view pluralText, std::int64_t n) {
  return Plural(nullptr, text, pluralText, n);
}

std::string I18N::GetPluralString(std::string_view text, std::string_view pluralText, std::int64_t n,
                                  const Args& args) {
  return Formatted(Plural(nullptr, text, pluralText, n), args);
}

std::string I18N::GetParticularString(std::string_view context, std::string_view text) {
  if (const MoCatalog* catalog = Current().get()) {
    // The context is part of the key, so the same text can have a different translation in each
    // context.
    if (auto found = catalog->Find(MoCatalog::ContextKey(context, text))) return std::string(*found);
  }
  return std::string(text);
}

std::string I18N::GetParticularString(std::string_view context, std::string_view text, const Args& args) {
  return Formatted(GetParticularString(context, text), args);
}

std::string I18N::GetParticularPluralString(std::string_view context, std::string_view text,
                                            std::string_view pluralText, std::int64_t n) {
  // Kept in a local because Plural takes a pointer to it and views its characters during the
  // lookup.
  const std::string key = MoCatalog::ContextKey(context, text);
  return Plural(&key, text, pluralText, n);
}

std::string I18N::GetParticularPluralString(std::string_view context, std::string_view text,
                                            std::string_view pluralText, std::int64_t n, const Args& args) {
  return Formatted(GetParticularPluralString(context, text, pluralText, n), args);
}

}  // namespace Velmora
