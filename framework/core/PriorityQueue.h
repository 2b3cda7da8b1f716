#pragma once
// A binary max-heap over a three-way comparer (negative, zero, positive). Index 0 is
// the top; it has one child, index 1; every index k >= 1 has children 2k and 2k+1.
// Equal priorities are not kept in insertion order.
//
// Top and Pop on an empty queue throw std::logic_error "The PriorityQueue is empty.";
// the indexer is checked against Count(). Main thread only.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Velmora {

template <class T>
class PriorityQueue {
 public:
  using Comparer = std::function<int(const T&, const T&)>;

  PriorityQueue() : PriorityQueue(16, DefaultComparer()) {}
  explicit PriorityQueue(int capacity) : PriorityQueue(capacity, DefaultComparer()) {}
  explicit PriorityQueue(Comparer comparer) : PriorityQueue(16, std::move(comparer)) {}
  PriorityQueue(int capacity, Comparer comparer) : comparer_(std::move(comparer)) {
    if (capacity < 1) throw std::invalid_argument("PriorityQueue capacity must be at least 1");
    if (!comparer_) comparer_ = DefaultComparer();
    heap_.resize(static_cast<size_t>(capacity));
  }

  int Count() const { return count_; }
  // Storage (heap) order, not sorted.
  const T& operator[](int i) const {
    if (i < 0 || i >= count_)
      throw std::out_of_range("PriorityQueue index " + std::to_string(i) + " out of range (count " +
                              std::to_string(count_) + ")");
    return heap_[static_cast<size_t>(i)];
  }

  void Push(T v) {
    if (count_ >= static_cast<int>(heap_.size())) heap_.resize(static_cast<size_t>(count_) * 2);
    heap_[static_cast<size_t>(count_)] = std::move(v);
    SiftUp(count_++);
  }

  const T& Top() const {
    if (count_ == 0) throw std::logic_error("The PriorityQueue is empty.");
    return heap_[0];
  }

  T Pop() {
    T top = Top();
    --count_;
    heap_[0] = heap_[static_cast<size_t>(count_)];  // the vacated slot keeps its value
    if (count_ > 0) SiftDown(0);
    return top;
  }

  void Clear() { count_ = 0; }

  // A copy of the items in storage order, taken now.
  std::vector<T> Snapshot() const { return std::vector<T>(heap_.begin(), heap_.begin() + count_); }

 private:
  static Comparer DefaultComparer() {
    return [](const T& a, const T& b) { return a < b ? -1 : (b < a ? 1 : 0); };
  }
  T& At(int i) { return heap_[static_cast<size_t>(i)]; }

  void SiftUp(int n) {
    T item = std::move(At(n));
    while (n > 0 && comparer_(item, At(n / 2)) > 0) {
      At(n) = std::move(At(n / 2));
      n /= 2;
    }
    At(n) = std::move(item);
  }

  void SiftDown(int n) {
    T item = At(n);
    int c = 2 * n;  // for 0 this is 0 itself, so the candidates are 0 and 1
    while (c < count_) {
      if (c + 1 < count_ && comparer_(At(c + 1), At(c)) > 0) ++c;
      if (c == n || comparer_(item, At(c)) >= 0) break;
      At(n) = std::move(At(c));
      n = c;
      c = 2 * c;
    }
    At(n) = std::move(item);
  }

  Comparer comparer_;
  std::vector<T> heap_;
  int count_ = 0;
};

}  // namespace Velmora
