// The rich text's markup: any text, UTF-8 or not, gives matches that lie inside it, in order
// and without overlap, each an opening tag with paired attributes, a text free of tags of
// its kind and the closing tag; the scan's work stays a small multiple of the text's length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/ui/TextGenerator.h"
#include "fuzz/support/FuzzSupport.h"
#include "ui/text/RichTextMarkup.h"

namespace {

bool StopAt(std::u32string_view text, size_t i, char32_t letter) {
  if (i >= text.size() || text[i] != U'<') return false;
  size_t k = i + 1;
  if (k < text.size() && text[k] == U'/') ++k;
  if (k >= text.size() || text[k] != letter) return false;
  ++k;
  if (k >= text.size()) return true;
  const char32_t c = text[k];
  const bool asciiWord =
      (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
  return c < 0x80 && !asciiWord;
}

void CheckMatches(std::u32string_view text, char32_t letter) {
  // Made only when a check fails.
  const auto where = [&] { return "in '" + Game::EncodeUtf8(text) + "'"; };
  size_t probes = 0;
  const auto matches =
      letter == U'a' ? Game::MatchLinkMarkup(text, &probes) : Game::MatchSpriteMarkup(text, &probes);
  FUZZ_CHECK(probes <= 16 * text.size() + 16, where());
  const std::u32string open{U'<', letter};
  const std::u32string close{U'<', U'/', letter, U'>'};
  long end = 0;
  for (const auto& m : matches) {
    FUZZ_CHECK(m.index >= end, where());
    FUZZ_CHECK(m.length > 0 && static_cast<size_t>(m.index) + static_cast<size_t>(m.length) <= text.size(),
               where());
    FUZZ_CHECK(m.textIndex > m.index && m.textLength >= 0, where());
    FUZZ_CHECK(m.textIndex + m.textLength + 4 == m.index + m.length, where());
    const auto whole = text.substr(static_cast<size_t>(m.index), static_cast<size_t>(m.length));
    FUZZ_CHECK(whole.substr(0, 2) == open, where());
    FUZZ_CHECK(whole.substr(whole.size() - 4) == close, where());
    FUZZ_CHECK(text[static_cast<size_t>(m.textIndex) - 1] == U'>', where());
    FUZZ_CHECK(!m.names.empty() && m.names.size() == m.values.size(), where());
    for (size_t i = 0; i < m.names.size(); ++i)
      FUZZ_CHECK(!m.names[i].empty() && !m.values[i].empty(), where());
    for (int i = m.textIndex; i < m.textIndex + m.textLength; ++i) {
      FUZZ_CHECK(!StopAt(text, static_cast<size_t>(i), letter), where());
    }
    end = m.index + m.length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u32string text = Engine::DecodeUtf8(FuzzSupport::Bytes(data, size));
  CheckMatches(text, U'a');
  CheckMatches(text, U's');
  return 0;
}
