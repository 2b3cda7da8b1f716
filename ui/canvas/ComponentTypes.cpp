/*
 * Registers the canvas component types: the overrider through its own function, UIManager directly
 * under an explicit name.
 */
#include "ui/canvas/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/canvas/UIManager.h"
#include "ui/canvas/UIOrderCanvas.h"

namespace Game {

void RegisterCanvasComponentTypes() {
  UIOrderCanvasOverrider::RegisterComponentTypes();
  Engine::ComponentRegistry::Register<UIManager>("Game.UIManager");
}

}  // namespace Game
