#pragma once
// The item source of a virtualised scroll list: creates items, binds an entry's data to
// an item, releases all items and gives an entry's extra size, each through a function
// of the Lua table of `behaviour` (a Lua component) named by the settings. The calls go
// through the installed Scripts seam (the binding puts the Lua side in place); without
// it, or while Lua is down, nothing is created, bound or released and sizes get no
// extra. Main thread only.

#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Game {

// The Lua component whose table holds the item functions; this library knows it only
// as a component (content names the object that carries a "LuaComponent").
struct LuaBehaviourRef {
  Engine::Ref<Engine::Component> component;
  Engine::Component* Get() const { return component.Get(); }
  explicit operator bool() const { return static_cast<bool>(component); }
  bool operator==(const LuaBehaviourRef& o) const { return component.Get() == o.component.Get(); }
};

class ScrollLayoutGroupItemSource : public Engine::MonoBehaviour {
 public:
  // The script side of an item source. Each call names the function in the table of
  // `behaviour` and calls it with the table first; a Lua error comes out as an exception.
  class Scripts {
   public:
    virtual ~Scripts() = default;
    // The Lua component on the new item, or null when nothing was made.
    virtual Engine::Component* Create(Engine::Component* behaviour, const std::string& func,
                                      Engine::GameObject* parent) = 0;
    virtual void SetData(Engine::Component* behaviour, const std::string& func, Engine::Component* item,
                         int index) = 0;
    virtual void Release(Engine::Component* behaviour, const std::string& func) = 0;
    // 0 when the call is skipped.
    virtual float GetSize(Engine::Component* behaviour, const std::string& func, int index, int axis) = 0;
  };
  // Not owned; null for none.
  static void SetScripts(Scripts* scripts);
  static Scripts* GetScripts();

  ScrollLayoutGroupItemSource() = default;
  ScrollLayoutGroupItemSource(const ScrollLayoutGroupItemSource& other);

  // A new item under `parent`, recorded with its Lua component; null when Lua made none.
  virtual Engine::RectTransform* Create(Engine::Transform* parent);
  void SetData(Engine::RectTransform* item, int index);
  void ReleaseAllItem();
  void GetChildSizes(int index, int axis, bool controlSize, bool childForceExpand, bool alongOtherAxis,
                     float& minSize, float& preferredSize, float& flexibleSize);
  // How many items this source made and still knows.
  int CreatedCount() const { return static_cast<int>(objMap.size()); }

  void RemapReferences(const Engine::RefRemap& map) override;
  static void RegisterComponentType();

  LuaBehaviourRef behaviour;
  std::string createItemFunc;
  std::string setDataFunc;
  std::string releaseItemFunc;
  std::string getSizeFunc;
  Engine::Vector2 min{0};
  Engine::Vector2 preferred{0};
  Engine::Vector2 flexible{0};
  Engine::Vector2 sizeDetla{0};

 private:
  struct Made {
    Engine::Ref<Engine::RectTransform> item;
    Engine::Ref<Engine::Component> component;
  };
  std::unordered_map<const Engine::RectTransform*, Made> objMap;
};

}  // namespace Game
