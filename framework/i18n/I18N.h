#pragma once
// Translation of the client's texts through one message catalogue. Every successful
// AddMO replaces the catalogue; a failed one throws and leaves the current catalogue
// in force. Without a catalogue every text comes back as it is (plural forms give the
// singular whatever n is); a text the catalogue lacks comes back as it is (the plural
// text when n != 1).
//
// Texts with arguments are formatted with the composite "{0}" formatter, never printf:
// catalogues are downloaded input. A translated text whose placeholders do not fit
// the arguments comes back unformatted, with a warning on the logger "I18N".
//
// Main thread only.

#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/i18n/MoCatalog.h"
#include "framework/text/TextFormat.h"

namespace Velmora {

class I18N {
 public:
  using Args = std::vector<Game::FormatArg>;

  // Throws std::runtime_error naming the file when it cannot be read or is not a
  // well-formed catalogue.
  static void AddMO(const std::string& path);
  // Throws std::runtime_error when the stream fails or is not a well-formed catalogue.
  static void AddMO(std::istream& stream);
  // Empty bytes are ignored; otherwise as above.
  static void AddMO(std::span<const std::uint8_t> bytes);

  static std::string GetString(std::string_view text);
  static std::string GetString(std::string_view text, const Args& args);
  static std::string GetPluralString(std::string_view text, std::string_view pluralText, std::int64_t n);
  static std::string GetPluralString(std::string_view text, std::string_view pluralText, std::int64_t n,
                                     const Args& args);
  static std::string GetParticularString(std::string_view context, std::string_view text);
  static std::string GetParticularString(std::string_view context, std::string_view text, const Args& args);
  static std::string GetParticularPluralString(std::string_view context, std::string_view text,
                                               std::string_view pluralText, std::int64_t n);
  static std::string GetParticularPluralString(std::string_view context, std::string_view text,
                                               std::string_view pluralText, std::int64_t n, const Args& args);

  // The catalogue in force, or null.
  static std::shared_ptr<const MoCatalog> Catalog();
  // Forgets the catalogue (tests).
  static void Reset();

 private:
  static void Install(std::span<const std::uint8_t> bytes, const std::string& source);
  static std::string Plural(const std::string* contextKey, std::string_view text, std::string_view pluralText,
                            std::int64_t n);
};

}  // namespace Velmora
