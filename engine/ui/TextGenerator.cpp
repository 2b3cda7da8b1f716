/*
 * Turns a UTF-8 string into positioned glyph quads and line records, and measures strings without
 * touching those lists. Populate decodes the string to code points, has LayOut style, break and
 * measure them, then cuts, aligns and emits the result. The two preferred-size calls run the same
 * LayOut and read only its line sizes. Everything inside works in generator pixels, with extents
 * and font sizes multiplied by the scale factor first. PopulateWithErrors skips the work when the
 * last population succeeded with equal inputs.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/World.h"

namespace Engine {
namespace {

// The static initialiser registers the reset hook on the first call only, so repeated calls don't
// pile up hooks. The lambda needs no capture because failWhen has static storage.
std::function<bool(std::string_view)>& FailurePredicate() {
  static std::function<bool(std::string_view)> failWhen;
  static const bool hooked = [] {
    World::AddResetHook([] { failWhen = nullptr; });
    return true;
  }();
  (void)hooked;
  return failWhen;
}

// Adds a fifth of the size, rounded up in integer arithmetic: 20 gives 24, and 14 gives 14 + 18 /
// 5 = 17.
int LineHeightFor(int size) { return size + (size + 4) / 5; }

// One character of the string with the style it is drawn in.
struct Item {
  char32_t ch = 0;
  bool zeroSize = false;  // a style tag's character or a line end
  bool lineBreak = false;
  int size = 0;
  bool bold = false;
  bool italic = false;
  Color color;
  CharacterInfo glyph;
  // Counted from the line's own start; Populate adds the alignment offset.
  float x = 0;  // pen position on its line
  int line = 0;
};

// Items match the string's code points one to one, and the lines cover them without gaps: each
// line starts where the previous one ended. Populate relies on both to keep quads in string order.
struct Layout {
  std::vector<Item> items;
  struct Line {
    int start = 0;
    int end = 0;  // one past the last item
    int height = 0;
    int maxSize = 0;
    float width = 0;     // pen advance of the whole line
    float inkWidth = 0;  // without trailing blanks, for alignment
    float endX = 0;      // the pen after the line's last item
  };
  std::vector<Line> lines;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// The length of a style tag starting at `i`, or 0; `apply` updates the style stacks.
struct StyleState {
  std::vector<int> sizes;
  std::vector<Color> colors;
  // Bold, italic and material are nesting depths, so an inner end tag doesn't close the outer one.
  int bold = 0;
  int italic = 0;
  int materials = 0;
};

// At most four digits and no sign, so the value stays within 0 to 9999 and can't overflow.
std::optional<int> ReadSmallInt(std::u32string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int v = 0;
  for (char32_t c : digits) {
    if (c < U'0' || c > U'9') return std::nullopt;
    v = v * 10 + static_cast<int>(c - U'0');
  }
  return v;
}

// One character above 0x7F drops the whole result, since cutting it to a char could turn it into a
// different, valid letter.
std::string Narrow(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) {
    if (c > 0x7F) return {};
    out.push_back(static_cast<char>(c));
  }
  return out;
}

// Every path that returns 0 leaves the style state as it was, and the caller then draws the "<" as
// ordinary text. That covers unknown tags, bad values and end tags with nothing open. For "<b>" at
// index 0, the ">" is at index 2 and the length is 3.
int MatchStyleTag(std::u32string_view s, std::size_t i, StyleState& st, float scale) {
  if (s[i] != U'<') return 0;
  // No style tag is longer than this; a bounded look for its end keeps a text full of
  // unclosed "<" linear.
  constexpr std::size_t kLongestTag = 32;
  const std::size_t found = s.substr(i + 1, kLongestTag).find(U'>');
  if (found == std::u32string_view::npos) return 0;
  const std::size_t close = found + i + 1;
  const std::u32string_view body = s.substr(i + 1, close - i - 1);
  const int len = static_cast<int>(close - i + 1);
  // Asks for at least one character after the "=", so an empty value is no tag.
  auto opens = [&](std::u32string_view name) {
    return body.size() > name.size() + 1 && body.substr(0, name.size()) == name && body[name.size()] == U'=';
  };
  if (body == U"b") return ++st.bold, len;
  if (body == U"i") return ++st.italic, len;
  if (body == U"/b") return st.bold > 0 ? (--st.bold, len) : 0;
  if (body == U"/i") return st.italic > 0 ? (--st.italic, len) : 0;
  if (body == U"/size") return st.sizes.empty() ? 0 : (st.sizes.pop_back(), len);
  if (body == U"/color") return st.colors.empty() ? 0 : (st.colors.pop_back(), len);
  if (body == U"/material") return st.materials > 0 ? (--st.materials, len) : 0;
  if (opens(U"size")) {
    const auto v = ReadSmallInt(body.substr(5));
    if (!v || *v < 1) return 0;
    // Tag sizes are scaled like the base size, so both are in generator pixels: 20 at scale 1.5
    // becomes 30. A tiny scale still leaves size 1.
    st.sizes.push_back(std::max(1, static_cast<int>(std::lround(static_cast<float>(*v) * scale))));
    return len;
  }
  if (opens(U"color")) {
    Color c;
    if (!TryParseHtmlColor(Narrow(body.substr(6)), c)) return 0;
    st.colors.push_back(c);
    return len;
  }
  if (opens(U"material")) {
    if (!ReadSmallInt(body.substr(9))) return 0;
    // Only the depth is kept, so that the end tag is recognised; the value has no effect on the
    // layout.
    ++st.materials;
    return len;
  }
  return 0;
}

// Works in three passes: give each character its style and glyph, break the items into lines, then
// measure each line. The font is dereferenced without a check, so callers must rule out a null one
// first. There is at least one line in the result, even for an empty string.
Layout LayOut(const std::u32string& text, const TextGenerationSettings& s, bool wrap, int baseSize) {
  Layout out;
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  StyleState st;
  const bool baseBold = s.fontStyle == FontStyle::Bold || s.fontStyle == FontStyle::BoldAndItalic;
  const bool baseItalic = s.fontStyle == FontStyle::Italic || s.fontStyle == FontStyle::BoldAndItalic;
  out.items.resize(text.size());
  std::size_t tagLeft = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Item& it = out.items[i];
    it.ch = text[i];
    if (tagLeft == 0 && s.richText) {
      // The tag's own characters take the style in force before it.
      StyleState before = st;
      const int n = MatchStyleTag(text, i, st, scale);
      if (n > 0) {
        // Counts this character and the rest of the tag, so the following ones are skipped as
        // zero-size and not searched for tags again.
        tagLeft = static_cast<std::size_t>(n);
        std::swap(before, st);
        it.size = st.sizes.empty() ? baseSize : st.sizes.back();
        it.color = st.colors.empty() ? s.color : st.colors.back();
        std::swap(before, st);
        it.zeroSize = true;
        --tagLeft;
        continue;
      }
    }
    it.size = st.sizes.empty() ? baseSize : st.sizes.back();
    it.color = st.colors.empty() ? s.color : st.colors.back();
    if (tagLeft > 0) {
      it.zeroSize = true;
      --tagLeft;
      continue;
    }
    it.bold = baseBold || st.bold > 0;
    it.italic = baseItalic || st.italic > 0;
    if (it.ch == U'\n') it.lineBreak = true;
    // A carriage return takes no space but breaks nothing; only the line feed ends a line, so
    // "\r\n" gives one break.
    if (it.ch == U'\n' || it.ch == U'\r') {
      it.zeroSize = true;
      continue;
    }
    const FontStyle style = it.bold ? (it.italic ? FontStyle::BoldAndItalic : FontStyle::Bold)
                                    : (it.italic ? FontStyle::Italic : FontStyle::Normal);
    s.font->GetCharacterInfo(it.ch, it.glyph, it.size, style);
  }

  const float width = s.generationExtents.x * scale;
  wrap = wrap && s.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
  Layout::Line line;
  float x = 0;
  int lastSpace = -1;
  bool inked = false;  // the line has a drawn character that is not a blank
  // Closes the line before item `end` and resets the pen and flags. Since x is stored as the
  // line's end, it must hold that line's final pen before the call.
  auto finish = [&](int end) {
    line.end = end;
    line.endX = x;
    out.lines.push_back(line);
    line = Layout::Line{};
    line.start = end;
    x = 0;
    lastSpace = -1;
    inked = false;
  };
  for (int i = 0; i < static_cast<int>(out.items.size()); ++i) {
    Item& it = out.items[static_cast<std::size_t>(i)];
    if (it.lineBreak) {
      it.x = x;
      finish(i + 1);
      continue;
    }
    if (it.zeroSize) {
      it.x = x;
      continue;
    }
    const float adv = static_cast<float>(it.glyph.advance);
    // Blanks never cause a break themselves; they may run past the width, and the next drawn
    // character wraps.
    if (IsSpace(it.ch)) {
      it.x = x;
      x += adv;
      lastSpace = i;
      continue;
    }
    // Requiring an inked character guarantees progress: a glyph wider than the whole width still
    // gets placed, alone on its line, instead of breaking forever.
    if (wrap && inked && x + adv > width) {
      if (lastSpace >= line.start) {
        // Break after the last blank: the word so far moves to the next line.
        const int from = lastSpace + 1;
        // With advances of 10 and width 45, "aa bbb" overflows at the second b (40 + 10). The
        // first b is at 30, so shift is 30 and carried is 10: the old line ends at 30, that b
        // moves to 0 and the second lands at 10. If the overflowing character directly follows the
        // blank, nothing is carried.
        const float shift = from < i ? out.items[static_cast<std::size_t>(from)].x : x;
        const float carried = x - shift;
        x = shift;
        finish(from);
        for (int j = from; j < i; ++j) out.items[static_cast<std::size_t>(j)].x -= shift;
        x = carried;
        // Carried tag characters don't count as ink; finish cleared the flag, so it is worked out
        // again from the moved items.
        for (int j = from; j < i; ++j)
          if (!out.items[static_cast<std::size_t>(j)].zeroSize) inked = true;
      } else {
        // No blank to break at, so the word is split before this character.
        finish(i);
      }
    }
    it.x = x;
    x += adv;
    inked = true;
  }
  finish(static_cast<int>(out.items.size()));
  // A line end as last character leaves an empty last line, as a text editor shows it.
  for (std::size_t n = 0; n < out.lines.size(); ++n) {
    Layout::Line& l = out.lines[n];
    // Starting from the base size gives empty lines a height and keeps a line of smaller text from
    // shrinking; only larger characters raise it.
    l.maxSize = baseSize;
    float ink = 0;
    for (int j = l.start; j < l.end; ++j) {
      Item& it = out.items[static_cast<std::size_t>(j)];
      if (!it.zeroSize) l.maxSize = std::max(l.maxSize, it.size);
      it.line = static_cast<int>(n);
      if (!it.zeroSize && !IsSpace(it.ch)) ink = it.x + static_cast<float>(it.glyph.advance);
    }
    l.width = l.endX;
    l.inkWidth = ink;
    l.height = static_cast<int>(std::lround(static_cast<float>(LineHeightFor(l.maxSize)) * s.lineSpacing));
  }
  return out;
}

// A size of 0 or less falls back to the font's own. Size 14 at scale 1.5 gives 21, and the result
// is at least 1.
int BaseSize(const TextGenerationSettings& s) {
  const int size = s.fontSize > 0 ? s.fontSize : (s.font ? s.font->fontSize() : 0);
  const float scale = s.scaleFactor > 0 ? s.scaleFactor : 1.0f;
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// MiddleRight is 5: column 2 and row 1, hence (1, 0.5). Y points up, so the upper row is 1.
glm::vec2 TextAnchorPivot(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  const int column = i % 3;
  const int row = i / 3;
  return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

// Names match in lower case only. On failure `color` keeps its old value.
bool TryParseHtmlColor(std::string_view text, Color& color) {
  struct Named {
    std::string_view name;
    Color value;
  };
  static constexpr Named kNames[] = {{"red", Color::Red()},     {"green", Color::Green()},
                                     {"blue", Color::Blue()},   {"white", Color::White()},
                                     {"black", Color::Black()}, {"clear", Color::Clear()}};
  for (const Named& n : kNames)
    if (text == n.name) return color = n.value, true;
  if (text.size() < 2 || text[0] != '#') return false;
  const std::string_view hex = text.substr(1);
  // Checking all digits first means the arithmetic below never sees HexDigit's -1.
  for (char c : hex)
    if (HexDigit(c) < 0) return false;
  float ch[4] = {1, 1, 1, 1};
  if (hex.size() == 3 || hex.size() == 4) {
    // Multiplying by 17 doubles the digit, as in 8 to 0x88 = 136. Without alpha digits the fourth
    // channel stays 1.
    for (std::size_t k = 0; k < hex.size(); ++k) ch[k] = static_cast<float>(HexDigit(hex[k]) * 17) / 255.0f;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (std::size_t k = 0; k < hex.size() / 2; ++k)
      ch[k] = static_cast<float>(HexDigit(hex[2 * k]) * 16 + HexDigit(hex[2 * k + 1])) / 255.0f;
  } else {
    return false;
  }
  color = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    if ((b & 0xE0) == 0xC0)
      extra = 1, cp = b & 0x1F;
    else if ((b & 0xF0) == 0xE0)
      extra = 2, cp = b & 0x0F;
    else if ((b & 0xF8) == 0xF0)
      extra = 3, cp = b & 0x07;
    else
      extra = -1;
    // A stray continuation byte or invalid lead has extra -1, so ok starts false and kMin is never
    // indexed with it.
    bool ok = extra > 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + static_cast<std::size_t>(k) >= text.size()) {
        ok = false;
        break;
      }
      const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest code point each length may encode, indexed by the number of continuation bytes;
    // lower values are overlong forms and are refused, as are surrogates.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Moves on by one byte only, so a valid character right after a broken sequence survives. A
      // cut-off E2 82 yields two replacement characters.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Read only inside Populate: a repeat that PopulateWithErrors answers from its last result doesn't
// consult it.
void TextGenerator::SetFailurePredicate(std::function<bool(std::string_view)> failWhen) {
  FailurePredicate() = std::move(failWhen);
}

bool TextGenerator::PopulateWithErrors(std::string_view str, const TextGenerationSettings& settings) {
  // The font is compared by pointer, so a change inside the same font goes unnoticed until
  // Invalidate is called. A failed population leaves populated_ false and is tried again.
  if (populated_ && str == lastString_ && settings == lastSettings_) return true;
  return Populate(str, settings);
}

bool TextGenerator::Populate(std::string_view str, const TextGenerationSettings& settings) {
  verts_.clear();
  lines_.clear();
  chars_.clear();
  visibleCount_ = 0;
  boundsMin_ = boundsMax_ = {0, 0};
  populated_ = false;
  ++populateCount_;
  const auto& failWhen = FailurePredicate();
  if (!settings.font || (failWhen && failWhen(str))) return false;
  lastString_.assign(str);
  lastSettings_ = settings;
  populated_ = true;

  const std::u32string text = DecodeUtf8(str);
  const int baseSize = BaseSize(settings);
  fontSizeUsed_ = baseSize;
  const Layout layout = LayOut(text, settings, true, baseSize);
  const float scale = settings.scaleFactor > 0 ? settings.scaleFactor : 1.0f;
  const glm::vec2 ext = settings.generationExtents * scale;
  const glm::vec2 anchor = TextAnchorPivot(settings.textAnchor);
  // The origin is the rectangle's pivot: with pivot (0.5, 0.5) and 200 by 100 pixels, left is -100
  // and top is 50.
  const float left = -settings.pivot.x * ext.x;
  const float top = (1.0f - settings.pivot.y) * ext.y;

  // Lines that do not fit the height are cut, with their characters.
  std::size_t kept = layout.lines.size();
  float total = 0;
  for (std::size_t l = 0; l < layout.lines.size(); ++l) {
    const float next = total + static_cast<float>(layout.lines[l].height);
    // If even the first line is too tall, none is kept and only the trailing quad is made.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && ext.y > 0 && next > ext.y &&
        !settings.generateOutOfBounds) {
      kept = l;
      break;
    }
    total = next;
  }
  // Shares out the free height by anchor row. With top 50, height 100 and 40 of text, a middle row
  // starts at 50 - 60 * 0.5 = 20. Only kept lines count in the total.
  const float blockTop = top - (ext.y - total) * (1.0f - anchor.y);

  float y = blockTop;
  glm::vec2 pen{left, blockTop};
  bool any = false;
  verts_.reserve((text.size() + 1) * 4);
  for (std::size_t l = 0; l < kept; ++l) {
    const Layout::Line& line = layout.lines[l];
    // Aligning by the ink width keeps trailing blanks from pushing centred or right-aligned text
    // to the left.
    const float x0 = left + (ext.x - line.inkWidth) * anchor.x;
    const float gap = static_cast<float>(line.height - line.maxSize);
    const int descent = line.maxSize / 5;
    // Half the gap goes above the text and a fifth of the size below the baseline. For size 20 and
    // height 24 the gap and descent are both 4, so the baseline is 18 below the line's top.
    const float baseline = y - (static_cast<float>(line.height - descent) - gap / 2);
    lines_.push_back({line.start, line.height, y});
    for (int j = line.start; j < line.end; ++j) {
      const Item& it = layout.items[static_cast<std::size_t>(j)];
      const float px = x0 + it.x;
      chars_.push_back({{px, baseline}, it.zeroSize ? 0.0f : static_cast<float>(it.glyph.advance)});
      UIVertex v;
      v.color = it.color;
      if (it.zeroSize) {
        v.position = {px, baseline, 0};
        // Four coincident vertices draw nothing but keep character j's quad at vertex 4 * j.
        for (int k = 0; k < 4; ++k) verts_.push_back(v);
        continue;
      }
      const CharacterInfo& g = it.glyph;
      // Only the top corners are shifted, which leans the quad: 4 pixels at size 20.
      const float slant = it.italic ? static_cast<float>(it.size) * 0.2f : 0.0f;
      const float xMin = px + static_cast<float>(g.minX), xMax = px + static_cast<float>(g.maxX);
      const float yMin = baseline + static_cast<float>(g.minY), yMax = baseline + static_cast<float>(g.maxY);
      v.position = {xMin + slant, yMax, 0};
      v.uv0 = {g.uvTopLeft, 0, 0};
      verts_.push_back(v);
      v.position = {xMax + slant, yMax, 0};
      v.uv0 = {g.uvTopRight, 0, 0};
      verts_.push_back(v);
      v.position = {xMax, yMin, 0};
      v.uv0 = {g.uvBottomRight, 0, 0};
      verts_.push_back(v);
      v.position = {xMin, yMin, 0};
      v.uv0 = {g.uvBottomLeft, 0, 0};
      verts_.push_back(v);
      if (settings.updateBounds) {
        // The first quad replaces the bounds instead of widening them, or the initial (0, 0) would
        // be included.
        boundsMin_ = any ? glm::min(boundsMin_, glm::vec2(xMin, yMin)) : glm::vec2(xMin, yMin);
        boundsMax_ =
            any ? glm::max(boundsMax_, glm::vec2(xMax + slant, yMax)) : glm::vec2(xMax + slant, yMax);
        any = true;
      }
    }
    visibleCount_ += line.end - line.start;
    // Uses the full pen end, trailing blanks included, unlike the alignment above.
    pen = {x0 + line.endX, baseline};
    y -= static_cast<float>(line.height);
  }
  // The trailing quad: where the next character would go.
  UIVertex end;
  end.color = settings.color;
  end.position = {pen.x, pen.y, 0};
  for (int k = 0; k < 4; ++k) verts_.push_back(end);
  chars_.push_back({pen, 0});
  return true;
}

// Lines are broken at line feeds only, and trailing blanks count in the width. The generator's
// stored lists and last inputs stay untouched.
float TextGenerator::GetPreferredWidth(std::string_view str, const TextGenerationSettings& settings) {
  if (!settings.font) return 0;
  const Layout layout = LayOut(DecodeUtf8(str), settings, false, BaseSize(settings));
  float w = 0;
  for (const Layout::Line& l : layout.lines) w = std::max(w, l.width);
  return w;
}

// Adds up all wrapped lines without Populate's height cut, so the result may exceed the extents.
float TextGenerator::GetPreferredHeight(std::string_view str, const TextGenerationSettings& settings) {
  if (!settings.font) return 0;
  const Layout layout = LayOut(DecodeUtf8(str), settings, true, BaseSize(settings));
  float h = 0;
  for (const Layout::Line& l : layout.lines) h += static_cast<float>(l.height);
  return h;
}

}  // namespace Engine
