#pragma once
// The rich text's two markup tags, found in a text of code points: a link
//   <a name=value ...>text</a>   (values optionally in matching single or double quotes)
// and a sprite
//   <s name=value ...>caption</s>
// Matches run left to right without overlap; a tag's text may span line ends but holds no
// opening or closing tag of its own kind. The matcher is a hand-written scanner whose work
// is bounded by the text's length, so outside text cannot exhaust the stack or the clock.
// Positions and lengths count code points, never UTF-8 bytes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Game {

struct RichTextMarkupMatch {
  int index = 0;                       // first code point of the whole tag
  int length = 0;                      // code points of the whole tag, closing tag included
  std::vector<std::u32string> names;   // attribute names, in order
  std::vector<std::u32string> values;  // attribute values (quotes taken off), in order
  int textIndex = 0;                   // the tag's text (link text or caption)
  int textLength = 0;

  std::u32string_view Text(std::u32string_view source) const {
    return source.substr(static_cast<size_t>(textIndex), static_cast<size_t>(textLength));
  }
};

// `probes`, when given, receives the number of character reads the scan made: a measure of
// its work that tests and the fuzz harness hold against the text's length.
std::vector<RichTextMarkupMatch> MatchLinkMarkup(std::u32string_view text, size_t* probes = nullptr);
std::vector<RichTextMarkupMatch> MatchSpriteMarkup(std::u32string_view text, size_t* probes = nullptr);

// UTF-8 of code points; the counterpart of Engine::DecodeUtf8. A value that is no scalar
// value (a surrogate, beyond U+10FFFF) becomes U+FFFD.
std::string EncodeUtf8(std::u32string_view text);

}  // namespace Game
