// The markup matcher: which texts hold a link or sprite tag, where (in code points), and
// what a match captures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextGenerator.h"
#include "ui/text/RichTextMarkup.h"

namespace Game {
namespace {

using ::testing::ElementsAreArray;

struct Found {
  int index;
  int length;
  std::vector<std::string> names;
  std::vector<std::string> values;
  std::string text;
  bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* os) {
  *os << "{" << f.index << "+" << f.length << " text '" << f.text << "' attrs";
  for (size_t i = 0; i < f.names.size(); ++i) *os << " " << f.names[i] << "=" << f.values[i];
  *os << "}";
}

std::vector<Found> Describe(const std::u32string& text, const std::vector<RichTextMarkupMatch>& matches) {
  std::vector<Found> out;
  for (const auto& m : matches) {
    Found f{m.index, m.length, {}, {}, EncodeUtf8(m.Text(text))};
    for (const auto& n : m.names) f.names.push_back(EncodeUtf8(n));
    for (const auto& v : m.values) f.values.push_back(EncodeUtf8(v));
    out.push_back(f);
  }
  return out;
}

std::vector<Found> Links(const std::string& utf8) {
  const auto text = Engine::DecodeUtf8(utf8);
  return Describe(text, MatchLinkMarkup(text));
}

std::vector<Found> Sprites(const std::string& utf8) {
  const auto text = Engine::DecodeUtf8(utf8);
  return Describe(text, MatchSpriteMarkup(text));
}

struct Case {
  const char* text;
  std::vector<Found> expected;
};

TEST(RichTextMarkupTest, LinkTable) {
  const std::vector<Case> cases = {
      {"go <a href=1001 _ul=ff0000>here</a> now", {{3, 32, {"href", "_ul"}, {"1001", "ff0000"}, "here"}}},
      {"<a href='x/1'>t</a>", {{0, 19, {"href"}, {"x/1"}, "t"}}},
      {"<a href=\"x/1\">t</a>", {{0, 19, {"href"}, {"x/1"}, "t"}}},
      {"<a href=x/1>t</a>", {{0, 17, {"href"}, {"x/1"}, "t"}}},
      {"<a  href = 1\t>t</a>", {{0, 19, {"href"}, {"1"}, "t"}}},
      {"<a k=1></a>", {{0, 11, {"k"}, {"1"}, ""}}},
      // A link over a line end.
      {"<a k=1>li\r\nne</a>", {{0, 17, {"k"}, {"1"}, "li\r\nne"}}},
      // Tags of other names and words that only begin with "a" are plain text inside a link.
      {"<a k=1>x</ab><abc><b>y</b></a>", {{0, 30, {"k"}, {"1"}, "x</ab><abc><b>y</b>"}}},
      // An opening tag inside ends the first candidate; the inner link matches alone.
      {"<a k=1>t<a k=2>u</a>", {{8, 12, {"k"}, {"2"}, "u"}}},
      {"<a k=1>x</a><a k=2>y</a>", {{0, 12, {"k"}, {"1"}, "x"}, {12, 12, {"k"}, {"2"}, "y"}}},
      // The same name twice is captured twice; deciding what that means is the tag's part.
      {"<a k=1 k=2>x</a>", {{0, 16, {"k", "k"}, {"1", "2"}, "x"}}},
      // A sprite inside a link's text is the link's text.
      {"<a k=1><s sprite=a>c</s></a>", {{0, 28, {"k"}, {"1"}, "<s sprite=a>c</s>"}}},
      // Literal: no attribute, no closing tag, mixed or lone quotes, a bad value, no space.
      {"<a>t</a>", {}},
      {"<a href=1>t", {}},
      {"<a href='x/1\">t</a>", {}},
      {"<a href='x>t</a>", {}},
      {"<a href=>t</a>", {}},
      {"<a href=a.b>t</a>", {}},
      {"<ahref=1>t</a>", {}},
      {"<a href=1>t</a >", {}},
      {"<A href=1>t</A>", {}},
      {"", {}},
      {"</a>", {}},
  };
  for (const auto& c : cases) EXPECT_THAT(Links(c.text), ElementsAreArray(c.expected)) << c.text;
}

TEST(RichTextMarkupTest, SpriteTable) {
  const std::vector<Case> cases = {
      {"<s sprite=gold iconType=item w=32 h=32></s>",
       {{0, 43, {"sprite", "iconType", "w", "h"}, {"gold", "item", "32", "32"}, ""}}},
      {"a<s sprite=fire atlas=fx opn=4 os=10>cap</s>b",
       {{1, 43, {"sprite", "atlas", "opn", "os"}, {"fire", "fx", "4", "10"}, "cap"}}},
      {"<s sprite = a>x\ny</s>", {{0, 21, {"sprite"}, {"a"}, "x\ny"}}},
      // A caption may hold a link.
      {"<s sprite=a><a k=1>l</a></s>", {{0, 28, {"sprite"}, {"a"}, "<a k=1>l</a>"}}},
      {"<s a=1>x<s b=2>y</s>", {{8, 12, {"b"}, {"2"}, "y"}}},
      {"<s a=1>x</sx></s>", {{0, 17, {"a"}, {"1"}, "x</sx>"}}},
      // Literal: whitespace before ">", quotes, "/" in a value, no attribute, no closing tag.
      {"<s sprite=a >x</s>", {}},
      {"<s sprite='a'>x</s>", {}},
      {"<s sprite=a/b>x</s>", {}},
      {"<s>x</s>", {}},
      {"<s sprite=a>x", {}},
      {"<span sprite=a>x</span>", {}},
  };
  for (const auto& c : cases) EXPECT_THAT(Sprites(c.text), ElementsAreArray(c.expected)) << c.text;
}

TEST(RichTextMarkupTest, PositionsCountCodePoints) {
  // Two-, three- and four-byte characters before, inside and as attribute values.
  EXPECT_THAT(Links("é€<a k=é>😀x</a>😀"), ElementsAreArray({Found{2, 13, {"k"}, {"é"}, "😀x"}}));
  EXPECT_THAT(Sprites("日本<s sprite=火>語</s>"), ElementsAreArray({Found{2, 17, {"sprite"}, {"火"}, "語"}}));
  // Punctuation beyond ASCII ends a word as ASCII punctuation does.
  EXPECT_THAT(Links("<a k=1，2>x</a>"), ElementsAreArray(std::vector<Found>{}));
}

TEST(RichTextMarkupTest, UnclosedTagsCostLinearWork) {
  std::string unclosed;
  for (int i = 0; i < 5000; ++i) unclosed += "<a href=1>";
  for (const std::string& tail : {std::string(), std::string("<a href=2>t</a>")}) {
    const auto text = Engine::DecodeUtf8(unclosed + tail);
    size_t probes = 0;
    const auto matches = MatchLinkMarkup(text, &probes);
    EXPECT_EQ(matches.size(), tail.empty() ? 0u : 1u);
    EXPECT_LE(probes, 16 * text.size());
  }
  std::u32string sprites;
  for (int i = 0; i < 5000; ++i) sprites += U"<s sprite=a>";
  size_t probes = 0;
  EXPECT_TRUE(MatchSpriteMarkup(sprites, &probes).empty());
  EXPECT_LE(probes, 16 * sprites.size());
}

TEST(RichTextMarkupTest, Utf8RoundTripAndRepair) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(EncodeUtf8(Engine::DecodeUtf8(text)), text);
  EXPECT_EQ(EncodeUtf8(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Game
