#pragma once
// Switches a whole widget between interactable and greyed out: its selectable's
// interactable flag, its Lua UI event and a grey variant on each of its graphics (the
// listed ones, and with autoGraphic every active graphic under the handler). The grey
// components it adds stay for its lifetime and are only switched on and off.
// A disabled handler leaves its widget interactable. Main thread only.

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Graphic.h"
#include "shell/lua/LuaUIEvent.h"
#include "ui/render/UIMaterialModifier.h"

namespace Game {

class InteractorHandler : public Engine::MonoBehaviour {
 public:
  InteractorHandler() = default;
  InteractorHandler(const InteractorHandler& other)
      : Engine::MonoBehaviour(other),
        interactable(other.interactable),
        interactor(other.interactor),
        luaEve(other.luaEve),
        autoGraphic(other.autoGraphic),
        graphics(other.graphics) {}

  bool Interactable() const { return interactable; }
  void SetInteractable(bool value);
  void Flush(bool interact);

  void OnEnable() override { Flush(interactable); }
  void OnDisable() override { Flush(true); }
  void RemapReferences(const Engine::RefRemap& map) override;

  bool interactable = true;
  Engine::Ref<Engine::Selectable> interactor;
  Engine::Ref<LuaUIEvent> luaEve;
  bool autoGraphic = false;
  std::vector<Engine::Ref<Engine::Graphic>> graphics;

 private:
  std::vector<Engine::Graphic*> Targets() const;
  // The grey of `g`: the one remembered, else the object's own or a new one (which
  // brings the material modifier it needs), remembered from then on.
  UIGray* GrayOf(Engine::Graphic* g);

  // Graphic -> the grey this handler switches on it; both weak, a gone pair is dropped.
  std::vector<std::pair<Engine::Ref<Engine::Graphic>, Engine::Ref<UIGray>>> grays_;
};

}  // namespace Game
