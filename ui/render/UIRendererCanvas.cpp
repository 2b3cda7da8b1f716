/*
 * Keeps renderers below a UI object in step with the canvases and canvas groups around them. Awake
 * collects the renderers once, and three separate paths then work on those lists: SetOrder for
 * sorting, RefreshCanvasAndSiblingIndexs for visibility and flushAlpha for fading. Each compares
 * with the value it last applied and returns early when nothing changed. Visibility and fading
 * meet in the listed animations, which need both isShow and a showedAlpha of 1. The skeletal
 * variant sends the sorting of its meshes through the mesh component and reuses the rest.
 */
#include "ui/render/UIRendererCanvas.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "render/kit/ShaderPropertyIds.h"

namespace Game {

namespace {

int TintColorId() {
  static const int id = Orlith::ShaderPropertyIds::Get("_TintColor");
  return id;
}
int MainColorId() {
  static const int id = Orlith::ShaderPropertyIds::Get("_Color");
  return id;
}

}  // namespace

// Null means the material was not there when the fade began or has no colour to fade. The pointer
// leads into capturedColors and holds until that vector changes.
const Engine::Color* UIRendererCanvas::MaterialBlock::Captured(int materialId) const {
  for (const auto& [id, color] : capturedColors)
    if (id == materialId) return &color;
  return nullptr;
}

Engine::MaterialPropertyBlock& UIRendererCanvas::ScratchBlock() {
  // One scratch block serves every instance: it only carries a renderer's block while
  // one fade begins.
  static Engine::MaterialPropertyBlock block;
  return block;
}

int UIRendererCanvas::GetColorPropId(const Engine::Material* material) {
  if (!material) return 0;
  if (material->HasProperty(TintColorId())) return TintColorId();
  if (material->HasProperty(MainColorId())) return MainColorId();
  return 0;
}

float UIRendererCanvas::getCanvasGroupsAlpha() const {
  return Engine::CanvasGroup::CombinedAlpha(transform());
}

void UIRendererCanvas::Awake() { Collect(); }

void UIRendererCanvas::Collect() {
  // A second run would record orders that SetOrder has already raised, and would list each
  // renderer twice.
  if (collected_) return;
  collected_ = true;
  for (Engine::Renderer* r : gameObject()->GetComponentsInChildren<Engine::Renderer>(true)) {
    renderers.emplace_back(r);
    RecordOrder(r);
    Engine::GameObject* owner = r->gameObject();
    auto* block = owner->GetComponent<Orlith::RendererMaterialPropertyBlock>();
    if (!block) block = owner->AddComponent<Orlith::RendererMaterialPropertyBlock>();
    bool known = false;
    // Renderers on the same object find the same block component; listing it twice would make
    // flushAlpha do its work twice.
    for (const MaterialBlock& b : materialBlocks) known = known || b.block.Get() == block;
    if (!known) materialBlocks.push_back({Engine::Ref<Orlith::RendererMaterialPropertyBlock>(block), {}});
  }
}

void UIRendererCanvas::RecordOrder(Engine::Renderer* renderer) {
  // Taken before any SetOrder call, so the number is the renderer's own and later orders can be
  // added to it afresh.
  originalSortingOrder.emplace_back(Engine::Ref<Engine::Renderer>(renderer), renderer->SortingOrder());
}

Engine::Canvas* UIRendererCanvas::RefreshCanvasAndSiblingIndexs() {
  Engine::Canvas* result = UIOrderCanvas::RefreshCanvasAndSiblingIndexs();
  const Engine::Canvas* sorting = SortingCanvas();
  const Engine::Canvas* closest = ClosestParentCanvas();
  // Without both canvases there is nothing to judge visibility by, so the last state stays.
  if (!sorting || !closest) return result;
  const bool shown = sorting->IsActiveAndEnabled() && closest->IsActiveAndEnabled();
  if (shown == isShow) return result;
  isShow = shown;
  for (const auto& r : renderers)
    if (Engine::Renderer* renderer = r.Get()) renderer->SetEnabled(shown);
  // Becoming visible in the middle of a fade enables the renderers but leaves the animations off;
  // flushAlpha turns them on once the alpha reaches 1.
  if (!shown)
    SwitchAnimations(false);
  else if (showedAlpha >= 1)
    SwitchAnimations(true);
  return result;
}

void UIRendererCanvas::SetOrder(int order) {
  const Engine::Canvas* sorting = SortingCanvas();
  // For an order of 5 on a sorting canvas at 100, n is 105 and a renderer whose own order is 2
  // gets 107. Moving to order 6 gives 108, because the sum starts from the recorded order and not
  // from the current one. An initial n of 0 returns early, as the renderers already stand at their
  // own orders.
  const int n = order + (sorting ? sorting->SortingOrder() : 0);
  if (n == sortingOrder) return;
  sortingOrder = n;
  for (const auto& [r, own] : originalSortingOrder)
    if (Engine::Renderer* renderer = r.Get()) renderer->SetSortingOrder(own + n);
}

void UIRendererCanvas::OnEnable() {
  UIOrderCanvas::OnEnable();
  // The alpha above may differ from the one last applied, so it is computed again.
  flushAlpha();
}

void UIRendererCanvas::OnTransformParentChanged() {
  UIOrderCanvas::OnTransformParentChanged();
  // New parents can bring other canvas groups.
  flushAlpha();
}

void UIRendererCanvas::OnCanvasGroupChanged() { flushAlpha(); }

void UIRendererCanvas::SwitchAnimations(bool on) {
  for (const auto& a : alphaAnims)
    if (Engine::Animation* anim = a.Get(); anim && anim->Enabled() != on) anim->SetEnabled(on);
}

// Colours are always scaled from the captured base. With a base alpha of 0.8, a combined alpha of
// 0.5 gives 0.4 and a following 0.25 gives 0.2, not 0.1. showedAlpha starts at 1, so a component
// created at full alpha touches nothing.
void UIRendererCanvas::flushAlpha() {
  const float a = getCanvasGroupsAlpha();
  if (a == showedAlpha) return;
  const bool wasFading = isAlphaChanging;
  showedAlpha = a;

  if (a >= 1) {
    // Lets the next fade capture afresh, so colours changed while at full alpha are taken up.
    isAlphaChanging = false;
    for (const MaterialBlock& b : materialBlocks) {
      Orlith::RendererMaterialPropertyBlock* block = b.block.Get();
      Engine::Renderer* renderer = block ? block->RendererCache() : nullptr;
      if (!renderer) continue;
      const auto& mats = renderer->sharedMaterials();
      for (std::size_t i = 0; i < mats.size(); ++i)
        if (mats[i]) block->RemoveColor(GetColorPropId(mats[i].get()), static_cast<int>(i));
    }
    // Animations belong to a shown subtree: a hidden one gets them back when it shows.
    if (isShow) SwitchAnimations(true);
    return;
  }

  // Only the step from full alpha captures. By the next step the renderers already carry faded
  // colours, which must not become the base.
  if (!wasFading) {
    isAlphaChanging = true;
    Engine::MaterialPropertyBlock& scratch = ScratchBlock();
    for (MaterialBlock& b : materialBlocks) {
      b.capturedColors.clear();
      Orlith::RendererMaterialPropertyBlock* block = b.block.Get();
      Engine::Renderer* renderer = block ? block->RendererCache() : nullptr;
      if (!renderer) continue;
      scratch.Clear();
      // A colour set through the renderer's block hides the material's own, so it is read first. A
      // block colour of all zeros counts as not held, and the material's colour is taken.
      renderer->GetPropertyBlock(scratch);
      for (const auto& m : renderer->sharedMaterials()) {
        // A material used in several slots is captured once; the lookup goes by instance id, not
        // by slot.
        if (!m || b.Captured(m->GetInstanceID())) continue;
        const int id = GetColorPropId(m.get());
        if (id == 0) continue;
        Engine::Color base = scratch.GetColor(id);
        if (base == PropertyColorNone) base = m->GetColor(id);
        b.capturedColors.emplace_back(m->GetInstanceID(), base);
      }
    }
  }

  for (const MaterialBlock& b : materialBlocks) {
    Orlith::RendererMaterialPropertyBlock* block = b.block.Get();
    Engine::Renderer* renderer = block ? block->RendererCache() : nullptr;
    if (!renderer) continue;
    const auto& mats = renderer->sharedMaterials();
    for (std::size_t i = 0; i < mats.size(); ++i) {
      if (!mats[i]) continue;
      // A material assigned after the fade began has no captured base and is passed over.
      const Engine::Color* base = b.Captured(mats[i]->GetInstanceID());
      const int id = GetColorPropId(mats[i].get());
      if (!base || id == 0) continue;
      Engine::Color faded = *base;
      // Only the alpha is scaled; red, green and blue stay as captured.
      faded.a *= showedAlpha;
      block->SetColor(id, faded, static_cast<int>(i));
    }
  }
  // Also reached when the alpha moves from one value below 1 to another; animations already off
  // are left alone.
  SwitchAnimations(false);
}

// ---------------------------------------------------------------------------------

void UISkeletal2DRendererCanvas::Collect() {
  // Called for its effect on the mesh, not for its result. It has to run before the base collects,
  // since that search happens once and would miss a renderer created later.
  for (Engine::SkeletalSpriteMesh* mesh :
       gameObject()->GetComponentsInChildren<Engine::SkeletalSpriteMesh>(true))
    mesh->CachedRenderer();
  UIRendererCanvas::Collect();
}

void UISkeletal2DRendererCanvas::RecordOrder(Engine::Renderer* renderer) {
  // Keeping these renderers out of the base list stops the base SetOrder from writing to them.
  // They are still in renderers, so switching and fading reach them.
  if (auto* mesh = renderer->GetComponent<Engine::SkeletalSpriteMesh>())
    originalSortingOrderSpriteRender.emplace_back(Engine::Ref<Engine::SkeletalSpriteMesh>(mesh),
                                                  mesh->SortingOrder());
  else
    UIRendererCanvas::RecordOrder(renderer);
}

void UISkeletal2DRendererCanvas::SetOrder(int order) {
  // The base returns nothing to tell whether the order changed, so the stored value is compared
  // before and after.
  const int before = sortingOrder;
  UIRendererCanvas::SetOrder(order);
  if (sortingOrder == before) return;
  // sortingOrder already includes the sorting canvas's order: own 1, order 5 and canvas 100 give
  // 106.
  for (const auto& [m, own] : originalSortingOrderSpriteRender)
    if (Engine::SkeletalSpriteMesh* mesh = m.Get()) mesh->SetSortingOrder(own + sortingOrder);
}

// ---------------------------------------------------------------------------------

void UIRendererCanvas::RegisterComponentTypes() {
  Engine::ComponentRegistry::Register<UIRendererCanvas>("Game.UIRendererCanvas")
      .Field("below", &UIOrderCanvas::below)
      .Field("alphaAnims", &UIRendererCanvas::alphaAnims);
  Engine::ComponentRegistry::Register<UISkeletal2DRendererCanvas>("Game.UISkeletal2DRendererCanvas")
      .Field("below", &UIOrderCanvas::below)
      .Field("alphaAnims", &UIRendererCanvas::alphaAnims);
}

}  // namespace Game
