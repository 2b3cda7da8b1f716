#pragma once
// A growable array that exposes its buffer and never shrinks on its own. Capacity
// grows to 32 on the first Add and doubles after; Resize doubles from the current
// capacity (16 without a buffer) until the size fits. Clear keeps the buffer and its
// items; Release drops it; Trim fits it to the size.
//
// The indexer is checked against Size(): an index outside [0, Size()) throws
// std::out_of_range naming the index and the size, instead of reading stale slots.
// Main thread only.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Orlith {

template <class T>
class BetterList {
 public:
  int Size() const { return size_; }
  int Capacity() const { return static_cast<int>(buffer_.size()); }
  bool HasBuffer() const { return hasBuffer_; }

  T& operator[](int i) { return buffer_[Checked(i)]; }
  const T& operator[](int i) const { return buffer_[Checked(i)]; }

  void Add(T item) {
    if (!hasBuffer_ || size_ == Capacity()) AllocateMore();
    buffer_[static_cast<size_t>(size_++)] = std::move(item);
  }

  void Insert(int index, T item) {
    if (!hasBuffer_ || size_ == Capacity()) AllocateMore();
    if (index >= 0 && index < size_) {
      for (int i = size_; i > index; --i) buffer_[Idx(i)] = std::move(buffer_[Idx(i - 1)]);
      buffer_[Idx(index)] = std::move(item);
      ++size_;
    } else {
      Add(std::move(item));
    }
  }

  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  int IndexOf(const T& item) const {
    for (int i = 0; i < size_; ++i)
      if (buffer_[Idx(i)] == item) return i;
    return -1;
  }

  bool Remove(const T& item) {
    const int i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }

  void RemoveAt(int index) {
    if (!hasBuffer_ || index < 0 || index >= size_) return;
    --size_;
    for (int i = index; i < size_; ++i) buffer_[Idx(i)] = std::move(buffer_[Idx(i + 1)]);
    buffer_[Idx(size_)] = T{};
  }

  // The last item, removed; the type's default value when the list is empty.
  T Pop() {
    if (!hasBuffer_ || size_ == 0) return T{};
    --size_;
    T out = std::move(buffer_[Idx(size_)]);
    buffer_[Idx(size_)] = T{};
    return out;
  }

  void Clear() { size_ = 0; }
  void Release() {
    size_ = 0;
    buffer_ = {};
    hasBuffer_ = false;
  }

  void Resize(int n) {
    if (n < 0) throw std::out_of_range("BetterList::Resize: negative size " + std::to_string(n));
    if (size_ < n) Grow(n);
    size_ = n;
  }

  void Trim() {
    if (size_ == 0) {
      Release();
    } else if (size_ < Capacity()) {
      buffer_.resize(static_cast<size_t>(size_));
      buffer_.shrink_to_fit();
    }
  }

  // Trims, then hands out the live buffer (not a copy); empty with no data when the
  // list is empty.
  std::span<T> ToArray() {
    Trim();
    return hasBuffer_ ? std::span<T>(buffer_.data(), buffer_.size()) : std::span<T>();
  }

  // A stable exchange sort with a moving start: equal items keep their order.
  void Sort(const std::function<int(const T&, const T&)>& compare) {
    bool changed = true;
    int start = 0;
    while (changed) {
      changed = false;
      for (int i = start; i < size_ - 1; ++i) {
        if (compare(buffer_[Idx(i)], buffer_[Idx(i + 1)]) > 0) {
          std::swap(buffer_[Idx(i)], buffer_[Idx(i + 1)]);
          changed = true;
        } else if (!changed) {
          start = i == 0 ? 0 : i - 1;
        }
      }
    }
  }

  // Enumeration reads the size at each step, so items added meanwhile are reached.
  class Iterator {
   public:
    Iterator(BetterList* list, int index) : list_(list), index_(index) {}
    T& operator*() const { return list_->buffer_[Idx(index_)]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    bool operator!=(const Iterator&) const { return list_->hasBuffer_ && index_ < list_->size_; }

   private:
    BetterList* list_;
    int index_;
  };
  Iterator begin() { return Iterator(this, 0); }
  Iterator end() { return Iterator(this, 0); }

 private:
  static size_t Idx(int i) { return static_cast<size_t>(i); }
  size_t Checked(int i) const {
    if (i < 0 || i >= size_)
      throw std::out_of_range("BetterList index " + std::to_string(i) + " out of range (size " +
                              std::to_string(size_) + ")");
    return Idx(i);
  }
  void AllocateMore() {
    const int cap = hasBuffer_ ? std::max(2 * Capacity(), 32) : 32;
    Reallocate(cap);
  }
  void Grow(int target) {
    if (hasBuffer_ && Capacity() >= target) return;
    int cap = hasBuffer_ && Capacity() > 0 ? Capacity() : 16;
    do cap *= 2;
    while (cap < target);
    Reallocate(cap);
  }
  void Reallocate(int cap) {
    buffer_.resize(static_cast<size_t>(cap));
    hasBuffer_ = true;
  }

  std::vector<T> buffer_;  // its size is the capacity
  int size_ = 0;
  bool hasBuffer_ = false;
};

}  // namespace Orlith
