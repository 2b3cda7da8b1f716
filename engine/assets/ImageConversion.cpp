#include "engine/assets/ImageConversion.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "engine/render/RenderTexture.h"

namespace Engine {
namespace {

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Top row first, as the encoders want it, with `channels` bytes a pixel.
bool FlippedRows(const Texture2D& tex, int channels, std::vector<std::uint8_t>& rows, std::string& error) {
  const int bpp = tex.BytesPerPixel();
  const size_t w = static_cast<size_t>(std::max(tex.width, 0));
  const size_t h = static_cast<size_t>(std::max(tex.height, 0));
  if (w == 0 || h == 0 || tex.pixels.size() != w * h * static_cast<size_t>(bpp)) {
    error = "Texture '" + tex.Name() + "' has no readable pixels";
    return false;
  }
  rows.resize(w * h * static_cast<size_t>(channels));
  for (size_t y = 0; y < h; ++y) {
    const std::uint8_t* src = tex.pixels.data() + (h - 1 - y) * w * static_cast<size_t>(bpp);
    std::uint8_t* dst = rows.data() + y * w * static_cast<size_t>(channels);
    for (size_t x = 0; x < w; ++x)
      for (int c = 0; c < channels; ++c)
        dst[x * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
            c < bpp ? src[x * static_cast<size_t>(bpp) + static_cast<size_t>(c)] : 255;
  }
  return true;
}

}  // namespace

Texture2D::Texture2D(std::string name, int w, int h, std::string fmt, bool withMipmaps)
    : Asset(std::move(name)) {
  width = w;
  height = h;
  format = std::move(fmt);
  mipmaps = withMipmaps;
  pixels.assign(static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) *
                    static_cast<size_t>(BytesPerPixel()),
                0);
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * bpp;
  if (at + bpp > pixels.size()) return;
  const float channels[4] = {color.r, color.g, color.b, color.a};
  for (std::size_t c = 0; c < bpp; ++c)
    pixels[at + c] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[c], 0.0f, 1.0f) * 255.0f));
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const std::size_t bpp = static_cast<std::size_t>(BytesPerPixel());
  const std::size_t at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * bpp;
  if (at + bpp > pixels.size()) return Color::Clear();
  auto channel = [&](std::size_t c) { return static_cast<float>(pixels[at + c]) / 255.0f; };
  return Color(channel(0), channel(1), channel(2), bpp == 4 ? channel(3) : 1.0f);
}

void Texture2D::ReadPixels(int x, int y, int w, int h, int destX, int destY) {
  RenderTexture* src = RenderTexture::active();
  if (!src) return;
  const std::vector<std::uint8_t>& from = src->Pixels();
  const int bpp = BytesPerPixel();
  for (int row = 0; row < h; ++row) {
    const int sy = y + row, dy = destY + row;
    if (sy < 0 || sy >= src->height() || dy < 0 || dy >= height) continue;
    for (int col = 0; col < w; ++col) {
      const int sx = x + col, dx = destX + col;
      if (sx < 0 || sx >= src->width() || dx < 0 || dx >= width) continue;
      const std::uint8_t* s =
          from.data() +
          (static_cast<size_t>(sy) * static_cast<size_t>(src->width()) + static_cast<size_t>(sx)) * 4;
      std::uint8_t* d =
          pixels.data() + (static_cast<size_t>(dy) * static_cast<size_t>(width) + static_cast<size_t>(dx)) *
                              static_cast<size_t>(bpp);
      for (int c = 0; c < bpp; ++c) d[c] = s[c];
    }
  }
}

bool ImageConversion::EncodeToPNG(const Texture2D& tex, std::vector<std::uint8_t>& out, std::string& error) {
  const int channels = tex.BytesPerPixel();
  std::vector<std::uint8_t> rows;
  if (!FlippedRows(tex, channels, rows, error)) return false;
  out.clear();
  if (stbi_write_png_to_func(AppendBytes, &out, tex.width, tex.height, channels, rows.data(),
                             tex.width * channels) == 0) {
    error = "PNG encoding failed for '" + tex.Name() + "'";
    return false;
  }
  return true;
}

bool ImageConversion::EncodeToJPG(const Texture2D& tex, std::vector<std::uint8_t>& out, std::string& error,
                                  int quality) {
  std::vector<std::uint8_t> rows;
  if (!FlippedRows(tex, 3, rows, error)) return false;
  out.clear();
  if (stbi_write_jpg_to_func(AppendBytes, &out, tex.width, tex.height, 3, rows.data(), quality) == 0) {
    error = "JPEG encoding failed for '" + tex.Name() + "'";
    return false;
  }
  return true;
}

}  // namespace Engine
