#pragma once
// Dynamic fonts: a font draws its glyphs from one texture that grows when texts ask for
// glyphs that no longer fit. After the engine enlarges it, every text using the font
// must be laid out again; the engine says so through the static TextureRebuilt event
// and leaves the relayout to the UI system (Text::RebuildTextsUsingFont). Main thread only.

#include <memory>
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace Engine {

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

  // Raised after a font's glyph texture was rebuilt. World::Reset empties it.
  static Action<Font*>& TextureRebuilt();

 private:
  std::shared_ptr<Material> material_;
  std::shared_ptr<FontTexture> texture_;
  void DestroyNow() override {}
};

}  // namespace Engine
