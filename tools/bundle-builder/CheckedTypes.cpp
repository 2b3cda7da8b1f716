/*
 * Puts the component types to be checked into the registry by calling the static registration
 * function of each engine, render and game class in turn. It keeps no state and returns nothing,
 * so a caller learns nothing here about how a registration went.
 */
#include "tools/bundle-builder/CheckedTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "render/effects/DayAndNight.h"
#include "render/kit/AdditionLight.h"
#include "render/kit/Quality.h"
#include "shell/scene/Level.h"
#include "shell/scene/LightMapRestore.h"
#include "shell/scene/SceneManager.h"
#include "shell/world/TargetArrow.h"
#include "shell/world/TerrainCollider.h"
#include "shell/world/TransformByTarget.h"

namespace BundleBuilder {

// A type added to this list needs its header included above and a static registration function of
// its own.
void RegisterCheckedComponentTypes() {
  Engine::Camera::RegisterComponentType();
  Engine::Light::RegisterComponentType();
  Engine::Renderer::RegisterComponentType();
  Orlith::AdditionLight::RegisterComponentType();
  Orlith::Quality::RegisterComponentType();
  Orlith::QualityRenderer::RegisterComponentType();
  Game::DayAndNight::RegisterComponentTypes();
  Game::LightMapRestore::RegisterComponentType();
  Game::LevelStrategy::RegisterComponentType();
  Game::SceneManager::RegisterComponentType();
  Game::TargetArrow::RegisterComponentType();
  Game::TerrainCollider::RegisterComponentType();
  Game::TransformByTarget::RegisterComponentType();
}

}  // namespace BundleBuilder
