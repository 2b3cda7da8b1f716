#include "ui/canvas/UIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Shader.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "shell/scene/SceneManager.h"
#include "ui/canvas/UIOrderCanvas.h"

namespace Game {

UIManager::~UIManager() {
  // The components are not touched here: when the whole world is torn down they may
  // already be gone. OnDestroy has let go of them in every other case.
  for (auto& [id, sc] : orderedCanvas_) ListPool<UIOrderCanvas*>::Release(sc.list);
  if (hooked_ && IsAlive()) Engine::World::BeforeRender().Remove(this, &UIManager::RunOrderingPass);
}

void UIManager::Awake() {
  canvas_ = GetComponent<Engine::Canvas>();
  // Only the registered instance orders; a duplicate stays inert.
  if (Singleton() == this && !hooked_) {
    Engine::World::BeforeRender().Add(this, &UIManager::RunOrderingPass);
    hooked_ = true;
    // Ordering components enabled before the manager existed had no one to mark with;
    // they are taken in now, so the order in which a scene's objects wake up does not
    // matter.
    Engine::World::ForEachGameObject([this](Engine::GameObject* go) {
      if (!go->ActiveInHierarchy()) return;
      for (UIOrderCanvas* c : go->GetComponents<UIOrderCanvas>())
        if (c->IsActiveAndEnabled()) SetOrderedCanvasDirty(c);
    });
  }
}

void UIManager::OnDestroy() {
  if (hooked_) Engine::World::BeforeRender().Remove(this, &UIManager::RunOrderingPass);
  hooked_ = false;
  // Components that outlive the manager forget it, so a later manager starts clean.
  for (auto& [id, sc] : orderedCanvas_) {
    for (UIOrderCanvas* c : *sc.list) c->registeredCanvasId_ = 0;
    ListPool<UIOrderCanvas*>::Release(sc.list);
  }
  orderedCanvas_.clear();
  registered_ = 0;
  for (auto* queue : {&dirtyorderedCanvas_, &inPass_}) {
    for (UIOrderCanvas* c : *queue)
      if (c) c->markSlot_ = -1;
    queue->clear();
  }
  marked_ = 0;
  dirtyCanvas_.clear();
  ComponentSingleton<UIManager>::OnDestroy();
}

void UIManager::SetOrderedCanvasDirty(UIOrderCanvas* c) {
  if (!c || c->markSlot_ >= 0) return;
  c->markSlot_ = static_cast<int>(dirtyorderedCanvas_.size());
  c->markInPass_ = false;
  dirtyorderedCanvas_.push_back(c);
  ++marked_;
}

void UIManager::RemoveOrderedCanvas(UIOrderCanvas* c) {
  if (!c) return;
  // Only the component's own bookkeeping and its address are used: this runs from the
  // component's destructor.
  if (c->markSlot_ >= 0) {
    const auto slot = static_cast<size_t>(c->markSlot_);
    if (c->markInPass_) {
      if (slot < inPass_.size() && inPass_[slot] == c) inPass_[slot] = nullptr;
    } else if (slot < dirtyorderedCanvas_.size() && dirtyorderedCanvas_[slot] == c) {
      dirtyorderedCanvas_[slot] = nullptr;
      --marked_;
    }
    c->markSlot_ = -1;
    c->markInPass_ = false;
  }
  Unregister(c);
}

void UIManager::Unregister(UIOrderCanvas* c) {
  const int canvasId = c->registeredCanvasId_;
  if (canvasId == 0) return;
  c->registeredCanvasId_ = 0;
  --registered_;
  auto sc = orderedCanvas_.find(canvasId);
  if (sc == orderedCanvas_.end()) return;
  OrderList& list = *sc->second.list;
  if (auto pos = std::find(list.begin(), list.end(), c); pos != list.end()) list.erase(pos);
  if (list.empty()) {
    ListPool<UIOrderCanvas*>::Release(sc->second.list);
    orderedCanvas_.erase(sc);
    dirtyCanvas_.erase(canvasId);
  }
}

Engine::Canvas* UIManager::RegisteredCanvas(const UIOrderCanvas* c) const {
  if (!c || c->registeredCanvasId_ == 0) return nullptr;
  auto sc = orderedCanvas_.find(c->registeredCanvasId_);
  return sc == orderedCanvas_.end() ? nullptr : sc->second.canvas.Get();
}

const UIManager::OrderList* UIManager::ListOf(const Engine::Canvas* canvas) const {
  if (!canvas) return nullptr;
  auto sc = orderedCanvas_.find(canvas->GetInstanceID());
  return sc == orderedCanvas_.end() ? nullptr : sc->second.list.get();
}

bool UIManager::IsMarked(const UIOrderCanvas* c) const { return c && c->markSlot_ >= 0; }

void UIManager::RunOrderingPass() {
  if (marked_ == 0) {
    dirtyorderedCanvas_.clear();  // only removed slots were left
    return;
  }
  // Take the marks over; whatever is marked from here on waits for the next frame.
  inPass_.swap(dirtyorderedCanvas_);
  dirtyorderedCanvas_.clear();
  marked_ = 0;
  for (UIOrderCanvas* c : inPass_)
    if (c) c->markInPass_ = true;

  int lastDirtyId = 0;
  for (size_t i = 0; i < inPass_.size(); ++i) {
    UIOrderCanvas* c = inPass_[i];
    if (!c) continue;
    inPass_[i] = nullptr;
    c->markSlot_ = -1;
    c->markInPass_ = false;
    if (c->IsDestroying() || c->gameObject()->IsDestroying()) continue;

    const Engine::Ref<UIOrderCanvas> alive(c);
    const int oldId = c->registeredCanvasId_;
    Engine::Canvas* now = c->RefreshCanvasAndSiblingIndexs();
    // The refresh may have run hooks that disabled or destroyed the component.
    if (!alive || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
    const int newId = now ? now->GetInstanceID() : 0;
    if (oldId != newId) {
      if (oldId != 0) Unregister(c);
      if (now) {
        SortingCanvas& sc = orderedCanvas_[newId];
        if (!sc.list) {
          sc.canvas = now;
          sc.list = ListPool<UIOrderCanvas*>::Get();
        }
        sc.list->push_back(c);
        c->registeredCanvasId_ = newId;
        ++registered_;
      }
    }
    if (newId != 0 && newId != lastDirtyId) {
      dirtyCanvas_.insert(newId);
      lastDirtyId = newId;
    }
  }
  inPass_.clear();

  for (int canvasId : dirtyCanvas_) {
    auto sc = orderedCanvas_.find(canvasId);
    if (sc == orderedCanvas_.end()) continue;
    // Hold the list: a SetOrder that disables a component may hand it back to the pool.
    const ListPool<UIOrderCanvas*>::Handle list = sc->second.list;
    Number(*list);
  }
  dirtyCanvas_.clear();
}

void UIManager::Number(OrderList& list) {
  const auto less = [](const UIOrderCanvas* a, const UIOrderCanvas* b) { return a->CompareTo(*b) < 0; };
  // A list stays sorted from one pass to the next except for the few components that
  // moved, so insertion does it in about one comparison per element; past a budget of
  // shifts (many moved) a full sort takes over.
  const size_t n = list.size();
  size_t budget = 4 * n + 16;
  bool sorted = true;
  for (size_t i = 1; i < n && sorted; ++i) {
    UIOrderCanvas* c = list[i];
    size_t j = i;
    for (; j > 0 && less(c, list[j - 1]); --j) {
      list[j] = list[j - 1];
      if (--budget == 0) break;
    }
    list[j] = c;
    sorted = budget > 0;
  }
  if (!sorted) std::sort(list.begin(), list.end(), less);
  int k = 0;
  while (k < static_cast<int>(list.size()) && list[static_cast<size_t>(k)]->BelowCanvas()) ++k;
  // Index loop with a bounds check each step: SetOrder may remove a component.
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    list[static_cast<size_t>(i)]->SetOrder(i < k ? i - k : i - k + 1);
}

void UIManager::PosSceneToUI(Engine::RectTransform* tran, const Engine::Vector3& position) {
  if (!tran || !tran->IsAlive()) return;
  Engine::Camera* cam = SceneManager::MainCamera();
  if (!cam) return;
  tran->SetPosition(CalculateScreenPosition(position, cam, canvas_.Get(), tran));
}

Engine::Vector3 UIManager::CalculateScreenPosition(const Engine::Vector3& position, Engine::Camera* camera,
                                                   Engine::Canvas* canvas, Engine::RectTransform* transform) {
  Engine::Vector3 result(0);
  if (Engine::IsNull(camera) || Engine::IsNull(canvas) || Engine::IsNull(transform)) return result;
  const Engine::Vector2 screen(camera->WorldToScreenPoint(position));
  Engine::Vector3 world;
  switch (canvas->GetRenderMode()) {
    case Engine::RenderMode::ScreenSpaceCamera:
    case Engine::RenderMode::WorldSpace:
      if (Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(transform, screen,
                                                                           canvas->WorldCamera(), world))
        result = world;
      break;
    case Engine::RenderMode::ScreenSpaceOverlay:
      if (Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(transform, screen, nullptr, world))
        result = world;
      break;
  }
  return result;
}

Engine::Vector2 UIManager::CalculateLocalPointPositon(Engine::Canvas* canvas, Engine::RectTransform* trans) {
  Engine::Vector2 local(0);
  if (Engine::IsNull(trans)) return local;
  Engine::Camera* uiCam = Engine::IsNull(canvas) ? nullptr : canvas->WorldCamera();
  Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
      trans, Engine::Vector2(Engine::Input::MousePosition()), uiCam, local);
  Engine::GameObject* mapGo = Engine::GameObject::FindWithTag("MinimapCamera");
  Engine::Camera* mapCam = mapGo ? mapGo->GetComponent<Engine::Camera>() : nullptr;
  const Engine::Vector2 size = trans->SizeDelta();
  // Without a minimap camera, or on an image of no size, the local point is all we have.
  if (!mapCam || size.x == 0 || size.y == 0) return local;
  const Engine::Vector2 ratio = local / size;
  const float s = mapCam->OrthographicSize(), a = mapCam->Aspect();
  const Engine::Transform* ct = mapCam->transform();
  const Engine::Vector3 origin = ct->TransformPoint(Engine::Vector3(2 * s * a * ratio.x, 2 * s * ratio.y, 0));
  Engine::RaycastHit hit;
  if (Engine::Physics::Raycast(Engine::Ray(origin, ct->Forward()), &hit, 100000.0f,
                               Engine::LayerMask::GetMask({"ColliderScene"})))
    return Engine::Vector2(hit.point.x, hit.point.y);
  return local;
}

Engine::Color UIManager::GQiCaiLineColor() { return Engine::Shader::GetGlobalColor("_GQiCaiLineColor"); }
void UIManager::SetGQiCaiLineColor(const Engine::Color& c) {
  Engine::Shader::SetGlobalColor("_GQiCaiLineColor", c);
}

}  // namespace Game
