#pragma once
// A capacity-bounded map that evicts the least recently used entries, optionally only
// those a predicate lets go. One hash lookup and constant-time relinking per access.
//
// An entry the predicate refuses during an eviction is parked: it leaves the eviction
// list for a list of its own until it is set or reached again through Get or Find, so
// later evictions do not walk it again. The predicate's answer for an entry may change
// only through those accesses (or through what they hand out, before the next Set);
// a change made otherwise is seen once the entry is next reached. Every parked entry
// is older than every entry on the eviction list, so the two lists together keep the
// order of use. Main thread only.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Game {

template <class K, class V, class Hash = std::hash<K>>
class LRUCache {
 public:
  using CanRemove = std::function<bool(const V&)>;
  using OnRemove = std::function<void(V&)>;

  explicit LRUCache(int capability, CanRemove canRemove = {}, OnRemove onRemove = {})
      : capability_(capability), canRemove_(std::move(canRemove)), onRemove_(std::move(onRemove)) {
    head_.pre = head_.next = &head_;
    parked_.pre = parked_.next = &parked_;
  }
  LRUCache(const LRUCache&) = delete;
  LRUCache& operator=(const LRUCache&) = delete;

  // The value, which becomes the most recently used; V{} when absent.
  V Get(const K& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return V{};
    MoveToFront(&it->second);
    return it->second.val;
  }
  // As Get, without copying: null when absent.
  V* Find(const K& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    MoveToFront(&it->second);
    return &it->second.val;
  }

  void Set(const K& key, V val) {
    auto [it, inserted] = map_.try_emplace(key);
    Entry* e = &it->second;
    e->val = std::move(val);
    if (inserted) {
      e->key = &it->first;
      InsertFront(e);
    } else {
      MoveToFront(e);
    }
    Evict();
  }

  // The value without making it the most recent; null when absent.
  V* Peek(const K& key) {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second.val;
  }
  const V* Peek(const K& key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second.val;
  }

  // Presence only; the entry keeps its place.
  bool ContainsKey(const K& key) const { return map_.count(key) != 0; }
  int Count() const { return static_cast<int>(map_.size()); }
  int Capability() const { return capability_; }

  // Keys from the most to the least recently used (for tests and diagnostics).
  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(map_.size());
    for (const Entry* e = head_.next; e != &head_; e = e->next) out.push_back(*e->key);
    for (const Entry* e = parked_.next; e != &parked_; e = e->next) out.push_back(*e->key);
    return out;
  }
  // Entries an eviction found pinned and left off the eviction list (diagnostics).
  int ParkedCount() const { return parkedCount_; }

 private:
  struct Entry {
    const K* key = nullptr;  // the map node's key; nodes do not move
    V val{};
    Entry* pre = nullptr;
    Entry* next = nullptr;
    bool parked = false;  // on parked_, not on the eviction list
  };

  void Unlink(Entry* e) {
    e->pre->next = e->next;
    e->next->pre = e->pre;
  }
  static void InsertAfter(Entry* at, Entry* e) {
    e->pre = at;
    e->next = at->next;
    at->next->pre = e;
    at->next = e;
  }
  void InsertFront(Entry* e) { InsertAfter(&head_, e); }
  void MoveToFront(Entry* e) {
    if (head_.next == e) return;
    Unlink(e);
    if (e->parked) {
      e->parked = false;
      --parkedCount_;
    }
    InsertFront(e);
  }

  void Evict() {
    if (Count() <= capability_) return;
    if (!canRemove_) {
      // Exactly one goes, the least recently used.
      Entry* last = head_.pre;
      Unlink(last);
      map_.erase(*last->key);
      return;
    }
    // Walk from the least recently used towards the front (the entry just set is
    // visited last), dropping what the predicate allows until the count fits. What it
    // refuses is parked, newest first, so the parked list stays in the order of use
    // (everything it holds already is older). The removal actions run after the walk,
    // so they may use the cache freely.
    std::vector<V> removed;
    for (Entry* e = head_.pre; e != &head_ && Count() > capability_;) {
      Entry* towardsFront = e->pre;
      Unlink(e);
      if (canRemove_(e->val)) {
        if (onRemove_) removed.push_back(std::move(e->val));
        map_.erase(*e->key);
      } else {
        e->parked = true;
        ++parkedCount_;
        InsertAfter(&parked_, e);
      }
      e = towardsFront;
    }
    for (auto& v : removed) onRemove_(v);
  }

  int capability_;
  std::unordered_map<K, Entry, Hash> map_;
  Entry head_;    // the eviction list, most recent first
  Entry parked_;  // refused entries, most recent first, all older than head_'s
  int parkedCount_ = 0;
  CanRemove canRemove_;
  OnRemove onRemove_;
};

}  // namespace Game
