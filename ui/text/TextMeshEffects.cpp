/*
 * Shifts, bends or copies the vertices of a label's mesh during a rebuild. The spacing effects
 * copy the mesh out as a flat triangle list, move characters along x and write the list back,
 * while the vertical, curved and cylinder effects change the vertex helper's vertices in place.
 * The spacing code relies on character u of the text owning the u-th group of six vertices, so
 * characters that are not moved must still be counted. The Velmora spacing classes share the
 * line-walking helper SpaceLines and differ in how they count the gaps before a character.
 */
#include "ui/text/TextMeshEffects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/animation/AnimationCurveField.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ShadowFields.h"
#include "engine/ui/TextGenerator.h"

namespace Game {

namespace {

// Two triangles per quad in the flat list: character 2 owns vertices 12 to 17. Code that works on
// the vertex helper directly counts four vertices per quad instead.
constexpr int kPerChar = 6;

// The size the label lays out at: its own, or its font's when it has none.
int FontSizeOf(const Engine::Text& text) {
  if (text.fontSize() > 0) return text.fontSize();
  // With neither a size nor a font the result is 0. The spacing steps then become zero, and
  // UITextExpand tests for it because it divides by the size.
  return text.font() ? text.font()->fontSize() : 0;
}

Engine::Text* TextOn(const Engine::Component& c) {
  return c.gameObject() ? c.gameObject()->GetComponent<Engine::Text>() : nullptr;
}

// Moves the six triangle-list vertices of character `u` along x.
void MoveChar(std::vector<Engine::UIVertex>& stream, int u, float dx) {
  const std::size_t first = static_cast<std::size_t>(u) * kPerChar;
  for (std::size_t i = first; i < first + kPerChar; ++i) stream[i].position.x += dx;
}

// Tests the last of the six vertices, so MoveChar never runs past the end. With 12 vertices,
// character 1 passes (11 < 12) and character 2 fails (17).
bool HasChar(const std::vector<Engine::UIVertex>& stream, int u) {
  return static_cast<std::size_t>(u) * kPerChar + kPerChar - 1 < stream.size();
}

// The stream is a copy, so moved vertices reach the mesh only through this step.
void ReplaceByStream(Engine::VertexHelper& vh, const std::vector<Engine::UIVertex>& stream) {
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

// Character j of each "\n" line moves by font size x spacing per gap before it (as
// `gaps` counts them), the whole line pulled back by its alignment over n - 1 gaps.
template <class Gaps>
void SpaceLines(std::vector<Engine::UIVertex>& stream, const Engine::Text& text, float spacing, Gaps gaps) {
  const float step = static_cast<float>(FontSizeOf(text)) * spacing;
  const float f = TextAlignmentFactor(text.alignment());
  const std::u32string chars = Engine::DecodeUtf8(text.text());
  // Runs over the whole text while j restarts on each line: in "ab\ncd" the "c" has j = 0 but u =
  // 3.
  int u = 0;
  std::size_t lineStart = 0;
  // The <= lets an empty text or an empty last line through once with n = 0; lineStart then passes
  // the size and the loop ends.
  while (lineStart <= chars.size()) {
    std::size_t lineEnd = chars.find(U'\n', lineStart);
    if (lineEnd == std::u32string::npos) lineEnd = chars.size();
    const int n = static_cast<int>(lineEnd - lineStart);
    for (int j = 0; j < n; ++j, ++u) {
      // The mesh may hold fewer characters than the string; once one is missing, no later one can
      // be there.
      if (!HasChar(stream, u)) return;
      // Size 20 and spacing 0.1 give a step of 2. A centred line of five characters is pulled back
      // by 0.5 * 2 * 4 = 4, so with plain gap counts the shifts are -4, -2, 0, 2, 4 and the middle
      // stays put.
      MoveChar(stream, u, step * gaps(j, n) - f * step * static_cast<float>(n - 1));
    }
    ++u;  // the line end's own quad
    lineStart = lineEnd + 1;
  }
}

// The style-tag alternatives in the order the pattern tries them; an open tag with a
// value ends at the first '>' on the same line.
struct TagForm {
  std::u32string_view head;
  bool valued;
};
constexpr TagForm kTagForms[] = {
    {U"<b>", false},       {U"</b>", false},        {U"<i>", false},    {U"</i>", false},
    {U"<size=", true},     {U"</size>", false},     {U"<color=", true}, {U"</color>", false},
    {U"<material=", true}, {U"</material>", false},
};

bool IsLineTerminator(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

// Length of the style tag starting exactly at `at`, or 0 if there is none. "<size=20>" has a head
// of 6 characters and its '>' at index 8, so the result is 9. A valued tag that meets a line end
// or the end of the text first is no tag. Matching is case-sensitive.
int TagLengthAt(const std::u32string& s, std::size_t at) {
  const std::u32string_view rest = std::u32string_view(s).substr(at);
  for (const TagForm& form : kTagForms) {
    if (!rest.starts_with(form.head)) continue;
    if (!form.valued) return static_cast<int>(form.head.size());
    for (std::size_t i = form.head.size(); i < rest.size(); ++i) {
      if (rest[i] == U'>') return static_cast<int>(i + 1);
      if (IsLineTerminator(rest[i])) break;
    }
  }
  return 0;
}

}  // namespace

// The share of a line's added width that is taken back: 0 holds the left edge still, 0.5 the
// middle and 1 the right edge.
float TextAlignmentFactor(Engine::TextAnchor anchor) {
  switch (anchor) {
    case Engine::TextAnchor::UpperCenter:
    case Engine::TextAnchor::MiddleCenter:
    case Engine::TextAnchor::LowerCenter:
      return 0.5f;
    case Engine::TextAnchor::UpperRight:
    case Engine::TextAnchor::MiddleRight:
    case Engine::TextAnchor::LowerRight:
      return 1.0f;
    // The left anchors end up here, and so does a value outside the enum.
    default:
      return 0.0f;
  }
}

// ---- EasySpace

float EasySpace::GetAlignmentFactor(Engine::TextAnchor anchor) {
  const int a = static_cast<int>(anchor);
  if (a < 0 || a > static_cast<int>(Engine::TextAnchor::LowerRight)) {
    Engine::Debug::LogError("Invalid Convertions Here!");
    return 0;
  }
  return TextAlignmentFactor(anchor);
}

void EasySpace::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  Engine::Text* text = TextOn(*this);
  if (!text) return;
  std::vector<Engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  if (stream.empty()) return;
  const float f = GetAlignmentFactor(text->alignment());
  const int chars = static_cast<int>(stream.size()) / kPerChar;
  // The offset is in mesh units, not font sizes. Four centred characters with offset 2 give back =
  // 0.5 * 2 * 3 = 3 and shifts of -3, -1, 1, 3. The index does not restart at a line break.
  const float back = f * m_Offset * static_cast<float>(chars - 1);
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const std::size_t character = i / kPerChar;  // whole characters: its six vertices move together
    stream[i].position.x += m_Offset * static_cast<float>(character) - back;
  }
  ReplaceByStream(vh, stream);
}

// ---- TextSpacing

void TextSpacing::SetOffset(float v) {
  // An unchanged value asks for no rebuild. Without a graphic the value is still stored, but
  // nothing is marked.
  if (v == m_Offset) return;
  m_Offset = v;
  if (graphic()) MarkVerticesDirty();
}

std::vector<TextSpacing::TagMatch> TextSpacing::GetRegexMatchedTags(const std::u32string& text,
                                                                    int& lengthWithoutTags) {
  std::vector<TagMatch> matches;
  int tagChars = 0;
  // A match is jumped over whole, so tags never overlap. "<b>ab</b>" gives {0, 3} and {5, 4} and a
  // length without tags of 9 - 7 = 2.
  for (std::size_t i = 0; i < text.size();) {
    const int len = TagLengthAt(text, i);
    if (len == 0) {
      ++i;
      continue;
    }
    matches.push_back({static_cast<int>(i), len});
    tagChars += len;
    i += static_cast<std::size_t>(len);
  }
  lengthWithoutTags = static_cast<int>(text.size()) - tagChars;
  return matches;
}

void TextSpacing::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  Engine::Text* text = TextOn(*this);
  if (!text) return;
  std::vector<Engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  // The offset counts hundredths of the font size: offset 10 at size 30 is a step of 3.
  const float step = m_Offset * static_cast<float>(FontSizeOf(*text)) / 100.0f;
  const float f = TextAlignmentFactor(text->alignment());
  const bool tags = text->supportRichText();
  const std::u32string chars = Engine::DecodeUtf8(text->text());
  const Engine::TextGenerator& gen = text->cachedTextGenerator();
  const auto& lines = gen.lines();
  const int visible = gen.characterCountVisible();
  const int total = static_cast<int>(chars.size());

