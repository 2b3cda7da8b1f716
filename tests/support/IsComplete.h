#pragma once
// Whether a type is complete at the point of use, for tests that a header stays light:
// in a unit that includes only that header, a heavy library's type must read as
// incomplete. Internal linkage, so units that see the type differently do not clash.

#include <type_traits>

namespace TestSupport {
namespace {

template <class T, class = void>
constexpr bool kIsComplete = false;
template <class T>
constexpr bool kIsComplete<T, std::void_t<decltype(sizeof(T))>> = true;

}  // namespace
}  // namespace TestSupport
