#include "ui/widgets/InteractorHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"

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

void InteractorHandler::Flush(bool interact) {
  if (LuaUIEvent* e = luaEve.Get()) e->SetEnabled(interact);
  if (Engine::Selectable* s = interactor.Get()) s->SetInteractable(interact);
}

void InteractorHandler::RemapReferences(const Engine::RefRemap& map) {
  interactor = map.Remap(interactor);
  luaEve = map.Remap(luaEve);
  for (auto& g : graphics) g = map.Remap(g);
}

}  // namespace Game
