#pragma once
// Saving what a camera rendered as an image, for the scripts. Main thread only.

#include <string>

#include "engine/render/Camera.h"

namespace Game {

class CameraExtensions {
 public:
  // Writes the camera's target texture to `fileName` under the persistent data folder:
  // with `opacity` the pixels are read as RGB24 and encoded as JPEG (under the name the
  // caller gave, whatever its extension), else as ARGB32 and PNG. False without a target
  // texture (no file), for a refused name, and (with an error line) when encoding or
  // writing fails.
  static bool SaveRenderTextureAsPNG(const Engine::Camera& camera, const std::string& fileName, bool opacity);
};

}  // namespace Game
