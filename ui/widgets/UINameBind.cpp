/*
 * Resolves widget names through a map built from the editor's pair list on the first Find. Until
 * then Search and Sort work on the list; afterwards the list is empty and only the map answers.
 */
#include "ui/widgets/UINameBind.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace Velmora {

Engine::GameObject* UINameBind::Find(std::string_view key) {
  if (!dropped_) {
    for (const BindPair& p : binds) {
      // Names are unique within one table; a second pair of a name is the author's
      // mistake, reported, and the first pair stays.
      if (!lookup_.emplace(p.Name, p.Widget).second)
        Engine::Debug::LogAssertion("UINameBind: the name '" + p.Name + "' is bound twice on '" + Name() +
                                    "'");
    }
    binds.clear();
    binds.shrink_to_fit();
    dropped_ = true;
  }
  auto it = lookup_.find(key);
  return it == lookup_.end() ? nullptr : it->second.Get();
}

std::vector<UINameBind::BindPair> UINameBind::Search(std::string_view key) const {
  std::vector<BindPair> out;
  if (dropped_) return out;
  // substr stops at the name's end, so a name shorter than the key never matches; an empty key
  // matches every pair.
  for (const BindPair& p : binds)
    if (std::string_view(p.Name).substr(0, key.size()) == key) out.push_back(p);
  return out;
}

void UINameBind::Sort() {
  // Stable, so of two pairs with one name the earlier still wins in Find.
  std::stable_sort(binds.begin(), binds.end(),
                   [](const BindPair& a, const BindPair& b) { return a.Name < b.Name; });
}

void UINameBind::RemapReferences(const Engine::RefRemap& map) {
  for (BindPair& p : binds) p.Widget = map.Remap(p.Widget);
  for (auto& [name, widget] : lookup_) widget = map.Remap(widget);
}

}  // namespace Velmora
