#pragma once
// What the framework's template, data-asset and sprite pools share: the seam to the
// asset system, the clock of their sweeps, and the fixed error of a load that gives
// no object of the asked type and no error either.
//
// Tests put a fake loader in place (answering loads when they choose) and a clock they
// step; they restore DefaultPoolLoader() and DefaultPoolClock() afterwards. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Object.h"
#include "framework/assets/AssetID.h"

namespace Velmora {

using PoolLoadDone = std::function<void(Engine::Object* obj, const std::string& error)>;
// Loads the asset and answers once, with the object or an error text.
using PoolLoader = std::function<void(const AssetID& id, std::type_index type, PoolLoadDone done)>;
// Seconds of real time since start-up.
using PoolClock = std::function<double()>;

PoolLoader DefaultPoolLoader();  // AssetManager::LoadObject
PoolLoader& FrameworkPoolLoader();
PoolClock DefaultPoolClock();  // the engine's real time since start-up
PoolClock& FrameworkPoolClock();
inline double PoolNow() { return FrameworkPoolClock()(); }

// "Load asset {0}:{1} returned no {2}." (bundle, asset, type name).
std::string NoObjectError(const AssetID& id, std::string_view typeName);

}  // namespace Velmora
