/*
 * Supplies the default asset loader and clock of the pools. The current loader and clock each live
 * in a function-local static returned by reference, so assigning through that reference changes
 * them for later callers.
 */
#include "framework/pools/FrameworkPoolLoader.h"

#include "engine/core/Time.h"
#include "framework/assets/AssetManager.h"
#include "framework/logging/LogSystem.h"

namespace Velmora {

PoolLoader DefaultPoolLoader() {
  return [](const AssetID& id, std::type_index type, PoolLoadDone done) {
    AssetManager::LoadObject(id, type, std::move(done));
  };
}

PoolLoader& FrameworkPoolLoader() {
  static PoolLoader loader = DefaultPoolLoader();
  return loader;
}

PoolClock DefaultPoolClock() {
  return [] { return Engine::Time::RealtimeSinceStartup(); };
}

PoolClock& FrameworkPoolClock() {
  static PoolClock clock = DefaultPoolClock();
  return clock;
}

std::string NoObjectError(const AssetID& id, std::string_view typeName) {
  // Bundle "ui", asset "Icon" and type "Sprite" give "Load asset ui:Icon returned no Sprite."
  return Format("Load asset {0}:{1} returned no {2}.", id.BundleName(), id.AssetName(), typeName);
}

}  // namespace Velmora
