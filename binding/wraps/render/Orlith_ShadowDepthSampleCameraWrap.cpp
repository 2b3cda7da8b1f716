// The scene-wide shadow camera as the scripts see it: map size, mix keyword, the
// layers it draws and its strength.
#include <stdexcept>
#include <string>

#include "binding/glue/Glue.h"
#include "render/kit/ShadowMap.h"

using Orlith::ShadowDepthSampleCamera;

namespace {

void SetSize(ShadowDepthSampleCamera& camera, int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("Orlith.ShadowDepthSampleCamera.SetSize: both sides must be above 0, got " +
                                std::to_string(width) + " x " + std::to_string(height));
  camera.SetSize(width, height);
}

}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Orlith_ShadowDepthSampleCameraWrap,
  Lua::Class<ShadowDepthSampleCamera, Engine::Component, "Orlith.ShadowDepthSampleCamera",
    Lua::Fn<"SetSize", &SetSize>,
    Lua::Fn<"SetShadowMixEnable", &ShadowDepthSampleCamera::SetShadowMixEnable>,
    Lua::Fn<"AddCullingMask", &ShadowDepthSampleCamera::AddCullingMask>,
    Lua::Fn<"RemoveCullingMask", &ShadowDepthSampleCamera::RemoveCullingMask>,
    Lua::Var<"ShadowStrength", &ShadowDepthSampleCamera::ShadowStrength,
             &ShadowDepthSampleCamera::SetShadowStrength>>)
// clang-format on
