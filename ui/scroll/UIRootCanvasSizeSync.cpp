/*
 * Copies the root canvas's size delta through a coroutine: the triggers all go to RequestUpdate,
 * where pendingUpdate_ merges those of one frame into a single copy.
 */
#include "ui/scroll/UIRootCanvasSizeSync.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "framework/schedule/OrlithScheduler.h"
#include "ui/canvas/UIManager.h"

namespace Game {

void UIRootCanvasSizeSync::RegisterComponentType() {
  Engine::ComponentRegistry::Register<UIRootCanvasSizeSync>("Game.UIRootCanvasSizeSync");
}

Engine::Canvas* UIRootCanvasSizeSync::RootCanvas() {
  UIManager* ui = UIManager::Singleton();
  return ui ? ui->Canvas() : nullptr;
}

void UIRootCanvasSizeSync::RequestUpdate() {
  if (pendingUpdate_.IsRunning()) return;
  pendingUpdate_ = Engine::StartCoroutine(this, UpdateRect());
}

Engine::Routine UIRootCanvasSizeSync::UpdateRect() {
  co_await Orlith::Scheduler::WaitForEndOfFrame;
  if (IsActive()) {
    Engine::Canvas* root = RootCanvas();
    auto* rootRect = root ? root->gameObject()->TransformAs<Engine::RectTransform>() : nullptr;
    Engine::RectTransform* self = rectTransform();
    if (rootRect && self) self->SetSizeDelta(rootRect->SizeDelta());
  }
  // Cleared after the resize, so a dimensions change raised during SetSizeDelta still finds this
  // update pending and does not start another.
  pendingUpdate_ = {};
}

}  // namespace Game
