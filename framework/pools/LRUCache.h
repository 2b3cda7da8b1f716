#pragma once
// A capacity-bounded map that evicts the least recently used entries, optionally only
// those a predicate lets go. One hash lookup and constant-time relinking per access.
// Main thread only.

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
    for (const Entry* e = head_.next; e != &head_; e = e->next) out.push_back(*e->key);
    return out;
  }

 private:
  struct Entry {
    const K* key = nullptr;  // the map node's key; nodes do not move
    V val{};
    Entry* pre = nullptr;
    Entry* next = nullptr;
  };

  void Unlink(Entry* e) {
    e->pre->next = e->next;
    e->next->pre = e->pre;
  }
  void InsertFront(Entry* e) {
    e->pre = &head_;
    e->next = head_.next;
    head_.next->pre = e;
    head_.next = e;
  }
  void MoveToFront(Entry* e) {
    if (head_.next == e) return;
    Unlink(e);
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
    // visited last), dropping what the predicate allows until the count fits. The
    // removal actions run after the walk, so they may use the cache freely.
    std::vector<V> removed;
    for (Entry* e = head_.pre; e != &head_ && Count() > capability_;) {
      Entry* towardsFront = e->pre;
      if (canRemove_(e->val)) {
        Unlink(e);
        if (onRemove_) removed.push_back(std::move(e->val));
        map_.erase(*e->key);
      }
      e = towardsFront;
    }
    for (auto& v : removed) onRemove_(v);
  }

  int capability_;
  std::unordered_map<K, Entry, Hash> map_;
  Entry head_;
  CanRemove canRemove_;
  OnRemove onRemove_;
};

}  // namespace Game
