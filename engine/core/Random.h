#pragma once
// The engine's random generator: one seeded stream for the whole game, so a test that
// sets the seed sees the same draws every run. World::Reset seeds it again with 0.
// Main thread only.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
 public:
  static void InitState(std::uint32_t seed) { Generator().seed(seed); }
  // Uniform in [min, max], both ends included (the order of the two does not matter).
  static float Range(float min, float max) {
    const double u = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(static_cast<double>(min) + (static_cast<double>(max) - min) * u);
  }
  // Uniform in [min, max): max itself never comes; min when the range is empty.
  static int Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % span));
  }
  // Uniform in [0, 1], both ends included.
  static float value() { return Range(0.0f, 1.0f); }
  // The stream itself, for shuffles and distributions.
  static std::mt19937& Generator() {
    static std::mt19937 generator(0);
    return generator;
  }
};

}  // namespace Engine
