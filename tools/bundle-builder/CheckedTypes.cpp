#include "tools/bundle-builder/CheckedTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "render/effects/DayAndNight.h"
#include "shell/scene/LightMapRestore.h"
#include "shell/world/TransformByTarget.h"

namespace BundleBuilder {

void RegisterCheckedComponentTypes() {
  Engine::Camera::RegisterComponentType();
  Engine::Light::RegisterComponentType();
  Engine::Renderer::RegisterComponentType();
  Game::DayAndNight::RegisterComponentTypes();
  Game::LightMapRestore::RegisterComponentType();
  Game::TransformByTarget::RegisterComponentType();
}

}  // namespace BundleBuilder
