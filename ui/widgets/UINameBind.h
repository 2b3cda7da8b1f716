#pragma once
// A name -> widget table for finding the parts of a screen. The pairs are set in the
// editor; the first Find turns them into a lookup and drops the pair list, so the
// list-based calls (KeyCount, GetAllKeys, Search) see nothing from then on.
// Main thread only.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Velmora {

class UINameBind : public Engine::MonoBehaviour {
 public:
  struct BindPair {
    std::string Name;
    Engine::Ref<Engine::GameObject> Widget;
  };

  UINameBind() = default;
  UINameBind(const UINameBind& other)
      : Engine::MonoBehaviour(other), binds(other.binds), dropped_(other.dropped_), lookup_(other.lookup_) {}

  // The widget bound to `key`, or null (also when it was destroyed).
  Engine::GameObject* Find(std::string_view key);
  // The pairs whose name starts with `key`, in list order.
  std::vector<BindPair> Search(std::string_view key) const;
  // The pair list; null once Find has dropped it.
  const std::vector<BindPair>* GetAllKeys() const { return dropped_ ? nullptr : &binds; }
  int KeyCount() const { return dropped_ ? 0 : static_cast<int>(binds.size()); }
  // Orders the pairs by name, ordinal.
  void Sort();

  void RemapReferences(const Engine::RefRemap& map) override;

  std::vector<BindPair> binds;

 private:
  bool dropped_ = false;
  std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>> lookup_;
};

}  // namespace Velmora
