// The text helpers' readers of outside bytes. "font\n" then a sprite-font document: a
// refusal has a reason naming the kind; a font read names only sprites of its own atlas.
// "lang\n" then a localization text: every entry read is a key without a comma and a
// value, both non-empty and without a line end, and no more entries than lines. Any
// other input is a text for the typewriter's colour spans: they lie inside the text in
// code points, in order and without overlap, each a whole "<color=#...>...</color>".
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/ui/TextGenerator.h"
#include "fuzz/support/FuzzSupport.h"
#include "ui/text/Localization.h"
#include "ui/text/SpriteText.h"
#include "ui/text/Typewriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = FuzzSupport::Bytes(data, size);
  if (input.substr(0, 5) == "font\n") {
    std::string error;
    auto font = Game::SpriteFont::Read(input.substr(5), error);
    if (!font) {
      FUZZ_CHECK(error.rfind("Game.SpriteFont: ", 0) == 0, error);
      return 0;
    }
    for (const auto& [key, name] : font->symbols) {
      Engine::Sprite* sprite = font->GetSymbol(key);
      FUZZ_CHECK(!sprite || (font->atlas && font->atlas->GetSprite(name) == sprite), key);
    }
    return 0;
  }
  if (input.substr(0, 5) == "lang\n") {
    const std::string_view text = input.substr(5);
    Game::Localization::Table table;
    Game::Localization::fileDataToDic(table, text);
    std::size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    FUZZ_CHECK(table.size() <= lines, std::to_string(table.size()));
    for (const auto& [key, value] : table) {
      FUZZ_CHECK(!key.empty() && !value.empty(), key);
      FUZZ_CHECK(key.find_first_of(",\n") == std::string::npos, key);
      FUZZ_CHECK(value.find('\n') == std::string::npos && value.front() != ',', value);
    }
    return 0;
  }
  std::map<int, Game::Typewriter::ColorContent> spans;
  Game::Typewriter::FindColorContent(input, spans);
  const std::u32string chars = Engine::DecodeUtf8(input);
  int last = 0;
  for (const auto& [start, span] : spans) {
    FUZZ_CHECK(span.start == start && start >= last && span.end > start, std::to_string(start));
    FUZZ_CHECK(span.end <= static_cast<int>(chars.size()), std::to_string(span.end));
    const std::u32string inside =
        chars.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(span.end - start));
    FUZZ_CHECK(inside.starts_with(U"<color=#") && inside.ends_with(U"</color>"), span.content);
    last = span.end;
  }
  return 0;
}
