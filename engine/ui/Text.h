#pragma once
// Text labels: a graphic that draws a string in a font. The stand-in keeps the string;
// changing it marks the vertices dirty so the canvas rebuilds the label, and tells the
// label's vertices-dirty listeners (one of them may set the text again). Every live
// label is known, so the labels of a font whose glyph texture was rebuilt can be laid
// out again. Main thread only.

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Action.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public MaskableGraphic {
 public:
  Text();
  Text(const Text& other);
  ~Text() override;

  // Registers "Text" with its "text" field for templates.
  static void RegisterComponentType();

  const std::string& text() const { return text_; }
  void SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    SetVerticesDirty();
  }

  Font* font() const { return font_.Get(); }
  void SetFont(Font* f);

  // Listeners told each time the vertices are marked dirty; the token removes one.
  Action<>::Token RegisterDirtyVerticesCallback(std::function<void()> callback) {
    return dirtyVertices_.Add(std::move(callback));
  }
  void UnregisterDirtyVerticesCallback(Action<>::Token token) { dirtyVertices_.Remove(token); }
  void SetVerticesDirty() override;

  // Lays out again every live label drawn in `font` (after its glyph texture was
  // rebuilt); each label counts its relayouts.
  static void RebuildTextsUsingFont(Font* font);
  int fontRebuildCount() const { return fontRebuildCount_; }

 protected:
  // The glyph quads come from the text generator; without it a label has no mesh.
  void OnPopulateMesh(VertexHelper&) override {}

 private:
  std::string text_;
  Ref<Font> font_;
  Action<> dirtyVertices_;
  int fontRebuildCount_ = 0;
};

}  // namespace Engine
