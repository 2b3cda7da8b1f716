/*
 * Lays out a string as character quads and measures it for the layout system. One generator serves
 * the mesh and another the preferred sizes, so measuring does not disturb the cached mesh layout;
 * both take their input from GetGenerationSettings. Generators work in pixels, and pixelsPerUnit
 * converts their results to canvas units. Constructors and the destructor keep a list of live
 * labels, through which RebuildTextsUsingFont reaches those that use a given font.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextFields.h"

namespace Engine {

namespace {
std::vector<Text*>& LiveTexts() {
  // Created on first use, so a label constructed during static initialisation finds it ready. The
  // pointers do not own the labels.
  static std::vector<Text*> texts;
  return texts;
}
}  // namespace

Text::Text() { LiveTexts().push_back(this); }

Text::Text(const Text& other)
    : MaskableGraphic(other),
      text_(other.text_),
      font_(other.font_),
      fontSize_(other.fontSize_),
      fontStyle_(other.fontStyle_),
      lineSpacing_(other.lineSpacing_),
      richText_(other.richText_),
      alignment_(other.alignment_),
      alignByGeometry_(other.alignByGeometry_),
      horizontalOverflow_(other.horizontalOverflow_),
      verticalOverflow_(other.verticalOverflow_) {
  // The default constructor does not run for a copy, so it must add itself. Generators and the
  // rebuild flag are not copied.
  LiveTexts().push_back(this);
}

Text::~Text() { std::erase(LiveTexts(), this); }

void Text::RegisterComponentType() {
  auto builder = ComponentRegistry::Register<Text>("Text");
  AddTextFields<Text>(builder);
}

void Text::SetFont(Font* f) {
  if (f == font_.Get()) return;
  font_ = Ref<Font>(f);
  SetAllDirty();
  SetLayoutDirty();
}

void Text::SetVerticesDirty() {
  ++verticesDirtyMarks_;
  Graphic::SetVerticesDirty();
}

float Text::pixelsPerUnit() const {
  const Canvas* canvas = GetCanvas();
  // Falling back to 1 keeps the divisions by this value elsewhere from dividing by zero.
  if (!canvas || canvas->ScaleFactor() <= 0) return 1.0f;
  return canvas->ScaleFactor();
}

TextGenerationSettings Text::GetGenerationSettings(const glm::vec2& extents) const {
  TextGenerationSettings s;
  s.generationExtents = extents;
  s.font = font_.Get();
  s.fontSize = fontSize_;
  s.fontStyle = fontStyle_;
  s.lineSpacing = lineSpacing_;
  s.richText = richText_;
  s.textAnchor = alignment_;
  s.alignByGeometry = alignByGeometry_;
  s.scaleFactor = pixelsPerUnit();
  s.color = color_;
  s.horizontalOverflow = horizontalOverflow_;
  s.verticalOverflow = verticalOverflow_;
  if (const RectTransform* rt = rectTransform()) s.pivot = rt->Pivot();
  return s;
}

glm::vec2 Text::PixelAdjustPoint(const glm::vec2& point) const {
  const Canvas* canvas = GetCanvas();
  if (!canvas || !canvas->PixelPerfect() || canvas->GetRenderMode() == RenderMode::WorldSpace) return point;
  const float scale = canvas->ScaleFactor();
  if (scale <= 0) return point;
  // Rounds in screen pixels, then converts back: at scale 2, 10.3 becomes 20.6, then 21, then
  // 10.5.
  return {std::round(point.x * scale) / scale, std::round(point.y * scale) / scale};
}

float Text::preferredWidth() {
  const TextGenerationSettings s = GetGenerationSettings({0, 0});
  return layoutGenerator_.GetPreferredWidth(text_, s) / pixelsPerUnit();
}

float Text::preferredHeight() {
  const RectTransform* rt = rectTransform();
  // The height depends on where lines wrap, so the rectangle must already have its final width
  // when this is asked.
  const float width = rt ? rt->GetRect().width : 0.0f;
  const TextGenerationSettings s = GetGenerationSettings({width, 0});
  return layoutGenerator_.GetPreferredHeight(text_, s) / pixelsPerUnit();
}

void Text::OnEnable() {
  MaskableGraphic::OnEnable();
  cachedGenerator_.Invalidate();
}

void Text::OnRectTransformDimensionsChange() {
  cachedGenerator_.Invalidate();
  MaskableGraphic::OnRectTransformDimensionsChange();
  SetLayoutDirty();
}

void Text::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (!font_.Get()) return;
  // A kind that draws more may have set the flag around its whole build already.
  const bool wasDisabled = disableFontTextureRebuiltCallback_;
  // If generating the text leads to RebuildTextsUsingFont, the flag makes it pass over this label,
  // whose generator is in use.
  disableFontTextureRebuiltCallback_ = true;
  const RectTransform* rt = rectTransform();
  const glm::vec2 extents = rt ? glm::vec2(rt->GetRect().size()) : glm::vec2(0, 0);
  cachedGenerator_.PopulateWithErrors(text_, GetGenerationSettings(extents));
  const std::vector<UIVertex>& verts = cachedGenerator_.verts();
  const float unitsPerPixel = 1.0f / pixelsPerUnit();
  // The trailing quad marks where the next character would go; it is never drawn.
  const int count = static_cast<int>(verts.size()) - 4;
  glm::vec2 rounding{0, 0};
  if (count > 0) {
    const glm::vec2 first = glm::vec2(verts[0].position) * unitsPerPixel;
    // One shift, taken from the first vertex, is applied to all of them, so the text lands on
    // whole pixels without changing the spacing between characters.
    rounding = PixelAdjustPoint(first) - first;
  }
  for (int i = 0; i < count; ++i) {
    // Cycles through 0 to 3, and a quad is emitted once its fourth vertex is filled in.
    const int k = i & 3;
    tempVerts_[k] = verts[static_cast<std::size_t>(i)];
    tempVerts_[k].position *= unitsPerPixel;
    tempVerts_[k].position.x += rounding.x;
    tempVerts_[k].position.y += rounding.y;
    if (k == 3) vh.AddUIVertexQuad(tempVerts_);
  }
  disableFontTextureRebuiltCallback_ = wasDisabled;
}

void Text::RebuildTextsUsingFont(Font* font) {
  if (!font) return;
  // A relayout may make or destroy labels; walk a copy and skip the ones gone since.
  const std::vector<Text*> texts = LiveTexts();
  for (Text* t : texts) {
    // Compares addresses only, before the label is touched, as it may have been destroyed by an
    // earlier step.
    if (std::find(LiveTexts().begin(), LiveTexts().end(), t) == LiveTexts().end()) continue;
    if (t->font_.Get() != font || t->disableFontTextureRebuiltCallback_) continue;
    ++t->fontRebuildCount_;
    // The text and settings are the same as before, so the cached layout has to be dropped
    // explicitly for the glyphs to be fetched again.
    t->cachedGenerator_.Invalidate();
    t->SetAllDirty();
    t->SetLayoutDirty();
  }
}

}  // namespace Engine
