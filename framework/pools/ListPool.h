#pragma once
// Process-wide pools of empty lists for temporary lists in per-frame code. A released
// list is cleared but keeps its capacity, so borrowing one again does not allocate.
// Main thread only.
//
//   auto list = Game::ListPool<int>::Get();
//   list->push_back(3);
//   Game::ListPool<int>::Release(list);

#include <memory>
#include <vector>

#include "framework/pools/ObjectPool.h"

namespace Game {

template <class T>
class ListPool {
 public:
  using List = std::vector<T>;
  using Handle = std::shared_ptr<List>;

  // An empty list: a parked one when there is one, else a new one.
  static Handle Get() { return Pool().Get(); }
  static void Release(const Handle& list) { Pool().Release(list); }

  // The underlying pool, for its counts.
  static ObjectPool<List>& Pool() {
    static ObjectPool<List> s_ListPool({}, [](List& list) { list.clear(); });
    return s_ListPool;
  }
};

}  // namespace Game
