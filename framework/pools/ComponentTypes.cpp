/*
 * Registers the component types used by the pools with the engine, some through their own
 * registration functions and some by name here.
 */
#include "framework/pools/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/pools/FrameworkGameObjectPool.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/PrefabPool.h"

namespace Velmora {

void RegisterPoolComponentTypes() {
  PoolStrategy::RegisterComponentType();
  Game::PoolStrategyComponent::RegisterComponentType();
  // Inside this namespace the plain name means Velmora::GameObjectPool; the Game class of the same
  // name is registered separately below.
  Engine::ComponentRegistry::Register<GameObjectPool>("Velmora.GameObjectPool");
  Game::GameObjectPool::RegisterComponentType();
  Engine::ComponentRegistry::Register<Game::ResidentObjectManager>("Game.ResidentObjectManager");
}

}  // namespace Velmora
