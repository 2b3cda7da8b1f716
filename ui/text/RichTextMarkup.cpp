#include "ui/text/RichTextMarkup.h"

#include <cstddef>

namespace Game {
namespace {

bool IsSpace(char32_t c) {
  if (c == U' ' || (c >= U'\t' && c <= U'\r')) return true;
  switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Word characters: letters, digits and the underscore. Beyond ASCII every character counts as
// a letter except spaces, controls and the punctuation and symbol blocks a game text meets
// (Latin-1 signs, general punctuation, CJK and full-width punctuation), so names and values
// may be written in any script while the usual separators still end them.
bool IsWord(char32_t c) {
  if (c < 0x80) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') || c == U'_';
  }
  if (IsSpace(c) || c < 0xA0) return false;
  if (c <= 0xBF) return c == 0xAA || c == 0xB2 || c == 0xB3 || c == 0xB5 || c == 0xB9 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  // Connector punctuation joins words, as the underscore does.
  if (c == 0x203F || c == 0x2040 || c == 0x2054 || c == 0xFE33 || c == 0xFE34 ||
      (c >= 0xFE4D && c <= 0xFE4F) || c == 0xFF3F) {
    return true;
  }
  if (c >= 0x2000 && c <= 0x2BFF) return false;  // punctuation, arrows, symbols, shapes
  if (c >= 0x3000 && c <= 0x303F) return false;  // CJK punctuation
  if (c >= 0xD800 && c <= 0xDFFF) return false;
  if (c >= 0xFE10 && c <= 0xFE6F) return false;  // vertical and small forms
  if ((c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
      (c >= 0xFF5B && c <= 0xFF65)) {
    return false;  // full-width punctuation
  }
  if (c >= 0xFFF0 && c <= 0xFFFF) return false;  // specials, U+FFFD among them
  return c <= 0x10FFFF;
}

// The grammar of one tag kind: "<x", one or more attributes "name=value", ">", the tag's
// text, "</x>".
struct TagGrammar {
  char32_t letter;
  bool quotedValues;      // a value may sit in a pair of equal quotes ' or "
  bool slashInValues;     // a value may hold "/"
  bool spaceBeforeClose;  // whitespace may come before the opening tag's ">"
};

constexpr TagGrammar kLink{U'a', true, true, true};
constexpr TagGrammar kSprite{U's', false, false, false};

class TagScanner {
 public:
  TagScanner(std::u32string_view text, const TagGrammar& grammar) : text_(text), g_(grammar) {}

  std::vector<RichTextMarkupMatch> Run() {
    std::vector<RichTextMarkupMatch> matches;
    const size_t n = text_.size();
    if (n < 8) return matches;  // "<x k=v></x>" is longer
    RichTextMarkupMatch match;
    size_t p = 0;
    while (p + 1 < n) {
      if (text_[p] == U'<' && text_[p + 1] == g_.letter && TryMatchAt(p, match)) {
        p += static_cast<size_t>(match.length);
        matches.push_back(std::move(match));
        match = {};
      } else {
        ++p;
      }
    }
    return matches;
  }

 private:
  char32_t At(size_t i) const {
    ++probes_;
    return i < text_.size() ? text_[i] : U'\0';
  }
  bool WordAt(size_t i) const { return IsWord(At(i)) && i < text_.size(); }
  bool SpaceAt(size_t i) const { return IsSpace(At(i)) && i < text_.size(); }

  // An opening or closing tag of this kind, "<x" or "</x", as a whole word at i.
  bool StopAt(size_t i) const {
    if (At(i) != U'<') return false;
    size_t k = i + 1;
    if (At(k) == U'/') ++k;
    return At(k) == g_.letter && !WordAt(k + 1);
  }

  // The first stop at or after i (the text's length when there is none). Candidates come
  // left to right, so their texts start further right each time: a stop found once answers
  // every later start up to it, and the whole scan reads each character a bounded number
  // of times.
  size_t NextStop(size_t i) {
    if (i >= stopFrom_ && i <= stop_) return stop_;
    stopFrom_ = i;
    stop_ = i;
    while (stop_ < text_.size() && !StopAt(stop_)) ++stop_;
    return stop_;
  }

  size_t SkipSpace(size_t i) const {
    while (SpaceAt(i)) ++i;
    return i;
  }

  bool ValueCharAt(size_t i) const { return WordAt(i) || (g_.slashInValues && At(i) == U'/'); }

  // One attribute from i (whitespace first); on success i moves past it and its name and
  // value join `attributes_` as ranges, so a candidate that fails allocates nothing.
  bool TryAttribute(size_t& i) {
    size_t k = i;
    if (!SpaceAt(k)) return false;
    k = SkipSpace(k);
    const size_t nameStart = k;
    while (WordAt(k)) ++k;
    if (k == nameStart) return false;
    const size_t nameEnd = k;
    k = SkipSpace(k);
    if (At(k) != U'=') return false;
    k = SkipSpace(k + 1);
    char32_t quote = 0;
    if (g_.quotedValues && (At(k) == U'\'' || At(k) == U'"')) quote = text_[k++];
    const size_t valueStart = k;
    while (ValueCharAt(k)) ++k;
    if (k == valueStart) return false;
    const size_t valueEnd = k;
    if (quote != 0) {
      if (At(k) != quote) return false;
      ++k;
    }
    attributes_.push_back({nameStart, nameEnd, valueStart, valueEnd});
    i = k;
    return true;
  }

  bool TryMatchAt(size_t start, RichTextMarkupMatch& match) {
    attributes_.clear();
    size_t i = start + 2;
    while (TryAttribute(i)) {
    }
    if (attributes_.empty()) return false;
    if (g_.spaceBeforeClose) i = SkipSpace(i);
    if (At(i) != U'>') return false;
    const size_t textStart = i + 1;
    const size_t stop = NextStop(textStart);
    // The text runs to the first tag of this kind; only a closing "</x>" there ends it.
    if (At(stop + 1) != U'/' || At(stop + 2) != g_.letter || At(stop + 3) != U'>') return false;
    match.index = static_cast<int>(start);
    match.length = static_cast<int>(stop + 4 - start);
    match.textIndex = static_cast<int>(textStart);
    match.textLength = static_cast<int>(stop - textStart);
    match.names.clear();
    match.values.clear();
    match.names.reserve(attributes_.size());
    match.values.reserve(attributes_.size());
    for (const Attribute& a : attributes_) {
      match.names.emplace_back(text_.substr(a.nameStart, a.nameEnd - a.nameStart));
      match.values.emplace_back(text_.substr(a.valueStart, a.valueEnd - a.valueStart));
    }
    return true;
  }

  struct Attribute {
    size_t nameStart, nameEnd, valueStart, valueEnd;
  };

  std::u32string_view text_;
  TagGrammar g_;
  std::vector<Attribute> attributes_;  // of the candidate being read
  size_t stopFrom_ = 1;                // [stopFrom_, stop_) holds no stop; empty at first
  size_t stop_ = 0;
  mutable size_t probes_ = 0;

 public:
  size_t probes() const { return probes_; }
};

}  // namespace

namespace {
std::vector<RichTextMarkupMatch> Scan(std::u32string_view text, const TagGrammar& grammar, size_t* probes) {
  TagScanner scanner(text, grammar);
  auto matches = scanner.Run();
  if (probes != nullptr) *probes = scanner.probes();
  return matches;
}
}  // namespace

std::vector<RichTextMarkupMatch> MatchLinkMarkup(std::u32string_view text, size_t* probes) {
  return Scan(text, kLink, probes);
}

std::vector<RichTextMarkupMatch> MatchSpriteMarkup(std::u32string_view text, size_t* probes) {
  return Scan(text, kSprite, probes);
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace Game
