#include "engine/ui/Font.h"

#include "engine/core/World.h"

namespace Engine {

Font::Font(std::string name, int textureWidth, int textureHeight)
    : Object(std::move(name)),
      material_(Material::Create("UI/Default")),
      texture_(std::make_shared<FontTexture>(Name() + " Texture", textureWidth, textureHeight)) {
  material_->SetTexture("_MainTex", texture_.get());
  material_->SetMainColor(Color::White());
}

FontTexture* Font::MainTexture() const {
  return material_ ? dynamic_cast<FontTexture*>(material_->GetTexture("_MainTex")) : nullptr;
}

void Font::EnlargeTexture(int width, int height) {
  if (FontTexture* t = MainTexture()) {
    t->width_ = width;
    t->height_ = height;
  }
  TextureRebuilt().Invoke(this);
}

namespace {
// Advance in tenths of the font size: narrow punctuation and blanks, lower case, the rest;
// ideographs and other wide scripts take a full em.
int AdvanceTenths(char32_t ch) {
  if (ch == U' ' || ch == U'.' || ch == U',' || ch == U'\u00B7' || ch == U'i' || ch == U'l') return 3;
  if (ch >= U'a' && ch <= U'z') return 5;
  if (ch == U'_' || (ch >= U'0' && ch <= U'9')) return 5;
  if (ch >= 0x2E80) return 10;
  return 6;
}
}  // namespace

bool Font::GetCharacterInfo(char32_t ch, CharacterInfo& info, int size, FontStyle style) const {
  if (size == 0) size = fontSize_;
  if (size < 1) return false;
  info = CharacterInfo{};
  info.index = ch;
  info.size = size;
  info.style = style;
  const bool bold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
  info.advance = (size * AdvanceTenths(ch) + 5) / 10 + (bold ? (size + 9) / 10 : 0);
  info.minX = 0;
  info.maxX = info.advance;
  // A glyph box reaches a fifth of the size below the baseline and the rest above it.
  info.minY = -(size / 5);
  info.maxY = size - size / 5;
  // Each code point owns one cell of a 16 x 16 grid over the glyph texture.
  const unsigned cell = static_cast<unsigned>(ch) % 256u;
  const unsigned column = cell % 16u;
  const unsigned row = cell / 16u;
  const float u = static_cast<float>(column) / 16.0f;
  const float v = static_cast<float>(row) / 16.0f;
  const float step = 1.0f / 16.0f;
  info.uvBottomLeft = {u, v};
  info.uvBottomRight = {u + step, v};
  info.uvTopLeft = {u, v + step};
  info.uvTopRight = {u + step, v + step};
  return true;
}

void Font::RequestCharactersInTexture(std::string_view, int, FontStyle) { ++characterRequests_; }

Action<Font*>& Font::TextureRebuilt() {
  static Action<Font*> event;
  static const bool hooked = [] {
    World::AddResetHook([] { event.Clear(); });
    return true;
  }();
  (void)hooked;
  return event;
}

}  // namespace Engine
