#pragma once
// The process-wide list of renderer wrappers with custom culling boxes, which the
// culling camera (CustomCulling.h) hides and shows around its camera's render.

#include <cstddef>
#include <list>
#include <vector>

#include "engine/render/Geometry.h"
#include "framework/core/Singleton.h"
#include "render/effects/VelmoraRenderer.h"

namespace Velmora {

// The wrappers with custom culling boxes. A cull hides every registered wrapper none
// of whose boxes meets the frustum, disabling its engine renderer; the restore after the
// render shows again only the renderers the cull itself disabled (one that other code
// had hidden stays hidden). A wrapper that unregisters while culled is shown again and
// leaves the culled list. A world reset (which frees the wrappers without their
// destroy hooks) empties both lists.
//
// The cull walks a flat copy of the registered wrappers' boxes, in registration
// order, made again by the first cull after a wrapper registers, leaves or changes
// its boxes (the wrapper reports that with BoundsChanged). Main thread only.
class CullingManager : public Singleton<CullingManager> {
 public:
  RendererNode RegisterRenderer(VelmoraRenderer* renderer) {
    flatStale_ = true;
    return renderers_.insert(renderers_.end(), renderer);
  }
  void UnregisterRenderer(RendererNode node);
  // A registered wrapper's boxes were replaced.
  void BoundsChanged() { flatStale_ = true; }
  void CullingRenderers(const Engine::Plane* planes);
  void RestoreRenderers();

  std::size_t RegisteredCount() const { return renderers_.size(); }
  std::size_t CulledCount() const { return culled_.size(); }

 private:
  friend class Singleton<CullingManager>;
  CullingManager();
  void RebuildFlat();
  // One pass over the flat copy; false when it went stale on the way (a renderer's
  // switch made some wrapper register or leave).
  bool CullFlat(const Engine::Plane* planes);

  // A wrapper with at least one box; its boxes end at `boxesEnd` in flatBoxes_.
  struct FlatEntry {
    VelmoraRenderer* wrapper;
    std::size_t boxesEnd;
  };
  std::list<VelmoraRenderer*> renderers_;
  std::vector<VelmoraRenderer*> culled_;
  std::vector<FlatEntry> flatEntries_;
  std::vector<Engine::Bounds> flatBoxes_;
  bool flatStale_ = true;
};

}  // namespace Velmora
