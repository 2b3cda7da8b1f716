// The minimap camera: conversions between world points and map pixels.
#include "binding/glue/Glue.h"
#include "shell/camera/MinimapCamera.h"

using Game::MinimapCamera;

// clang-format off
VELMORA_LUA_WRAPPER(Game_MinimapCameraWrap,
  Lua::Class<MinimapCamera, Engine::Component, "Game.MinimapCamera",
    Lua::Fn<"TransformWorldToUV", &MinimapCamera::TransformWorldToUV>,
    Lua::Fn<"TransformUVToWorld", &MinimapCamera::TransformUVToWorld>,
    Lua::Fn<"TransformWorldDirToUV", &MinimapCamera::TransformWorldDirToUV>,
    Lua::Var<"Instance", &MinimapCamera::Instance>,
    Lua::Var<"MapTexture", &MinimapCamera::MapTexture, &MinimapCamera::SetMapTexture>,
    Lua::Var<"Opacity", &MinimapCamera::Opacity, &MinimapCamera::SetOpacity>,
    Lua::Var<"Size", &MinimapCamera::Size, &MinimapCamera::SetSize>,
    Lua::Var<"MapCameraTran", &MinimapCamera::MapCameraTran, &MinimapCamera::SetMapCameraTran>,
    Lua::Var<"MapCamera", &MinimapCamera::MapCamera, &MinimapCamera::SetMapCamera>>)
// clang-format on
