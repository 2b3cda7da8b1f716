/*
 * Connects the lazy asset fields to the asset manager by storing a loader in the global
 * SerializeStringToAssetFunc. Each call of that loader requests the key's asset, logs a failed
 * load, and then passes on the result.
 */
#include "framework/pools/AssetFieldLoader.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "framework/assets/ResManager.h"
#include "framework/pools/UnreferenceAssetsField.h"

namespace Orlith {

void InstallBundleAssetFieldLoader() {
  UnreferenceAssetFieldFuncs::SerializeStringToAssetFunc = [](const std::string& key,
                                                              UnreferenceAssetFieldFuncs::Completion done) {
    // Any asset kind: the field keeps what is of its own type.
    Game::ResManager::LoadObject(
        key, typeid(Engine::Object),
        [key, done = std::move(done)](Engine::Object* asset, const std::string& error) {
          if (!asset)
            Engine::Debug::LogError("UnreferenceAssetsField: cannot load '" + key + "'" +
                                    (error.empty() ? std::string() : ": " + error));
          // Called on failure too, with null, so the requester gets its answer either way.
          done(asset);
        });
  };
}

}  // namespace Orlith
