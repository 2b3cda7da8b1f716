/*
 * Forwards a scroll list's item work to Lua functions picked by name and keeps a map from each
 * created item to its Lua component. Create fills that map, SetData looks items up in it, and
 * ReleaseAllItem empties it. GetChildSizes works from the size settings and may ask Lua for an
 * entry's extra. The codec at the top lets content name the Lua component by object path.
 */
#include "ui/scroll/ScrollLayoutGroupItemSource.h"

#include <algorithm>

#include "engine/core/ComponentFields.h"
#include "engine/core/ComponentRegistry.h"

namespace Engine {

// An object path names that object's Lua component; a component reference is taken as is.
template <>
struct FieldCodec<Game::LuaBehaviourRef> {
  // Clears the target first, so a null or unresolvable value leaves an empty reference and not the
  // previous one.
  static void Read(const nlohmann::json& j, Game::LuaBehaviourRef& out, const FieldContext& ctx) {
    out.component.Reset();
    if (j.is_null()) return;
    Object* o = ctx.resolve ? ctx.resolve(j) : nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o))
      out.component = Ref<Component>(go->GetComponent("LuaComponent"));
    else
      out.component = Ref<Component>(dynamic_cast<Component*>(o));
  }
  static nlohmann::json Write(const Game::LuaBehaviourRef& r) {
    return r ? nlohmann::json(r.Get()->Name()) : nlohmann::json();
  }
};

}  // namespace Engine

namespace Game {
namespace {

ScrollLayoutGroupItemSource::Scripts*& Installed() {
  static ScrollLayoutGroupItemSource::Scripts* scripts = nullptr;
  return scripts;
}

}  // namespace

void ScrollLayoutGroupItemSource::SetScripts(Scripts* scripts) { Installed() = scripts; }
ScrollLayoutGroupItemSource::Scripts* ScrollLayoutGroupItemSource::GetScripts() { return Installed(); }

// The item map is not copied: a copy starts with no known items, and SetData on it ignores items
// that `other` made.
ScrollLayoutGroupItemSource::ScrollLayoutGroupItemSource(const ScrollLayoutGroupItemSource& other)
    : MonoBehaviour(other),
      behaviour(other.behaviour),
      createItemFunc(other.createItemFunc),
      setDataFunc(other.setDataFunc),
      releaseItemFunc(other.releaseItemFunc),
      getSizeFunc(other.getSizeFunc),
      min(other.min),
      preferred(other.preferred),
      flexible(other.flexible),
      sizeDetla(other.sizeDetla) {}

void ScrollLayoutGroupItemSource::RemapReferences(const Engine::RefRemap& map) {
  behaviour.component = map.Remap(behaviour.component);
}

Engine::RectTransform* ScrollLayoutGroupItemSource::Create(Engine::Transform* parent) {
  Scripts* scripts = Installed();
  if (!scripts || !behaviour || !parent) return nullptr;
  Engine::Component* made = scripts->Create(behaviour.Get(), createItemFunc, parent->gameObject());
  if (!made) return nullptr;
  auto* rect = dynamic_cast<Engine::RectTransform*>(made->transform());
  if (!rect) return nullptr;
  // Recorded only after both null checks, so each entry starts with an item and the Lua component
  // SetData will pass on.
  objMap[rect] = Made{Engine::Ref<Engine::RectTransform>(rect), Engine::Ref<Engine::Component>(made)};
  return rect;
}

void ScrollLayoutGroupItemSource::SetData(Engine::RectTransform* item, int index) {
  Scripts* scripts = Installed();
  if (!scripts || !behaviour || !item) return;
  auto it = objMap.find(item);
  // The key is a bare address, so the stored reference must still yield this very item before its
  // component is used.
  if (it == objMap.end() || it->second.item.Get() != item) return;
  scripts->SetData(behaviour.Get(), setDataFunc, it->second.component.Get(), index);
}

void ScrollLayoutGroupItemSource::ReleaseAllItem() {
  if (Scripts* scripts = Installed(); scripts && behaviour)
    scripts->Release(behaviour.Get(), releaseItemFunc);
  // Runs even when the Lua call was skipped; from here on SetData ignores the old items.
  objMap.clear();
}

// With `controlSize`, a min of 80, a preferred of 100 and a Lua extra of 20 give 100 and 120.
// Without it both are the fixed size and Lua is not asked.
void ScrollLayoutGroupItemSource::GetChildSizes(int index, int axis, bool controlSize, bool childForceExpand,
                                                bool alongOtherAxis, float& minSize, float& preferredSize,
                                                float& flexibleSize) {
  if (controlSize) {
    minSize = min[axis];
    preferredSize = preferred[axis];
    flexibleSize = flexible[axis];
    // The extra counts only along the layout's main axis; across it the plain settings stand.
    if (!alongOtherAxis) {
      Scripts* scripts = Installed();
      const float d =
          (scripts && behaviour) ? scripts->GetSize(behaviour.Get(), getSizeFunc, index, axis) : 0.0f;
      minSize += d;
      preferredSize += d;
    }
  } else {
    minSize = preferredSize = sizeDetla[axis];
    flexibleSize = 0;
  }
  // Forced expansion raises the flexible size to at least 1, while a larger setting such as 3 is
  // kept.
  if (childForceExpand) flexibleSize = std::max(flexibleSize, 1.0f);
}

}  // namespace Game

namespace Game {

// A new setting has to be added here and in the copy constructor, or content cannot set it or
// copies lose it.
void ScrollLayoutGroupItemSource::RegisterComponentType() {
  using S = ScrollLayoutGroupItemSource;
  Engine::ComponentRegistry::Register<S>("Game.ScrollLayoutGroupItemSource")
      .Field("behaviour", &S::behaviour)
      .Field("createItemFunc", &S::createItemFunc)
      .Field("setDataFunc", &S::setDataFunc)
      .Field("releaseItemFunc", &S::releaseItemFunc)
      .Field("getSizeFunc", &S::getSizeFunc)
      .Field("min", &S::min)
      .Field("preferred", &S::preferred)
      .Field("flexible", &S::flexible)
      .Field("sizeDetla", &S::sizeDetla);
}

}  // namespace Game
