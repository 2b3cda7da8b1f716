#pragma once
// The scroll lists' item functions on the Lua host's state: each is looked up by name in
// the table of the item source's Lua component and called with that table first, only
// while the table belongs to the running host's state (Game::LuaManager::Call and
// Invoke). A Lua error comes out as Lua::LuaException. Main thread.

#include "ui/scroll/ScrollLayoutGroupItemSource.h"

namespace Game {

class ScrollItemScripts final : public ScrollLayoutGroupItemSource::Scripts {
 public:
  static ScrollItemScripts& Instance();
  // Puts the functions in place as the item sources' scripts.
  static void Install();

  Engine::Component* Create(Engine::Component* behaviour, const std::string& func,
                            Engine::GameObject* parent) override;
  void SetData(Engine::Component* behaviour, const std::string& func, Engine::Component* item,
               int index) override;
  void Release(Engine::Component* behaviour, const std::string& func) override;
  float GetSize(Engine::Component* behaviour, const std::string& func, int index, int axis) override;
};

}  // namespace Game
