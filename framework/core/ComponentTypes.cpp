/*
 * Enters the framework's components in the engine's registry under namespace-qualified names, so a
 * lookup by name has to include the prefix.
 */
#include "framework/core/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "framework/core/EditorMarkers.h"
#include "framework/core/RehydrateAnimator.h"
#include "framework/core/RoundRotation.h"

namespace Velmora {

void RegisterCoreComponentTypes() {
  // The chained calls tie each field name to a member of RoundRotation; the registrations after it
  // list no fields.
  Engine::ComponentRegistry::Register<Game::RoundRotation>("Game.RoundRotation")
      .Field("during", &Game::RoundRotation::during)
      .Field("axis", &Game::RoundRotation::axis)
      .Field("invert", &Game::RoundRotation::invert);
  Engine::ComponentRegistry::Register<Game::RehydrateAnimator>("Game.RehydrateAnimator");
  Engine::ComponentRegistry::Register<ImagePreview>("Velmora.ImagePreview");
  Engine::ComponentRegistry::Register<NestedPrefab>("Velmora.NestedPrefab");
}

}  // namespace Velmora
