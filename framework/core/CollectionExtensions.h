#pragma once
// Shuffling, de-duplicating and casting lists.

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

namespace Velmora {

namespace detail {
inline std::mt19937& ShuffleEngine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
}  // namespace detail

struct ListExtensions {
  // Uniform over all orders (Fisher-Yates): element i is exchanged with a random
  // element of [i, count), so every permutation is equally likely.
  template <class T, class Rng>
  static void Shuffle(std::vector<T>& list, Rng& rng) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      std::uniform_int_distribution<std::size_t> pick(i, n - 1);
      const std::size_t r = pick(rng);
      if (r != i) std::swap(list[i], list[r]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Shuffle(list, detail::ShuffleEngine());
  }

  // Keeps the first occurrence of each value (by ==), in order of first occurrence.
  template <class T>
  static void RemoveDuplicate(std::vector<T>& list) {
    std::vector<T> kept;
    kept.reserve(list.size());
    for (auto& v : list) {
      bool seen = false;
      for (const auto& k : kept)
        if (k == v) {
          seen = true;
          break;
        }
      if (!seen) kept.push_back(std::move(v));
    }
    list = std::move(kept);
  }
};

struct ArrayExtensions {
  template <class T, class Rng>
  static void Shuffle(std::vector<T>& array, Rng& rng) {
    ListExtensions::Shuffle(array, rng);
  }
  template <class T>
  static void Shuffle(std::vector<T>& array) {
    ListExtensions::Shuffle(array);
  }
  // A new array; the input is left as it was.
  template <class T>
  static std::vector<T> RemoveDuplicate(const std::vector<T>& array) {
    std::vector<T> copy = array;
    ListExtensions::RemoveDuplicate(copy);
    return copy;
  }
  // Each element that is a B stays; every other becomes null.
  template <class B, class A>
  static std::vector<B*> Cast(const std::vector<A*>& array) {
    std::vector<B*> out;
    out.reserve(array.size());
    for (A* a : array) out.push_back(dynamic_cast<B*>(a));
    return out;
  }
};

}  // namespace Velmora
