#include "ui/widgets/InteractorHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/core/ComponentExtensions.h"

namespace Game {

void InteractorHandler::SetInteractable(bool value) {
  interactable = value;
  Flush(value);
}

std::vector<Engine::Graphic*> InteractorHandler::Targets() const {
  std::vector<Engine::Graphic*> out;
  for (const auto& g : graphics)
    if (Engine::Graphic* live = g.Get()) out.push_back(live);
  if (autoGraphic)
    for (Engine::Graphic* g : gameObject()->GetComponentsInChildren<Engine::Graphic>())
      if (std::find(out.begin(), out.end(), g) == out.end()) out.push_back(g);
  return out;
}

UIGray* InteractorHandler::GrayOf(Engine::Graphic* g) {
  std::erase_if(grays_, [](const auto& e) { return !e.first || !e.second; });
  for (const auto& [graphic, gray] : grays_)
    if (graphic.Get() == g) return gray.Get();
  UIGray* gray = Orlith::GameObjectExtensions::GetOrAddComponent<UIGray>(g->gameObject());
  if (gray) grays_.emplace_back(Engine::Ref<Engine::Graphic>(g), Engine::Ref<UIGray>(gray));
  return gray;
}

void InteractorHandler::Flush(bool interact) {
  if (LuaUIEvent* e = luaEve.Get()) e->SetEnabled(interact);
  if (Engine::Selectable* s = interactor.Get()) s->SetInteractable(interact);
  if (interact) {
    // Every grey this handler switched on goes off, also those of graphics that are
    // inactive now or no longer listed: un-greying only the graphics found at this
    // moment would leave the others grey when they come back.
    for (const auto& [graphic, gray] : grays_)
      if (UIGray* g = gray.Get()) g->SetEnabled(false);
    return;
  }
  for (Engine::Graphic* g : Targets())
    if (UIGray* gray = GrayOf(g)) gray->SetEnabled(true);
}

void InteractorHandler::RemapReferences(const Engine::RefRemap& map) {
  interactor = map.Remap(interactor);
  luaEve = map.Remap(luaEve);
  for (auto& g : graphics) g = map.Remap(g);
}

}  // namespace Game
