#pragma once
// Text labels: a graphic that draws a string in a font. The label lays its string out
// with its cached text generator (engine/ui/TextGenerator.h) when the canvas rebuilds it:
// the generator's glyph quads, scaled from generator pixels to local units by the
// label's pixels per unit, are the label's mesh (its trailing quad is not drawn). A
// second cached generator serves the layout's preferred sizes, so measuring never
// disturbs the drawn layout. Changing what the layout depends on marks the vertices (and,
// for what changes the size, the layout) dirty; both marks are counted, and the label's
// vertices-dirty listeners are told (one of them may set the text again). Every live
// label is known, so the labels of a font whose glyph texture was rebuilt can be laid
// out again. Main thread only.

#include <functional>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace Engine {

class Text : public MaskableGraphic {
 public:
  Text();
  Text(const Text& other);
  ~Text() override;

  // Registers "Text" with its string and layout settings as template fields.
  static void RegisterComponentType();

  const std::string& text() const { return text_; }
  virtual void SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    SetVerticesDirty();
    SetLayoutDirty();
  }

  Font* font() const { return font_.Get(); }
  void SetFont(Font* f);

  // Layout settings; 0 as font size means the font's own size.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { SetAndMark(fontSize_, size, true); }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { SetAndMark(fontStyle_, style, true); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { SetAndMark(lineSpacing_, spacing, true); }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on) { SetAndMark(richText_, on, true); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor) { SetAndMark(alignment_, anchor, false); }
  bool alignByGeometry() const { return alignByGeometry_; }
  void SetAlignByGeometry(bool on) { SetAndMark(alignByGeometry_, on, false); }
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode) { SetAndMark(horizontalOverflow_, mode, true); }
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode) { SetAndMark(verticalOverflow_, mode, true); }

  // Generator pixels per local unit: the canvas's scale factor (1 without a canvas).
  float pixelsPerUnit() const;
  // The settings the label lays out with for a rectangle of `extents` local units.
  TextGenerationSettings GetGenerationSettings(const glm::vec2& extents) const;
  // A local point snapped to the canvas's pixel grid (unchanged unless the canvas is
  // pixel-perfect and not in world space).
  glm::vec2 PixelAdjustPoint(const glm::vec2& point) const;

  // The generator of the drawn layout and the one the preferred sizes use.
  TextGenerator& cachedTextGenerator() { return cachedGenerator_; }
  TextGenerator& cachedTextGeneratorForLayout() { return layoutGenerator_; }

  // In local units: the string's widest line unwrapped, and its height wrapped to the
  // rectangle's width.
  virtual float preferredWidth();
  virtual float preferredHeight();

  void SetVerticesDirty() override;
  // The layout (preferred sizes) must be read again; tells the layout listeners.
  virtual void SetLayoutDirty() {
    ++layoutDirtyMarks_;
    dirtyLayout_.Invoke();
  }
  // Listeners told each time the layout is marked dirty; the token removes one.
  Action<>::Token RegisterDirtyLayoutCallback(Events::UIAction callback) {
    return dirtyLayout_.AddListener(std::move(callback));
  }
  void UnregisterDirtyLayoutCallback(Action<>::Token token) { dirtyLayout_.RemoveListener(token); }
  int verticesDirtyCount() const { return verticesDirtyMarks_; }
  int layoutDirtyCount() const { return layoutDirtyMarks_; }

  // Lays out again every live label drawn in `font` (after its glyph texture was
  // rebuilt); each label counts its relayouts. A label that is building its own mesh
  // ignores the call: its mesh build is what asked the font for glyphs.
  static void RebuildTextsUsingFont(Font* font);
  int fontRebuildCount() const { return fontRebuildCount_; }

  void OnEnable() override;
  void OnRectTransformDimensionsChange() override;

 protected:
  // The glyph quads of the cached generator, in local units.
  void OnPopulateMesh(VertexHelper& vh) override;

  // Set while a mesh build runs, so a font texture rebuilt by the build's own glyph
  // requests does not mark the label again.
  bool disableFontTextureRebuiltCallback_ = false;

 private:
  // Adds the label's template fields to a kind's registration (engine/ui/TextFields.h).
  template <class Label, class Builder>
  friend void AddTextFields(Builder& builder);

  template <class T>
  void SetAndMark(T& field, const T& value, bool layout) {
    if (field == value) return;
    field = value;
    SetVerticesDirty();
    if (layout) SetLayoutDirty();
  }

  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 0;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool alignByGeometry_ = false;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  TextGenerator cachedGenerator_;
  TextGenerator layoutGenerator_;
  UIVertex tempVerts_[4];
  Events::UIEvent dirtyLayout_;
  int fontRebuildCount_ = 0;
  int verticesDirtyMarks_ = 0;
  int layoutDirtyMarks_ = 0;
};

}  // namespace Engine
