#pragma once
// A string literal usable as a template argument, so each glue function carries its
// Lua name and its class's dotted name at compile time (no strings built at run time).

#include <cstddef>

namespace Lua {

template <std::size_t N>
struct FixedName {
  char value[N]{};
  constexpr FixedName(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) value[i] = s[i];
  }
  constexpr const char* c_str() const { return value; }
  static constexpr std::size_t size() { return N - 1; }
};

}  // namespace Lua