  int u = 0;
  bool stopped = false;
  for (std::size_t li = 0; li < lines.size() && !stopped; ++li) {
    // The generator's line starts are forced into the current string, because substr throws on a
    // start past the end. The lower bound on `end` keeps the length from going negative.
    const int start = std::clamp(lines[li].startCharIdx, 0, total);
    const int end = li + 1 < lines.size() ? std::clamp(lines[li + 1].startCharIdx, start, total) : total;
    const std::u32string line =
        chars.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    std::u32string w = line;
    // A line reaching past the visible count is cut there and gets one space in place of the rest.
    // With 5 visible characters, a first line of 8 becomes 5 plus the space.
    if (visible - u < static_cast<int>(w.size())) {
      w.resize(static_cast<std::size_t>(std::max(0, visible - u)));
      w += U' ';
    }
    // Stays the full length for plain text; with rich text the tag search overwrites it with the
    // length without tags.
    int n = static_cast<int>(w.size());
    std::vector<TagMatch> matches;
    if (tags) matches = GetRegexMatchedTags(w, n);
    // A trailing space or line end adds no gap to the alignment. For a centred "abc\n" with step
    // 3, n is 4 and g is 1, so base is -0.5 * 3 * 2 = -3 and a, b, c move by -3, 0, 3.
    const int g = !line.empty() && (line.back() == U' ' || line.back() == U'\n') ? 1 : 0;
    const float base = -f * step * static_cast<float>(n - 1 - g);
    std::size_t next = 0;
    for (int c = 0, k = 0; c < static_cast<int>(w.size()); ++c, ++u, ++k) {
      if (tags && next < matches.size() && matches[next].index == c) {
        // The tag's characters are passed over; its last one moves with the character
        // before it.
        c += matches[next].length - 1;
        u += matches[next].length - 1;
        // k counts only visible places, while c and u also step over the tag. In "<b>ab" the tag
        // leaves c = 2, u = 2, k = -1, and the loop's increments then bring "a" to u = 3 with k =
        // 0, as if no tag stood before it.
        --k;
        ++next;
      }
      if (!HasChar(stream, u)) {
        // The break leaves only the inner loop; the flag ends the walk over the lines too. The
        // characters moved so far are still written back.
        stopped = true;
        break;
      }
      MoveChar(stream, u, base + step * static_cast<float>(k));
    }
  }
  ReplaceByStream(vh, stream);
}

