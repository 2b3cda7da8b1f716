/*
 * Passes a camera's target texture to the screenshot helper, with the opacity flag choosing both
 * the encoding and the pixel format.
 */
#include "shell/camera/CameraExtensions.h"

#include "framework/imaging/Screenshot.h"

namespace Game {

bool CameraExtensions::SaveRenderTextureAsPNG(const Engine::Camera& camera, const std::string& fileName,
                                              bool opacity) {
  using Velmora::Screenshot;
  return Screenshot::SaveCameraTarget(
      camera, fileName, opacity ? Screenshot::Encoding::JPEG : Screenshot::Encoding::PNG, opacity);
}

}  // namespace Game
