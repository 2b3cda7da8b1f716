#pragma once
// The engine's image encoders for textures with CPU pixels (Texture2D::pixels): PNG
// keeps the texture's channels, JPEG drops alpha. The bytes come out top row first, as
// image files store them. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"

namespace Engine {

class ImageConversion {
 public:
  // False with a reason in `error` when the texture has no pixels or the encoder fails.
  static bool EncodeToPNG(const Texture2D& tex, std::vector<std::uint8_t>& out, std::string& error);
  static bool EncodeToJPG(const Texture2D& tex, std::vector<std::uint8_t>& out, std::string& error,
                          int quality = 75);
};

}  // namespace Engine
