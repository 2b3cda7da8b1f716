/*
 * Makes the buff manager known to the component registry as "Game.BuffManager".
 */
#include "battle/buff/ComponentTypes.h"

#include "battle/buff/BuffManager.h"
#include "engine/core/ComponentRegistry.h"

namespace Game {

void RegisterBuffComponentTypes() { Engine::ComponentRegistry::Register<BuffManager>("Game.BuffManager"); }

}  // namespace Game
