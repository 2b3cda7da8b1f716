#pragma once
// A value published whole from one thread to another: readers get the old or the new
// value, never a torn one, and what they got stays alive while they hold it.
//
// The lock is a leaf: held only to copy or swap the pointer, never while anything else
// runs, so it cannot take part in a deadlock. (This library's std::atomic<shared_ptr> is
// invisible to the thread sanitizer.) A replaced value is released after the lock, on
// the storing thread; IsSet lets a foreign thread test a slot without taking a reference
// it might end up releasing there.

#include <memory>
#include <mutex>

namespace Velmora {

template <class T>
class AtomicSlot {
 public:
  std::shared_ptr<T> Load() const {
    std::lock_guard<std::mutex> hold(lock_);
    return value_;
  }
  void Store(std::shared_ptr<T> value) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      value_.swap(value);
    }
  }
  bool IsSet() const {
    std::lock_guard<std::mutex> hold(lock_);
    return value_ != nullptr;
  }

 private:
  mutable std::mutex lock_;
  std::shared_ptr<T> value_;
};

}  // namespace Velmora
