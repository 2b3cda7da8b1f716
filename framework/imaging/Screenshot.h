#pragma once
// Saving what a camera rendered into its target texture as an image file. The file
// name is taken under the persistent data folder: an absolute name or one that climbs
// out with ".." is refused. The bytes go to a temporary file beside the target that is
// then renamed over it, so a reader never sees a half-written image and a longer old
// file never leaves its tail behind. Failures are logged at error level with their
// message. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Camera.h"

namespace Velmora {

class Screenshot {
 public:
  enum class Encoding { PNG, JPEG };

  // False (and no file) when the camera has no target texture or the name is refused;
  // false with an error line when encoding or writing fails. `rgb24` reads the target
  // into a 3-byte texture (else 4-byte ARGB).
  static bool SaveCameraTarget(const Engine::Camera& camera, const std::string& fileName, Encoding encoding,
                               bool rgb24);

  // The full path for `fileName` under the persistent data folder, or false with a reason.
  static bool ConfinedPath(const std::string& fileName, std::string& path, std::string& error);
  // Writes through a temporary file renamed into place.
  static bool WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                             std::string& error);
};

}  // namespace Velmora
