#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {
std::vector<Text*>& LiveTexts() {
  static std::vector<Text*> texts;
  return texts;
}
}  // namespace

Text::Text() { LiveTexts().push_back(this); }

Text::Text(const Text& other) : MaskableGraphic(other), text_(other.text_), font_(other.font_) {
  LiveTexts().push_back(this);
}

Text::~Text() { std::erase(LiveTexts(), this); }

void Text::RegisterComponentType() { ComponentRegistry::Register<Text>("Text").Field("text", &Text::text_); }

void Text::SetFont(Font* f) {
  if (f == font_.Get()) return;
  font_ = Ref<Font>(f);
  SetAllDirty();
}

void Text::SetVerticesDirty() {
  Graphic::SetVerticesDirty();
  dirtyVertices_.Invoke();
}

void Text::RebuildTextsUsingFont(Font* font) {
  if (!font) return;
  // A relayout may make or destroy labels; walk a copy and skip the ones gone since.
  const std::vector<Text*> texts = LiveTexts();
  for (Text* t : texts) {
    if (std::find(LiveTexts().begin(), LiveTexts().end(), t) == LiveTexts().end()) continue;
    if (t->font_.Get() != font) continue;
    ++t->fontRebuildCount_;
    t->SetAllDirty();
  }
}

}  // namespace Engine
