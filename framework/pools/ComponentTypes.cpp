#include "framework/pools/ComponentTypes.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/pools/FrameworkGameObjectPool.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/PrefabPool.h"
#include "framework/pools/TimeEvent.h"

namespace Velmora {

void RegisterPoolComponentTypes() {
  PoolStrategy::RegisterComponentType();
  Game::PoolStrategyComponent::RegisterComponentType();
  Game::TimeEvent::RegisterComponentType();
  Engine::ComponentRegistry::Register<GameObjectPool>("Velmora.GameObjectPool");
  Engine::ComponentRegistry::Register<Game::GameObjectPool>("Game.GameObjectPool");
  Engine::ComponentRegistry::Register<Game::ResidentObjectManager>("Game.ResidentObjectManager");
}

}  // namespace Velmora
