#pragma once
// Named callback types. Two callback types with one signature are still two types: a
// place that takes a `Game.TimelineSettingHandler` is not handed a plain
// `System.Action_string` by mistake, and the script bridge tells their values apart.
// A delegate is a std::function of its signature with a name attached to the type;
// it converts from any callable of that signature (lambdas, std::function, another
// delegate), and slices to its std::function wherever one is expected.
//
//   using LoginCallBack = Engine::Delegate<"Velmora.ChannelAgent.LoginCallBack",
//                                          void(std::shared_ptr<LoginData>)>;
//
// The plain generic callbacks of the base library (Action, Func, Predicate,
// Comparison) stay std::function: they are the one type of their signature.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>

namespace Engine {

// A type's full dotted name as a template argument.
template <std::size_t N>
struct DelegateName {
  char text[N];
  constexpr DelegateName(const char (&s)[N]) {
    std::copy_n(s, N, text);
  }  // NOLINT(google-explicit-constructor)
  constexpr const char* c_str() const { return text; }
};

template <DelegateName Name, class Sig>
class Delegate;

template <DelegateName Name, class R, class... A>
class Delegate<Name, R(A...)> : public std::function<R(A...)> {
  using Base = std::function<R(A...)>;

 public:
  using Signature = R(A...);
  static constexpr const char* FullName() { return Name.c_str(); }

  using Base::Base;
  using Base::operator=;
  Delegate() = default;
  Delegate(Base fn) noexcept : Base(std::move(fn)) {}  // NOLINT(google-explicit-constructor)
};

}  // namespace Engine
