/*
 * Hides renderers whose custom boxes all miss a frustum and later shows those same renderers
 * again. Registration changes only mark the flat copy stale; the next cull rebuilds it, tests it
 * and notes in culled_ what it disabled, which the restore then works through.
 */
#include "render/effects/CullingManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace Velmora {

CullingManager::CullingManager() {
  culled_.reserve(64);
  Engine::World::AddResetHook([this] {
    // The wrappers are already freed when this runs, so the lists are dropped without following
    // any pointer in them.
    renderers_.clear();
    culled_.clear();
    flatEntries_.clear();
    flatBoxes_.clear();
    flatStale_ = true;
  });
}

void CullingManager::UnregisterRenderer(RendererNode node) {
  // Read before the erase, which invalidates the node; a node can therefore be handed in only
  // once.
  VelmoraRenderer* wrapper = *node;
  renderers_.erase(node);
  flatStale_ = true;
  auto it = std::find(culled_.begin(), culled_.end(), wrapper);
  if (it == culled_.end()) return;
  // Taken off the list before the renderer is enabled, since that switch can lead other wrappers
  // to register or leave.
  culled_.erase(it);
  if (Engine::Renderer* r = wrapper->EngineRenderer()) r->SetEnabled(true);
}

void CullingManager::RebuildFlat() {
  flatEntries_.clear();
  flatBoxes_.clear();
  for (VelmoraRenderer* wrapper : renderers_) {
    const auto& boxes = wrapper->CustomBounds();
    if (!boxes || boxes->empty()) continue;  // nothing to test: never hidden
    flatBoxes_.insert(flatBoxes_.end(), boxes->begin(), boxes->end());
    // The end is kept as an index because flatBoxes_ may reallocate while it grows. Wrappers with
    // 2, 0 and 3 boxes give two entries, ending at 2 and 5.
    flatEntries_.push_back({wrapper, flatBoxes_.size()});
  }
  flatStale_ = false;
}

bool CullingManager::CullFlat(const Engine::Plane* planes) {
  const Engine::Bounds* box = flatBoxes_.data();
  for (const FlatEntry& entry : flatEntries_) {
    const Engine::Bounds* end = flatBoxes_.data() + entry.boxesEnd;
    bool visible = false;
    for (; box != end; ++box) {
      if (Engine::GeometryUtility::TestPlanesAABB(planes, 6, *box)) {
        visible = true;
        break;
      }
    }
    // A visible wrapper leaves the inner loop early; this skips its remaining boxes so that the
    // next entry starts at its own first box.
    box = end;
    if (visible) continue;
    Engine::Renderer* r = entry.wrapper->EngineRenderer();
    // Only what this cull hides is shown again by the restore.
    if (!r || !r->Enabled()) continue;
    r->SetEnabled(false);
    culled_.push_back(entry.wrapper);
    // Stops before the next entry, which may name a wrapper that has just left. The renderer
    // hidden above is already in culled_, so the restore still finds it.
    if (flatStale_) return false;
  }
  return true;
}

void CullingManager::CullingRenderers(const Engine::Plane* planes) {
  if (!culled_.empty())
    Engine::Debug::LogAssertion("CullingManager: a cull started before the previous one was restored");
  // Walking again after the list changed is safe: what this cull hid is disabled by
  // now and skipped, the rest is tested as before.
  do {
    if (flatStale_) RebuildFlat();
  } while (!CullFlat(planes));
}

void CullingManager::RestoreRenderers() {
  for (VelmoraRenderer* wrapper : culled_)
    if (Engine::Renderer* r = wrapper->EngineRenderer()) r->SetEnabled(true);
  culled_.clear();
}

}  // namespace Velmora
