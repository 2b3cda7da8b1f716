#pragma once
// The loader behind the lazy asset fields (Orlith::UnreferenceAssetsField) that the
// client installs at start-up: a field's key is an asset path under the game's naming
// rule (Game::ResManager::PathToAssetID: the bundle is the path in lower case, the asset
// its file name without the extension, so "Lightmap/Town_lm0.tex" is the asset
// "Town_lm0" of the bundle "lightmap/town_lm0.tex"), loaded through the asset manager.
// A load that finds nothing logs the key with the reason and answers none. Main thread
// only.

namespace Orlith {

void InstallBundleAssetFieldLoader();

}  // namespace Orlith
