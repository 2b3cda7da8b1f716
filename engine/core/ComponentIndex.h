#pragma once
// Live lists of the components of one kind (a component class or an interface that
// components implement), kept up to date as components are attached to their objects
// and destroyed, so a per-frame pass finds them without a type check of every
// component of every object. A list holds every live component of its kind, enabled or
// not (the pass checks IsActiveAndEnabled as it reads), in the order the world's
// object walk finds them: by object, oldest first, then in the order the object lists
// its components. A list made after components of its kind exist takes them in at
// once; World::Reset empties every list. Readers copy what they need before calling
// out: a hook may attach or destroy components, which moves the list; GoneCount and
// Holds tell whether a copied entry's component still lives. Main thread only.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class GameObject;

class ComponentIndex {
 public:
  struct Entry {
    int object = 0;          // the owner's instance id
    std::int64_t order = 0;  // order on the owner: its instance id (the transform: 0)
    Component* component = nullptr;
    void* item = nullptr;  // the component as the list's kind
  };

  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const Entry& operator[](std::size_t i) const { return entries_[i]; }
  // The stretch [first, last) of the entries on `go`.
  std::pair<std::size_t, std::size_t> RangeOf(const GameObject* go) const;
  // The same by the object's instance id (inline: the render pass asks per camera and phase).
  std::pair<std::size_t, std::size_t> RangeOf(int object) const {
    const auto first = std::lower_bound(entries_.begin(), entries_.end(), object,
                                        [](const Entry& e, int id) { return e.object < id; });
    auto last = first;
    while (last != entries_.end() && last->object == object) ++last;
    return {static_cast<std::size_t>(first - entries_.begin()),
            static_cast<std::size_t>(last - entries_.begin())};
  }
  // Whether the component of a copied entry is still in this list.
  bool Holds(const Entry& e) const;
  // Listed components gone so far: while it stays the same, every copied entry holds.
  static std::uint64_t GoneCount() { return gone_; }

  // --- Internal to the engine ---
  // A component has been placed on its object (its transform: as components_[0]).
  static void Attached(Component* c);
  // A component is going away (from its destructor).
  static void Detached(Component* c);
  // Empties every list (World::Reset, before the objects go).
  static void ClearAll();

 protected:
  ComponentIndex() = default;
  virtual ~ComponentIndex() = default;
  // Joins the lists and takes in the live components of its kind. Called once by
  // the derived constructor, when Match works.
  void Join();
  // The component as this list's kind, or null when it is of another kind.
  virtual void* Match(Component* c) const = 0;

  std::vector<Entry> entries_;

 private:
  static std::int64_t OrderOf(const Component* c);
  void Insert(Component* c, void* item);
  void Remove(const Component* c);

  int bit_ = -1;
  static inline std::uint64_t gone_ = 0;
};

// The list of live components that are (or implement) T. Get() makes it on first use.
template <class T>
class ComponentList final : public ComponentIndex {
 public:
  static ComponentList& Get() {
    static ComponentList* list = new ComponentList();  // lives for the process
    return *list;
  }
  T* At(std::size_t i) const { return static_cast<T*>(entries_[i].item); }

 private:
  ComponentList() { Join(); }
  void* Match(Component* c) const override { return dynamic_cast<T*>(c); }
};

}  // namespace Engine
