/*
 * Makes NetworkManager known to the component registry under the name "Game.NetworkManager".
 */
#include "shell/net/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "shell/net/NetworkManager.h"

namespace Game {

void RegisterNetComponentTypes() {
  Engine::ComponentRegistry::Register<NetworkManager>("Game.NetworkManager");
}

}  // namespace Game
