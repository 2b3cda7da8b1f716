#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct Lists {
  std::vector<ComponentIndex*> all;
  // Which lists a component of that dynamic type belongs to (bit i: all[i]).
  std::unordered_map<std::type_index, std::uint16_t> kinds;
};

Lists& Registry() {
  static Lists* lists = new Lists();  // lives for the process, as the lists do
  return *lists;
}

constexpr std::size_t kMaxLists = 16;  // the bits of Component::indexMask_

bool Before(const ComponentIndex::Entry& e, int object, std::int64_t order) {
  return e.object != object ? e.object < object : e.order < order;
}

}  // namespace

std::pair<std::size_t, std::size_t> ComponentIndex::RangeOf(const GameObject* go) const {
  return RangeOf(go->GetInstanceID());
}

std::int64_t ComponentIndex::OrderOf(const Component* c) {
  // Instance ids grow as components are made, and a component joins its object as it
  // is made, so on one object they follow the object's list; the transform leads it.
  return c->indexFirst_ ? 0 : c->GetInstanceID();
}

bool ComponentIndex::Holds(const Entry& e) const {
  // Instance ids are never given twice (a transform's 0 aside), so a new component at a
  // freed one's address does not pass for it.
  auto it = std::lower_bound(entries_.begin(), entries_.end(), e,
                             [](const Entry& a, const Entry& b) { return Before(a, b.object, b.order); });
  for (; it != entries_.end() && it->object == e.object && it->order == e.order; ++it)
    if (it->component == e.component) return true;
  return false;
}

void ComponentIndex::Attached(Component* c) {
  Lists& lists = Registry();
  GameObject* go = c->gameObject_;
  c->indexObject_ = go->GetInstanceID();
  c->indexFirst_ = c == go->transform();
  if (lists.all.empty()) return;
  const Component& dynamic = *c;
  auto [kind, fresh] = lists.kinds.try_emplace(std::type_index(typeid(dynamic)), 0);
  if (fresh)
    for (std::size_t i = 0; i < lists.all.size(); ++i)
      if (lists.all[i]->Match(c)) kind->second |= static_cast<std::uint16_t>(1u << i);
  for (unsigned bits = kind->second; bits != 0; bits &= bits - 1) {
    ComponentIndex* list = lists.all[static_cast<std::size_t>(std::countr_zero(bits))];
    list->Insert(c, list->Match(c));
  }
}

void ComponentIndex::Detached(Component* c) {
  Lists& lists = Registry();
  ++gone_;
  for (unsigned bits = c->indexMask_; bits != 0; bits &= bits - 1)
    lists.all[static_cast<std::size_t>(std::countr_zero(bits))]->Remove(c);
  c->indexMask_ = 0;
}

void ComponentIndex::ClearAll() {
  for (ComponentIndex* list : Registry().all) list->entries_.clear();
}

void ComponentIndex::Join() {
  Lists& lists = Registry();
  if (lists.all.size() >= kMaxLists)
    throw std::length_error("ComponentIndex: no room for another component list");
  bit_ = static_cast<int>(lists.all.size());
  lists.all.push_back(this);
  lists.kinds.clear();  // every type is checked again against the new list
  World::ForEachGameObject([this](GameObject* go) {
    for (const auto& c : go->Components())
      if (void* item = Match(c.get())) Insert(c.get(), item);
  });
}

void ComponentIndex::Insert(Component* c, void* item) {
  c->indexMask_ = static_cast<std::uint16_t>(c->indexMask_ | (1u << bit_));
  const int object = c->indexObject_;
  const std::int64_t order = OrderOf(c);
  const Entry key{object, order, nullptr, nullptr};
  const auto less = [](const Entry& a, const Entry& b) { return Before(a, b.object, b.order); };
  // Mostly the newest component of the newest object: it goes at the end.
  auto pos = entries_.empty() || less(entries_.back(), key)
                 ? entries_.end()
                 : std::upper_bound(entries_.begin(), entries_.end(), key, less);
  entries_.insert(pos, Entry{object, order, c, item});
}

void ComponentIndex::Remove(const Component* c) {
  const Entry key{c->indexObject_, OrderOf(c), nullptr, nullptr};
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& a, const Entry& b) { return Before(a, b.object, b.order); });
  for (; it != entries_.end() && it->object == key.object && it->order == key.order; ++it) {
    if (it->component == c) {
      entries_.erase(it);
      return;
    }
  }
}

}  // namespace Engine