// ---- UIVerticalText

void UIVerticalText::modifyText(Engine::VertexHelper& vh, int index, int row, int column) const {
  // Characters without a quad in the mesh are passed over.
  if (index < 0 || index >= vh.quadCount()) return;
  const int first = index * 4;
  // Vertices 0 and 2 of a quad are opposite corners, so their mean is its centre. Taking it off
  // and adding the cell moves the glyph without changing its size.
  const glm::vec3 centre = (vh.Vertex(first).position + vh.Vertex(first + 2).position) * 0.5f;
  const glm::vec3 cell(xOffset - static_cast<float>(column) * lineSpacing,
                       yOffset - static_cast<float>(row) * textSpacing, 0);
  for (int i = first; i < first + 4; ++i) vh.Vertex(i).position = vh.Vertex(i).position - centre + cell;
}

void UIVerticalText::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  Engine::Text* text = TextOn(*this);
  Engine::RectTransform* rect = rectTransform();
  if (!text || !rect) return;
  const int fs = FontSizeOf(*text);
  // Columns step left by lineSpacing and rows step down by textSpacing. With size 20, line spacing
  // 1.5, spacing 1 and a size delta of 200 by 100, the offsets are 90 and 40, so row 2 of column 1
  // is centred at (90 - 30, 40 - 40) = (60, 0).
  lineSpacing = text->lineSpacing() * static_cast<float>(fs);
  textSpacing = spacing * static_cast<float>(fs);
  // The half size is a whole number: a size of 25 gives 12.
  const int half = fs / 2;
  xOffset = rect->SizeDelta().x * 0.5f - static_cast<float>(half);
  yOffset = rect->SizeDelta().y * 0.5f - static_cast<float>(half);
  const Engine::TextGenerator& gen = text->cachedTextGenerator();
  const auto& lines = gen.lines();
  for (std::size_t x = 0; x < lines.size(); ++x) {
    const int t = lines[x].startCharIdx;
    // Each generator line becomes one column, ending where the next line starts; the last one ends
    // at the visible count.
    const int limit = x + 1 < lines.size() ? lines[x + 1].startCharIdx : gen.characterCountVisible();
    for (int y = 0; t + y < limit; ++y) modifyText(vh, t + y, y, static_cast<int>(x));
  }
}

// ---- UIOutline8

