/*
 * Keeps a subtree of renderers registered with one rectangular mask and turns changes of that mask
 * into material and property-block state. Enabling, reparenting and canvas changes lead to
 * UpdateClipParent, which finds the mask again, moves the registration and passes the outcome to
 * UpdateMaterialsCull. The first switch-on fills both mats and materialBlocks; until then
 * ApplyClipRect has no block to write to.
 */
#include "ui/render/ClippableRenderer.h"

#include <algorithm>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/skeletal2d/SkeletalSpriteMesh.h"
#include "framework/core/ComponentExtensions.h"

namespace Game {

// Only a hit is cached, so a failed search up the parents runs again on the next call.
Engine::Canvas* ClippableRenderer::canvas() {
  if (Engine::Canvas* c = m_Canvas.Get()) return c;
  for (const Engine::Transform* t = transform(); t; t = t->Parent())
    for (Engine::Canvas* c : t->gameObject()->GetComponents<Engine::Canvas>())
      if (c->IsActiveAndEnabled()) {
        m_Canvas = c;
        return c;
      }
  return nullptr;
}

void ClippableRenderer::UpdateClipParent() { UpdateClipParent(IsActive()); }

// With active false no mask is looked for, so the old registration is dropped and the keyword goes
// off; OnDisable relies on this.
void ClippableRenderer::UpdateClipParent(bool active) {
  Engine::RectMask2D* found = active ? Engine::RectMask2D::FindFor(this) : nullptr;
  Engine::RectMask2D* old = m_ParentMask.Get();
  // The old mask is left before the new one is joined, so the object is registered with one mask
  // at most.
  if (found != old) {
    if (old) old->RemoveClippable(this);
    m_ParentMask = found;
    if (found) found->AddClippable(this);
  } else if (old && !old->IsActive()) {
    // The search gave the same mask again, but it is inactive: leave it, so that a later call can
    // join it afresh.
    old->RemoveClippable(this);
    m_ParentMask.Reset();
  }
  // Read back from the handle, because the branch above may have cleared it.
  Engine::RectMask2D* mask = m_ParentMask.Get();
  UpdateMaterialsCull(mask && mask->IsActive());
}

void ClippableRenderer::CollectMaterials(std::vector<std::shared_ptr<Engine::Material>>& out) {
  for (Engine::Renderer* r : gameObject()->GetComponentsInChildren<Engine::Renderer>(true)) {
    // The game runs: the renderer's own copies, so the keyword stays with this subtree.
    for (const auto& m : r->materials())
      if (m) out.push_back(m);
    if (auto* block = Orlith::GameObjectExtensions::GetOrAddComponent<Orlith::RendererMaterialPropertyBlock>(
            r->gameObject())) {
      // Renderers on the same object share one block component; listing it once avoids writing the
      // rectangle to it repeatedly.
      const bool known = std::any_of(materialBlocks.begin(), materialBlocks.end(),
                                     [block](const auto& b) { return b.Get() == block; });
      if (!known) materialBlocks.emplace_back(block);
    }
  }
}

void ClippableRenderer::SwitchKeyword(bool on) {
  for (const auto& m : mats) {
    if (on)
      m->EnableKeyword(Engine::RectMask2D::kClipRectKeyword);
    else
      m->DisableKeyword(Engine::RectMask2D::kClipRectKeyword);
  }
}

void ClippableRenderer::UpdateMaterialsCull(bool cull) {
  // Only a change of state goes further, so the frequent callbacks do not touch the materials each
  // time.
  if (cull == cullEnabled) return;
  cullEnabled = cull;
  if (cull) {
    if (!collected_) {
      collected_ = true;
      std::vector<std::shared_ptr<Engine::Material>> found;
      CollectMaterials(found);
      // A material reported by several renderers or meshes is kept once, in the order found.
      for (auto& m : found)
        if (std::find(mats.begin(), mats.end(), m) == mats.end()) mats.push_back(std::move(m));
    }
    SwitchKeyword(true);
  } else if (collected_) {
    SwitchKeyword(false);
  }
}

std::vector<Engine::Material*> ClippableRenderer::Materials() const {
  std::vector<Engine::Material*> out;
  for (const auto& m : mats) out.push_back(m.get());
  return out;
}

void ClippableRenderer::ApplyClipRect(const Engine::Rect& clipRect, bool) {
  Engine::Canvas* c = canvas();
  Engine::Canvas* root = c ? c->RootCanvas() : nullptr;
  if (!root || root->GetRenderMode() == Engine::RenderMode::ScreenSpaceOverlay) return;
  Engine::Camera* cam = root->WorldCamera();
  if (!cam) return;
  const Engine::Transform* rt = root->transform();
  // Takes a point in the root canvas's local space and stretches the viewport's 0 to 1 range to -1
  // to 1: 0.25 becomes -0.5, 0.5 becomes 0.
  auto ndc = [&](float x, float y) {
    const Engine::Vector3 v = cam->WorldToViewportPoint(rt->TransformPoint({x, y, 0}));
    return glm::vec2(2 * v.x - 1, 2 * v.y - 1);
  };
  const glm::vec2 lo = ndc(clipRect.xMin(), clipRect.yMin());
  const glm::vec2 hi = ndc(clipRect.xMax(), clipRect.yMax());
  // The validity flag plays no part: the shader reads whatever rectangle is there.
  const glm::vec4 v(lo.x, lo.y, hi.x, hi.y);
  foreachBlocks([&](Orlith::RendererMaterialPropertyBlock* b) { b->SetVector("_ClipRect", v, -1); });
}

void ClippableRenderer::OnDisable() { UpdateClipParent(false); }

// Only the registration is undone here; the keyword is left as it is.
void ClippableRenderer::OnDestroy() {
  if (Engine::RectMask2D* m = m_ParentMask.Get()) m->RemoveClippable(this);
  m_ParentMask.Reset();
}

// The base call must stay: it also fills materialBlocks, without which these objects would get no
// rectangle.
void ClippableSkeletal2DRenderer::CollectMaterials(std::vector<std::shared_ptr<Engine::Material>>& out) {
  ClippableRenderer::CollectMaterials(out);
  for (Engine::SkeletalSpriteMesh* mesh :
       gameObject()->GetComponentsInChildren<Engine::SkeletalSpriteMesh>(true))
    for (const auto& m : mesh->sharedMaterials())
      if (m) out.push_back(m);
}

void ClippableRenderer::RegisterComponentType() {
  // cullEnabled is run-time state (it follows the mask), so content does not set it.
  Engine::ComponentRegistry::Register<ClippableRenderer>("Game.ClippableRenderer");
}
void ClippableSkeletal2DRenderer::RegisterComponentType() {
  Engine::ComponentRegistry::Register<ClippableSkeletal2DRenderer>("Game.ClippableSkeletal2DRenderer");
}

}  // namespace Game
