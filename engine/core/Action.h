#pragma once
// Multicast actions, the engine's delegate lists.
//
// Subscribers are called in subscription order with the list as it stood when the
// call began: one added during the call is first called next time, one removed during
// the call that has not been reached yet is still called this time. Removal matches by
// identity: the (object, member function) pair, or the token handed out by Add. A
// subscriber that removes itself while it is being called is removed at once (no
// search), so a frame of a thousand one-shot timers stays linear.
// Binding a member function allocates nothing once the list has grown to its working
// size, so pooled timers can subscribe and unsubscribe every frame for free.
// Main thread only.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class Action {
 public:
  using Token = unsigned long long;

  Action() = default;
  // A copy (a component copied by Instantiate) starts with no subscribers: they belong to
  // the original, as the engine's runtime events do.
  Action(const Action&) {}
  Action& operator=(const Action&) { return *this; }
  Action(Action&&) noexcept = default;
  Action& operator=(Action&&) noexcept = default;

  // Binds a member function of `obj`; Remove(obj, member) removes exactly this pair.
  template <class T>
  void Add(T* obj, void (T::*member)(Args...)) {
    Entry& e = entries_.emplace_back();
    e.key = MakeKey(obj, member);
    e.call = &CallMember<T>;
  }
  template <class T>
  void Remove(T* obj, void (T::*member)(Args...)) {
    RemoveKey(MakeKey(obj, member));
  }
  template <class T>
  bool Contains(T* obj, void (T::*member)(Args...)) const {
    const Key k = MakeKey(obj, member);
    for (const Entry& e : entries_)
      if (!e.removed && e.key == k) return true;
    return false;
  }

  // Adds a free function or lambda; the returned token removes it.
  Token Add(std::function<void(Args...)> fn) {
    Entry e;
    e.key.token = ++lastToken_;
    e.fn = std::make_unique<std::function<void(Args...)>>(std::move(fn));
    const Token t = e.key.token;
    entries_.push_back(std::move(e));
    return t;
  }
  void Remove(Token token) {
    Key k;
    k.token = token;
    RemoveKey(k);
  }

  std::size_t Count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Clear() {
    if (depth_ > 0) {
      const unsigned long long now = ++clock_;
      for (Entry& e : entries_)
        if (!e.removed) {
          e.removed = true;
          e.removedAt = now;
        }
      dirty_ = true;
    } else {
      entries_.clear();
    }
  }

  // Calls the subscribers. An exception from one escapes to the caller (the rest of
  // this call is skipped) and the list stays consistent.
  void Invoke(Args... args) {
    const std::size_t n = entries_.size();
    if (n == 0) return;
    ++depth_;
    struct Guard {
      Action* self;
      std::size_t outerCurrent;
      ~Guard() {
        self->current_ = outerCurrent;
        if (--self->depth_ == 0 && self->dirty_) self->Compact();
      }
    } guard{this, current_};
    const unsigned long long start = ++clock_;
    for (std::size_t i = 0; i < n; ++i) {
      current_ = i;
      // While a call runs, entries are only appended or tombstoned, so index i stays
      // valid; a subscriber may grow the vector, so nothing is called through a
      // reference into it.
      Entry& e = entries_[i];
      if (e.removed && e.removedAt < start) continue;  // gone before this (nested) call began
      if (e.call) {
        const Key key = e.key;
        const Thunk call = e.call;
        call(key, args...);
      } else if (e.fn) {
        std::function<void(Args...)>* fn = e.fn.get();  // heap-stable until compaction
        (*fn)(args...);
      }
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Key {
    const void* obj = nullptr;
    unsigned char member[2 * sizeof(void*)] = {};
    Token token = 0;
    bool operator==(const Key& o) const {
      return obj == o.obj && token == o.token && std::memcmp(member, o.member, sizeof(member)) == 0;
    }
  };
  using Thunk = void (*)(const Key&, Args...);
  struct Entry {
    Key key;
    Thunk call = nullptr;
    std::unique_ptr<std::function<void(Args...)>> fn;
    bool removed = false;              // removed while a call ran; dropped when the outermost call ends
    unsigned long long removedAt = 0;  // clock_ at removal
  };

  template <class T>
  static Key MakeKey(T* obj, void (T::*member)(Args...)) {
    static_assert(sizeof(member) <= sizeof(Key::member));
    Key k;
    k.obj = obj;
    std::memcpy(k.member, &member, sizeof(member));
    return k;
  }
  template <class T>
  static void CallMember(const Key& k, Args... args) {
    void (T::*member)(Args...);
    std::memcpy(&member, k.member, sizeof(member));
    (static_cast<T*>(const_cast<void*>(k.obj))->*member)(args...);
  }

  void RemoveKey(const Key& k) {
    if (depth_ > 0 && current_ < entries_.size()) {
      Entry& self = entries_[current_];
      if (!self.removed && self.key == k) {
        self.removed = true;
        self.removedAt = ++clock_;
        dirty_ = true;
        return;
      }
    }
    // Removes the last matching live entry, as removing from a delegate chain does.
    for (std::size_t i = entries_.size(); i-- > 0;) {
      Entry& e = entries_[i];
      if (e.removed || !(e.key == k)) continue;
      if (depth_ == 0) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        e.removed = true;
        e.removedAt = ++clock_;
        dirty_ = true;
      }
      return;
    }
  }

  void Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < entries_.size(); ++r) {
      if (entries_[r].removed) continue;
      if (w != r) entries_[w] = std::move(entries_[r]);
      ++w;
    }
    entries_.resize(w);
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  Token lastToken_ = 0;
  int depth_ = 0;
  unsigned long long clock_ = 0;                        // orders call starts and removals, for nested calls
  std::size_t current_ = static_cast<std::size_t>(-1);  // entry being called, innermost call
  bool dirty_ = false;
};

}  // namespace Engine