void UIOutline8::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<Engine::UIVertex>& stream = stream_;
  vh.GetUIVertexStream(stream);
  const int n = static_cast<int>(stream.size());
  // Room for the original and eight copies up front, so the list need not reallocate while it
  // grows to that size.
  stream.reserve(static_cast<std::size_t>(n) * 9);
  const float dx = effectDistance_.x;
  const float dy = effectDistance_.y;
  const glm::vec2 offsets[8] = {{dx, dy},   {dx, 0},  {dx, -dy}, {0, -dy},
                                {-dx, -dy}, {-dx, 0}, {-dx, dy}, {0, dy}};
  int start = 0;
  // The walk relies on each ApplyShadow call adding n vertices: the first pass works on 0 to n,
  // the second on n to 2n and the eighth on 7n to 8n.
  for (const glm::vec2& o : offsets) {
    ApplyShadow(stream, effectColor_, start, start + n, o.x, o.y);
    start += n;
  }
  ReplaceByStream(vh, stream);
}

// ---- registration

void EasySpace::RegisterComponentType() {
  Engine::ComponentRegistry::Register<EasySpace>("Game.EasySpace").Field("m_Offset", &EasySpace::m_Offset);
}
void TextSpacing::RegisterComponentType() {
  Engine::ComponentRegistry::Register<TextSpacing>("Game.TextSpacing")
      .Field("m_Offset", &TextSpacing::m_Offset);
}
void UIVerticalText::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIVerticalText>("Game.UIVerticalText")
      .Field("spacing", &UIVerticalText::spacing);
}
void UIOutline8::RegisterComponentType() {
  // The builder is kept because the effect has no fields of its own; the shared helper adds the
  // shadow's to it.
  auto builder = Engine::ComponentRegistry::Register<UIOutline8>("Game.UIOutline8");
  Engine::AddShadowFields<UIOutline8>(builder);
}

}  // namespace Game

namespace Velmora {

namespace {

// Like TextOn, but logs a warning when the label is missing, on each rebuild that finds none.
Engine::Text* RequireText(const Engine::Component& c) {
  Engine::Text* text = c.gameObject() ? c.gameObject()->GetComponent<Engine::Text>() : nullptr;
  if (!text) Engine::Debug::LogWarning("LetterSpacing: Missing Text component");
  return text;
}

}  // namespace

// ---- UILetterSpacing

void UILetterSpacing::SetSpacing(float v) {
  // Only a real change marks the mesh; writing the public field directly does not.
  if (v == spacing) return;
  spacing = v;
  if (graphic()) MarkVerticesDirty();
}

void UILetterSpacing::ApplySpacing(std::vector<Engine::UIVertex>& stream, const Engine::Text& text,
                                   float value) const {
  // Every gap counts here, so character j has j gaps before it and the line length is not needed.
  Game::SpaceLines(stream, text, value, [](int j, int) { return static_cast<float>(j); });
}

void UILetterSpacing::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  Engine::Text* text = RequireText(*this);
  if (!text) return;
  std::vector<Engine::UIVertex>& stream = stream_;
  vh.GetUIVertexStream(stream);
  if (stream.empty()) return;
  ApplySpacing(stream, *text, spacing);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

// ---- UITextExpand

bool UITextExpand::IsSkipped(int index, int lineLength) const {
  // In a line of 5, the entry -1 becomes 4 - 1 = 3, the gap between the last two characters. An
  // entry that falls outside the line matches nothing.
  for (int e : skips)
    if ((e < 0 ? (lineLength - 1) + e : e) == index) return true;
  return false;
}

void UITextExpand::ApplySpacing(std::vector<Engine::UIVertex>& stream, const Engine::Text& text,
                                float value) const {
  Game::SpaceLines(stream, text, value, [this](int j, int n) {
    // Counts the open gaps before character j. With skips {1} and a line of 4 the counts are 0, 1,
    // 1, 2, so characters 1 and 2 keep their distance.
    int k = 0;
    for (int i = 0; i < j; ++i)
      if (!IsSkipped(i, n)) ++k;
    return static_cast<float>(k);
  });
}

void UITextExpand::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  Engine::Text* text = RequireText(*this);
  if (!text) return;
  Engine::RectTransform* rect = rectTransform();
  if (!rect) {
    Engine::Debug::LogWarning("LetterSpacing: Missing RectTransform component");
    return;
  }
  const int length = static_cast<int>(Engine::DecodeUtf8(text->text()).size());
  const int gaps = length - 1 - static_cast<int>(skips.size());
  std::vector<Engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  const int fs = Game::FontSizeOf(*text);
  // Leaves the mesh alone when there is no gap to widen, and keeps both divisors below above zero.
  if (gaps <= 0 || stream.empty() || fs <= 0) return;
  // The spare width is shared over the gaps and expressed in font sizes, because SpaceLines
  // multiplies by the size again. Width 300, preferred width 220, 4 gaps and size 20 give s = 1,
  // so each open gap grows by 20. Text wider than the rectangle gives a negative s and is drawn
  // together.
  const float s =
      (rect->GetRect().width - text->preferredWidth()) / static_cast<float>(gaps) / static_cast<float>(fs);
  ApplySpacing(stream, *text, s);
  vh.Clear();
  vh.AddUIVertexTriangleStream(stream);
}

