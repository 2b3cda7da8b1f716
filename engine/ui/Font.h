#pragma once
// Dynamic fonts: a font draws its glyphs from one texture that grows when texts ask for
// glyphs that no longer fit. After the engine enlarges it, every text using the font
// must be laid out again; the engine says so through the static TextureRebuilt event
// and leaves the relayout to the UI system (Text::RebuildTextsUsingFont). Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace Engine {

// How a face is drawn; bold and italic change the metrics of a glyph.
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// One glyph at one size and style, in glyph-texture pixels: its pen advance, its box
// from the pen position on the baseline, and its corners in the glyph texture.
struct CharacterInfo {
  char32_t index = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;
  int advance = 0;
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  glm::vec2 uvBottomLeft{0, 0}, uvBottomRight{0, 0}, uvTopLeft{0, 0}, uvTopRight{0, 0};
};

// The glyph texture of a dynamic font: only its size is kept.
class FontTexture final : public Object {
 public:
  FontTexture(std::string name, int w, int h) : Object(std::move(name)), width_(w), height_(h) {}
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  friend class Font;  // grows it
  void DestroyNow() override {}
  int width_;
  int height_;
};

class Font final : public Object {
 public:
  // A font with a material ("UI/Default") whose main texture is a glyph texture of that size.
  explicit Font(std::string name, int textureWidth = 128, int textureHeight = 128);

  // What the font draws with; its "_MainTex" is the glyph texture (which may be null).
  Material* GetMaterial() const { return material_.get(); }

  // The glyph texture of the material, or null.
  FontTexture* MainTexture() const;
  // Grows the glyph texture to the size given and raises TextureRebuilt with this font.
  void EnlargeTexture(int width, int height);

  // The glyph of a code point at a size and style. The metrics are fixed per code point
  // (so a layout can be checked by hand) and every code point has a glyph: the middle dot
  // U+00B7 and the underscore as much as any letter. False only for a size below 1.
  bool GetCharacterInfo(char32_t ch, CharacterInfo& info, int size = 0,
                        FontStyle style = FontStyle::Normal) const;
  // Puts the glyphs of `characters` (UTF-8) into the glyph texture; they are always there.
  void RequestCharactersInTexture(std::string_view characters, int size = 0,
                                  FontStyle style = FontStyle::Normal);
  // Requests counted, for tests of who asks for which glyphs.
  int characterRequestCount() const { return characterRequests_; }
  // The size a request of size 0 means.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }

  // Raised after a font's glyph texture was rebuilt. World::Reset empties it.
  static Action<Font*>& TextureRebuilt();

 private:
  std::shared_ptr<Material> material_;
  std::shared_ptr<FontTexture> texture_;
  int fontSize_ = 16;
  int characterRequests_ = 0;
  void DestroyNow() override {}
};

}  // namespace Engine