// ---- UICurvedText

UICurvedText::UICurvedText() : curveForText(Engine::AnimationCurve::Linear(0, 0, 1, 1)) {}

// The cached rectangle is left out on purpose of the copy's state: it starts empty, so
// GetRectTransform looks up the copy's own and not the source's.
UICurvedText::UICurvedText(const UICurvedText& o)
    : BaseMeshEffect(o),
      curveForText(o.curveForText),
      curveMultiplier(o.curveMultiplier),
      curveFrequency(o.curveFrequency),
      curvePhase(o.curvePhase) {}

Engine::RectTransform* UICurvedText::GetRectTransform() {
  if (!cachedRectTransform.Get()) cachedRectTransform = rectTransform();
  return cachedRectTransform.Get();
}

void UICurvedText::AdaptCurve() {
  Engine::RectTransform* rect = GetRectTransform();
  // back() on an empty key list would be undefined, so a curve without keys is left as it is.
  if (!rect || curveForText.keys.empty()) return;
  // Puts the curve's time axis in the same units as the mesh, which is why it is repeated whenever
  // the rectangle changes size.
  curveForText.keys.back().time = rect->GetRect().width;
}

void UICurvedText::Awake() { AdaptCurve(); }

void UICurvedText::OnEnable() {
  AdaptCurve();
  BaseMeshEffect::OnEnable();
}

void UICurvedText::OnRectTransformDimensionsChange() { AdaptCurve(); }

void UICurvedText::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive()) return;
  Engine::RectTransform* rect = GetRectTransform();
  if (!rect || vh.currentVertCount() == 0) return;
  // Turns x measured from the pivot into a distance from the left side. With width 200 and pivot
  // 0.5 this is 100, so x = -100 is read at time 0 and x = 100 at 200, the last key, while
  // frequency is 1 and phase 0.
  const float leftEdge = rect->GetRect().width * rect->Pivot().x;
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    glm::vec3& p = vh.Vertex(i).position;
    p.y += curveMultiplier * curveForText.Evaluate(curveFrequency * (p.x + curvePhase + leftEdge));
  }
}

// ---- UICylinderText

void UICylinderText::ModifyMesh(Engine::VertexHelper& vh) {
  if (!IsActive() || vh.currentVertCount() == 0) return;
  // A zero radius has no cylinder to wrap on.
  if (radius == 0) return;
  for (int i = 0; i < vh.currentVertCount(); ++i) {
    glm::vec3& p = vh.Vertex(i).position;
    // x is taken as arc length, and the angle is computed before x is overwritten. With radius
    // 220, x = 110 gives 0.5 radians, so z becomes about -193.1 and x about 105.5. The old z is
    // discarded, and x = 0 lands at z = -radius.
    const float angle = p.x / radius;
    p.z = -radius * std::cos(angle);
    p.x = radius * std::sin(angle);
  }
}

// ---- registration

void UILetterSpacing::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UILetterSpacing>("Velmora.UILetterSpacing")
      .Field("spacing", &UILetterSpacing::spacing);
}
void UITextExpand::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UITextExpand>("Velmora.UITextExpand")
      .Field("skips", &UITextExpand::skips);
}
// The cached rectangle is not registered, since it is found again on demand.
void UICurvedText::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UICurvedText>("Velmora.UICurvedText")
      .Field("curveForText", &UICurvedText::curveForText)
      .Field("curveMultiplier", &UICurvedText::curveMultiplier)
      .Field("curveFrequency", &UICurvedText::curveFrequency)
      .Field("curvePhase", &UICurvedText::curvePhase);
}
void UICylinderText::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UICylinderText>("Velmora.UICylinderText")
      .Field("radius", &UICylinderText::radius);
}

}  // namespace Velmora
