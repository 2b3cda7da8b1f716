#pragma once
// Glue generated from a compile-time table of members. A wrapper lists its members:
//
//   VELMORA_LUA_WRAPPER(Game_MsgHandlerWrap,
//     Lua::Class<Game::MsgHandler, void, "Game.MsgHandler",
//       Lua::Fn<"getInstance", &Game::MsgHandler::getInstance>,
//       Lua::Fn<"ReadInt", &Game::MsgHandler::ReadInt>,
//       Lua::Fn<"PlayBg", Lua::Pick<void(std::string_view)>(&A::PlayBg), &PlayItem>,  // forms, in test order
//       Lua::New<&Lua::Construct<Game::CurveParabola, glm::vec3, float>>,
//       Lua::Var<"keys", &Game::NetworkManager::keys>>)
//
// and every name gets a lua_CFunction that reads and checks its arguments (Lua::Stack),
// calls the member, pushes the result and turns every failure into a Lua error with
// the fixed texts:
//   "no overload for method takes '{0}' arguments"   one form, wrong count
//   "invalid arguments to method: {class}.{name}"    no form matched (+ traceback)
//   "invalid arguments to ctor method: {class}.New"
//   "{0} expected, got {1}"                           a checked read failed
//   "attempt to index {name} on a nil value"          variable of nil or destroyed object
//
// Member forms: a member function (instance), a static or free function (static), a
// free function whose first parameter is `T&` (instance, for defaults and helpers).
// A non-const lvalue-reference parameter is an out parameter: the script passes a
// placeholder, and its value is pushed after the result.

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "binding/glue/FixedName.h"
#include "engine/core/Action.h"
#include "engine/core/Delegate.h"
#include "platform/lua/Lua.h"

namespace Lua {

// ---------------------------------------------------------------- helpers

// Picks one overload of a member or free function: Pick<void(int)>(&T::Play).
template <class Sig, class C>
constexpr auto Pick(Sig C::*member) {
  return member;
}
template <class Sig>
constexpr auto Pick(Sig* fn) {
  return fn;
}

// A constructor form for New: the object belongs to Lua from then on.
template <class T, class... A>
Owned<T> Construct(A... args) {
  return Owned<T>{new T(std::forward<A>(args)...)};
}

struct ReadOnly {};  // Var<"x", &T::x, ReadOnly{}>: a field scripts may not write
inline constexpr ReadOnly kReadOnly{};

namespace detail {

inline constexpr const char* kNullObject = "Object reference not set to an instance of an object";

template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

template <class... A>
struct TypeList {
  static constexpr std::size_t size = sizeof...(A);
};
template <std::size_t I, class L>
struct At;
template <std::size_t I, class H, class... R>
struct At<I, TypeList<H, R...>> : At<I - 1, TypeList<R...>> {};
template <class H, class... R>
struct At<0, TypeList<H, R...>> {
  using type = H;
};
template <class L>
struct Tail;
template <>
struct Tail<TypeList<>> {
  using type = TypeList<>;
};
template <class H, class... R>
struct Tail<TypeList<H, R...>> {
  using type = TypeList<R...>;
};

template <class F>
struct FnTraits;
// QUAL is a member function's qualifier, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define VELMORA_GLUE_MEMBER_TRAITS(QUAL)  \
  template <class R, class C, class... A> \
  struct FnTraits<R (C::*)(A...) QUAL> {  \
    using Ret = R;                        \
    using Owner = C;                      \
    using Params = TypeList<A...>;        \
    static constexpr bool kMember = true; \
  };
VELMORA_GLUE_MEMBER_TRAITS()
VELMORA_GLUE_MEMBER_TRAITS(const)
VELMORA_GLUE_MEMBER_TRAITS(noexcept)
VELMORA_GLUE_MEMBER_TRAITS(const noexcept)
#undef VELMORA_GLUE_MEMBER_TRAITS
// NOLINTEND(bugprone-macro-parentheses)
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
  using Ret = R;
  using Owner = void;
  using Params = TypeList<A...>;
  static constexpr bool kMember = false;
};
template <class R, class... A>
struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};

template <class T>
constexpr bool kIsCallback = false;
template <class R, class... A>
constexpr bool kIsCallback<std::function<R(A...)>> = true;
template <Engine::DelegateName Name, class R, class... A>
constexpr bool kIsCallback<Engine::Delegate<Name, R(A...)>> = true;

// How one parameter travels.
template <class P>
struct Arg {
  using X = Plain<P>;
  static constexpr bool kOut = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
  static constexpr bool kByPointer = !StackType<X> && std::is_class_v<X>;  // object by reference
  using Storage = std::conditional_t<kByPointer, X*, X>;

  template <bool Checked>
  static Storage Read(lua_State* L, int i) {
    if constexpr (kOut) {
      return Storage{};
    } else if constexpr (kByPointer) {
      X* p = Checked ? Stack<X*>::Check(L, i) : Stack<X*>::To(L, i);
      if (!p) throw ArgError(i, TypeError(ClassOf<X>()->Name(), luaL_typename(L, i)));
      return p;
    } else {
      return Checked ? Stack<X>::Check(L, i) : Stack<X>::To(L, i);
    }
  }
  // `plainFunctions`: a callback parameter also takes a plain Lua function.
  static bool Test(lua_State* L, int i, [[maybe_unused]] bool plainFunctions) {
    if constexpr (kOut)
      return true;
    else if constexpr (kByPointer)
      return Stack<X*>::Is(L, i) && !lua_isnil(L, i);
    else if constexpr (kIsCallback<X>)
      return Stack<X>::Is(L, i) || (plainFunctions && lua_isfunction(L, i));
    else
      return Stack<X>::Is(L, i);
  }
  static decltype(auto) Pass(Storage& s) {
    if constexpr (kOut)
      return static_cast<X&>(s);
    else if constexpr (kByPointer)
      return static_cast<X&>(*s);
    else if constexpr (std::is_reference_v<P>)
      return static_cast<const X&>(s);
    else
      return static_cast<X&&>(s);
  }
  static int PushOut(lua_State* L, Storage& s) {
    if constexpr (kOut) {
      Push<X>(L, s);
      return 1;
    } else {
      return 0;
    }
  }

  template <class V>
  static void Push(lua_State* L, V& v) {
    if constexpr (StackType<V>)
      Stack<V>::Push(L, v);
    else
      Stack<V*>::Push(L, &v);
  }
};

// Pushes a member's result.
template <class R>
void PushResult(lua_State* L, R&& r) {
  using X = Plain<R>;
  if constexpr (StackType<X>) {
    Stack<X>::Push(L, r);
  } else if constexpr (std::is_pointer_v<X>) {
    Stack<X>::Push(L, r);
  } else {
    static_assert(std::is_lvalue_reference_v<R>,
                  "a class returned by value needs a Lua form: opt it in with kIsValueRecord");
    Stack<X*>::Push(L, &r);
  }
}

// Runs a glue body; on failure leaves the error message on the stack and returns -1
// (the caller raises it after every C++ local is gone).
template <class Body>
int Run(lua_State* L, const char* name, Body&& body) {
  try {
    return body();
  } catch (const ArgError& e) {
    lua_pushfstring(L, "bad argument #%d to '%s' (%s)", e.Position(), name, e.what());
  } catch (const std::exception& e) {
    lua_pushstring(L, e.what());
  }
  return -1;
}

template <class T>
T* CheckSelf(lua_State* L) {
  bool ok = false;
  void* p = ToObject(L, 1, ClassOf<T>(), &ok);
  if (!ok) throw ArgError(1, TypeError(ClassOf<T>()->Name(), luaL_typename(L, 1)));
  if (!p) throw std::runtime_error(kNullObject);
  return static_cast<T*>(p);
}

// One callable form of a function, seen from the wrapper's class T.
template <auto F, class T>
struct Form {
  using Tr = FnTraits<decltype(F)>;
  using All = typename Tr::Params;
  static constexpr bool kFreeInstance = [] {
    if constexpr (Tr::kMember || All::size == 0 || std::is_void_v<T>) {
      return false;
    } else {
      using P0 = typename At<0, All>::type;
      return std::is_lvalue_reference_v<P0> && std::is_same_v<Plain<P0>, T>;
    }
  }();
  static constexpr bool kInstance = Tr::kMember || kFreeInstance;
  using Params = std::conditional_t<kFreeInstance, typename Tail<All>::type, All>;
  static constexpr int kBase = kInstance ? 2 : 1;
  static constexpr int kCount = static_cast<int>(Params::size) + (kInstance ? 1 : 0);

  template <std::size_t... I>
  static bool TestImpl([[maybe_unused]] lua_State* L, [[maybe_unused]] bool plainFunctions,
                       std::index_sequence<I...>) {
    return (Arg<typename At<I, Params>::type>::Test(L, kBase + static_cast<int>(I), plainFunctions) && ...);
  }
  static bool Test(lua_State* L, int n, bool plainFunctions) {
    return n == kCount && TestImpl(L, plainFunctions, std::make_index_sequence<Params::size>{});
  }

  template <bool Checked, std::size_t... I>
  static int InvokeImpl([[maybe_unused]] lua_State* L, std::index_sequence<I...>) {
    using SelfT = std::conditional_t<std::is_void_v<T>, typename Tr::Owner, T>;
    [[maybe_unused]] SelfT* self = nullptr;
    if constexpr (kInstance) self = CheckSelf<SelfT>(L);
    // Braced initialisation reads the arguments left to right, so the first bad one
    // is the one reported.
    std::tuple<typename Arg<typename At<I, Params>::type>::Storage...> args{
        Arg<typename At<I, Params>::type>::template Read<Checked>(L, kBase + static_cast<int>(I))...};
    auto call = [&]() -> decltype(auto) {
      if constexpr (Tr::kMember)
        return (static_cast<typename Tr::Owner*>(self)->*F)(
            Arg<typename At<I, Params>::type>::Pass(std::get<I>(args))...);
      else if constexpr (kFreeInstance)
        return F(*self, Arg<typename At<I, Params>::type>::Pass(std::get<I>(args))...);
      else
        return F(Arg<typename At<I, Params>::type>::Pass(std::get<I>(args))...);
    };
    int pushed = 0;
    if constexpr (std::is_void_v<typename Tr::Ret>) {
      call();
    } else {
      PushResult<typename Tr::Ret>(L, call());
      pushed = 1;
    }
    ((pushed += Arg<typename At<I, Params>::type>::PushOut(L, std::get<I>(args))), ...);
    return pushed;
  }
  template <bool Checked>
  static int Invoke(lua_State* L) {
    return InvokeImpl<Checked>(L, std::make_index_sequence<Params::size>{});
  }
};

template <FixedName Cls, FixedName Name, bool Ctor>
int NoForm(lua_State* L) {
  if constexpr (Ctor)
    lua_pushfstring(L, "invalid arguments to ctor method: %s.New", Cls.c_str());
  else
    lua_pushfstring(L, "invalid arguments to method: %s.%s", Cls.c_str(), Name.c_str());
  luaL_traceback(L, L, lua_tostring(L, -1), 1);
  lua_remove(L, -2);
  return -1;
}

template <class T, FixedName Cls, FixedName Name, bool Ctor, auto... Forms>
int Dispatch(lua_State* L) {
  int r = Run(L, Name.c_str(), [L]() -> int {
    const int n = lua_gettop(L);
    if constexpr (sizeof...(Forms) == 1) {
      using F0 = Form<Forms..., T>;
      if (n != F0::kCount) {
        // A constructor reports the class it could not make, whatever its form count.
        if constexpr (Ctor) return NoForm<Cls, Name, Ctor>(L);
        lua_pushfstring(L, "no overload for method takes '%d' arguments", n);
        return -1;
      }
      return F0::template Invoke<true>(L);
    } else {
      int result = -2;
      // Where the count alone picks the form, a plain Lua function is the callback it
      // takes; where several forms share the count, the types decide, and only nil or
      // a constructed callback passes for a callback parameter.
      const bool plainFunctions = ((Form<Forms, T>::kCount == n ? 1 : 0) + ...) == 1;
      // The first form whose count and types match, in listed order.
      ((result == -2 && Form<Forms, T>::Test(L, n, plainFunctions)
            ? (result = Form<Forms, T>::template Invoke<false>(L))
            : 0),
       ...);
      if (result == -2) return NoForm<Cls, Name, Ctor>(L);
      return result;
    }
  });
  return r >= 0 ? r : lua_error(L);
}

}  // namespace detail

// ---------------------------------------------------------------- members

// A function; several forms are tried in the listed order (overloads and defaults).
template <FixedName Name, auto... Forms>
struct Fn {
  static_assert(sizeof...(Forms) > 0);
  template <class T, FixedName Cls>
  static void Register(LuaState& s) {
    constexpr bool isStatic = (!detail::Form<Forms, T>::kInstance && ...);
    s.RegFunction(Name.c_str(), &detail::Dispatch<T, Cls, Name, false, Forms...>, isStatic);
  }
};

// The constructor "New".
template <auto... Forms>
struct New {
  static_assert(sizeof...(Forms) > 0);
  template <class T, FixedName Cls>
  static void Register(LuaState& s) {
    s.RegFunction("New", &detail::Dispatch<void, Cls, "New", true, Forms...>, true);
  }
};

namespace detail {

template <class T>
constexpr bool kIsFunctionPointer = std::is_pointer_v<T>&& std::is_function_v<std::remove_pointer_t<T>>;

template <FixedName Name>
[[noreturn]] void ThrowNilIndex() {
  throw std::runtime_error(std::string("attempt to index ") + Name.c_str() + " on a nil value");
}

template <class T, FixedName Name>
T* VarSelf(lua_State* L) {
  bool ok = false;
  void* p = ToObject(L, 1, ClassOf<T>(), &ok);
  if (!p) ThrowNilIndex<Name>();
  return static_cast<T*>(p);
}

template <class V>
void PushValue(lua_State* L, V& v) {
  if constexpr (StackType<Plain<V>>)
    Stack<Plain<V>>::Push(L, v);
  else if constexpr (std::is_pointer_v<Plain<V>>)
    Stack<Plain<V>>::Push(L, v);
  else
    Stack<Plain<V>*>::Push(L, &v);
}

template <class V>
V CheckValue(lua_State* L, int i) {
  if constexpr (StackType<V>) {
    return Stack<V>::Check(L, i);
  } else {
    V* p = Stack<V*>::Check(L, i);
    if (!p) throw ArgError(i, TypeError(ClassOf<V>()->Name(), luaL_typename(L, i)));
    return *p;
  }
}

template <class T, FixedName Name, auto Get>
int Getter(lua_State* L) {
  int r = Run(L, Name.c_str(), [L]() -> int {
    using G = decltype(Get);
    if constexpr (std::is_member_object_pointer_v<G>) {
      T* self = VarSelf<T, Name>(L);
      PushValue(L, self->*Get);
    } else if constexpr (std::is_member_function_pointer_v<G>) {
      T* self = VarSelf<T, Name>(L);
      PushResult<typename FnTraits<G>::Ret>(L, (self->*Get)());
    } else if constexpr (kIsFunctionPointer<G>) {
      if constexpr (FnTraits<G>::Params::size == 1) {
        T* self = VarSelf<T, Name>(L);
        PushResult<typename FnTraits<G>::Ret>(L, Get(*self));
      } else {
        PushResult<typename FnTraits<G>::Ret>(L, Get());
      }
    } else {  // pointer to a static variable
      PushValue(L, *Get);
    }
    return 1;
  });
  return r >= 0 ? r : lua_error(L);
}

template <class T, FixedName Name, auto Get, auto Set>
int Setter(lua_State* L) {
  int r = Run(L, Name.c_str(), [L]() -> int {
    using S = decltype(Set);
    using G = decltype(Get);
    if constexpr (std::is_same_v<S, std::nullptr_t>) {
      if constexpr (std::is_member_object_pointer_v<G>) {
        using V = Plain<decltype(std::declval<T&>().*Get)>;
        T* self = VarSelf<T, Name>(L);
        self->*Get = CheckValue<V>(L, 2);
      } else {
        using V = Plain<decltype(*Get)>;
        *Get = CheckValue<V>(L, 2);
      }
    } else if constexpr (std::is_member_function_pointer_v<S>) {
      using V = Plain<typename At<0, typename FnTraits<S>::Params>::type>;
      T* self = VarSelf<T, Name>(L);
      (self->*Set)(CheckValue<V>(L, 2));
    } else if constexpr (FnTraits<S>::Params::size == 2) {
      using V = Plain<typename At<1, typename FnTraits<S>::Params>::type>;
      T* self = VarSelf<T, Name>(L);
      Set(*self, CheckValue<V>(L, 2));
    } else {
      using V = Plain<typename At<0, typename FnTraits<S>::Params>::type>;
      Set(CheckValue<V>(L, 2));
    }
    return 0;
  });
  return r >= 0 ? r : lua_error(L);
}

}  // namespace detail

// A variable. Get: a data member (readable and writable unless Set is kReadOnly), a
// pointer to a static variable, a getter (member function, static function, or free
// function taking T&). Set: a setter of the same kinds, or none for read-only.
template <FixedName Name, auto Get, auto Set = nullptr>
struct Var {
  template <class T, FixedName Cls>
  static void Register(LuaState& s) {
    using G = decltype(Get);
    using S = std::remove_cv_t<decltype(Set)>;
    constexpr bool writableField =
        std::is_same_v<S, std::nullptr_t> &&
        (std::is_member_object_pointer_v<G> || (std::is_pointer_v<G> && !detail::kIsFunctionPointer<G>));
    lua_CFunction set = nullptr;
    if constexpr (writableField || (!std::is_same_v<S, std::nullptr_t> && !std::is_same_v<S, ReadOnly>))
      set = &detail::Setter<T, Name, Get, Set>;
    constexpr bool isStatic = [] {
      if constexpr (std::is_member_pointer_v<G>)
        return false;
      else if constexpr (detail::kIsFunctionPointer<G>)
        return detail::FnTraits<G>::Params::size == 0;
      else
        return true;  // a pointer to a static variable
    }();
    s.RegVar(Name.c_str(), &detail::Getter<T, Name, Get>, set, isStatic);
  }
};

// ---------------------------------------------------------------- events

namespace detail {

// Subscribes Lua functions to an Engine::Action: one target object per Lua function
// and action (sharing the function's callback event object), so "-" with the same
// function finds the same (object, member) pair the engine removes by identity.
// A target whose Lua state has closed drops out of its action: when the action next
// calls it, and when a script next adds to or removes from that action.
template <class... A>
struct ActionTarget {
  std::shared_ptr<CallbackEvent> ev;
  Engine::Action<A...>* action = nullptr;
  void Call(A... args) {
    if (ev->func.IsNone()) {
      Engine::Action<A...>* from = action;
      from->Remove(this, &ActionTarget::Call);
      ReleaseSubscription(from, this);  // may be the last hold of this target
      return;
    }
    if (ev->withSelf)
      ev->func.Call(ev->self, args...);
    else
      ev->func.Call(args...);
  }
};

// The callback at `pos` for a member that keeps it by its event object: a value made by
// Fn's constructor, or a Lua function converted to Fn; nil gives an empty value. Any
// other value, a look-alike callback type's included, is a type error.
template <class Fn>
CallbackValue<Fn> CallbackArgAt(lua_State* L, int pos) {
  using S = Stack<Fn>;
  if (CallbackValue<Fn>* v = S::Box(L, pos)) return *v;
  if (lua_isfunction(L, pos)) return S::Make(L, pos, 0);
  if (!lua_isnil(L, pos)) ThrowTypeError(L, pos, S::Type()->Name());
  return {};
}

// The callback type of an event's subscribers: the event's Handler (Engine::Event), else
// the plain std::function of the action's arguments.
template <class... A>
std::function<void(A...)> PlainHandlerOf(const Engine::Action<A...>*);
template <class E, class = void>
struct EventHandlerOf {
  using type = decltype(PlainHandlerOf(static_cast<const E*>(nullptr)));
};
template <class E>
struct EventHandlerOf<E, std::void_t<typename E::Handler>> {
  using type = typename E::Handler;
};

// The subscriber for the Lua function at `pos`, or for a callback value of exactly the
// event's type made from one (by its constructor, with or without self). Null for nil;
// any other value is an error.
template <class Fn, class... A>
std::shared_ptr<ActionTarget<A...>> TargetFor(lua_State* L, int pos, Engine::Action<A...>& action) {
  LuaState* s = LuaState::From(L);
  RequireRegistered(ClassOf<Fn>());
  std::shared_ptr<CallbackEvent> ev;
  if (auto* value = Stack<Fn>::Box(L, pos)) {
    if (!value->event) throw LuaException("a callback made outside Lua cannot be added to an event");
    ev = value->event;
  } else {
    const int t = lua_type(L, pos);
    if (t == LUA_TNIL) return nullptr;
    // A callback of a look-alike type, or no function at all, would never be called.
    if (t != LUA_TFUNCTION) throw LuaException(TypeError(ClassOf<Fn>()->Name(), luaL_typename(L, pos)));
    LuaFunction f = Stack<LuaFunction>::To(L, pos);
    if (f.IsNone()) return nullptr;
    ev = EventFor(*s, ClassOf<Fn>(), f, nullptr);
  }
  for (const auto& [owner, target] : ev->actionTargets)
    if (owner == &action)
      if (std::shared_ptr<void> live = target.lock())
        return std::static_pointer_cast<ActionTarget<A...>>(live);
  std::erase_if(ev->actionTargets, [](const auto& e) { return e.second.expired(); });
  auto t = std::make_shared<ActionTarget<A...>>();
  t->ev = ev;
  t->action = &action;
  ev->actionTargets.emplace_back(&action, t);
  return t;
}

template <class... A>
void DropClosedSubscribers(Engine::Action<A...>& action) {
  for (const auto& [target, count] : TakeClosedSubscriptions(&action)) {
    auto* t = static_cast<ActionTarget<A...>*>(target.get());
    for (int i = 0; i < count; ++i) action.Remove(t, &ActionTarget<A...>::Call);
  }
}

template <class Fn, class... A>
void ApplyEventOp(lua_State* L, Engine::Action<A...>& action, int op) {
  DropClosedSubscribers(action);
  auto target = TargetFor<Fn, A...>(L, -1, action);
  if (!target) return;
  if (op == 1) {
    action.Add(target.get(), &ActionTarget<A...>::Call);
    HoldSubscription(&action, target, target->ev.get());
  } else if (op == 2) {
    if (!action.Contains(target.get(), &ActionTarget<A...>::Call)) return;
    action.Remove(target.get(), &ActionTarget<A...>::Call);
    ReleaseSubscription(&action, target.get());
  }
}

template <FixedName Cls, FixedName Name>
[[noreturn]] void ThrowEventAssign() {
  throw std::runtime_error(
      std::string("The event '") + Cls.c_str() + "." + Name.c_str() +
      "' can only appear on the left hand side of += or -= when used outside of the type '" + Cls.c_str() +
      "'");
}

template <class T, FixedName Cls, FixedName Name, auto Member>
int EventGetter(lua_State* L) {
  int r = Run(L, Name.c_str(), [L]() -> int {
    if constexpr (std::is_member_object_pointer_v<decltype(Member)>) VarSelf<T, Name>(L);
    PushEventObject(L, Name.c_str());
    return 1;
  });
  return r >= 0 ? r : lua_error(L);
}

template <class T, FixedName Cls, FixedName Name, auto Member>
int EventSetter(lua_State* L) {
  int r = Run(L, Name.c_str(), [L]() -> int {
    int op = 0;
    if (!ReadEventOp(L, 2, &op)) ThrowEventAssign<Cls, Name>();
    if constexpr (std::is_member_object_pointer_v<decltype(Member)>) {
      T* self = VarSelf<T, Name>(L);
      auto& event = self->*Member;
      ApplyEventOp<typename EventHandlerOf<Plain<decltype(event)>>::type>(L, event, op);
    } else {
      ApplyEventOp<typename EventHandlerOf<Plain<decltype(*Member)>>::type>(L, *Member, op);
    }
    lua_pop(L, 1);
    return 0;
  });
  return r >= 0 ? r : lua_error(L);
}

}  // namespace detail

// A member registered as a plain lua_CFunction, for what reads its own arguments (a
// typed-callback constructor, a member that takes several kinds of value at once).
// `IsStatic`: called on the class, without an object.
template <FixedName Name, lua_CFunction F, bool IsStatic = false>
struct RawFn {
  template <class T, FixedName Cls>
  static void Register(LuaState& s) {
    s.RegFunction(Name.c_str(), F, IsStatic);
  }
};

// An event: an Engine::Action or Engine::Event member (or static). Scripts write
// obj.E = obj.E + f to subscribe and obj.E = obj.E - f to unsubscribe, f a function or a
// callback value of the event's own type; any other assignment is an error.
template <FixedName Name, auto Member>
struct Event {
  template <class T, FixedName Cls>
  static void Register(LuaState& s) {
    s.RegEvent(Name.c_str(), &detail::EventGetter<T, Cls, Name, Member>,
               &detail::EventSetter<T, Cls, Name, Member>,
               !std::is_member_object_pointer_v<decltype(Member)>);
  }
};

// ---------------------------------------------------------------- containers

namespace detail {
template <class T>
int EngineEq(lua_State* L) {
  bool ok = false;
  void* a = ToObject(L, 1, ClassOf<T>(), &ok);
  void* b = ToObject(L, 2, ClassOf<T>(), &ok);
  lua_pushboolean(L, a == b);
  return 1;
}
}  // namespace detail

// A class: its type, its declared base (void for none) and its dotted full name; the
// Lua name is the last component ("Game.ComponentSingleton_Game_AudioManager").
template <class T, class Base, FixedName Full, class... Members>
struct Class {
  static void Register(LuaState& s) {
    ClassInfo* c = ClassOf<T>();
    c->name = Full.c_str();
    c->engineObject = kIsEngineObject<T>;
    const ClassInfo* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
      LinkBase<T, Base>();
      base = ClassOf<Base>();
    }
    if constexpr (kIsEngineObject<T>)
      RegisterEngineClass(typeid(T), {c, [](Engine::Object* o) -> void* { return dynamic_cast<T*>(o); }});
    s.BeginClass(c, base);
    (Members::template Register<T, Full>(s), ...);
    if constexpr (kIsEngineObject<T>) s.RegFunction("__eq", &detail::EngineEq<T>);
    s.EndClass();
  }
};

// A static library: a plain table of static functions and variables.
template <FixedName Full, class... Members>
struct StaticLib {
  static void Register(LuaState& s) {
    const char* full = Full.c_str();
    const char* dot = nullptr;
    for (const char* p = full; *p; ++p)
      if (*p == '.') dot = p;
    s.BeginStaticLibs(dot ? dot + 1 : full);
    (Members::template Register<void, Full>(s), ...);
    s.EndStaticLibs();
  }
};

// One member of an enumeration.
template <FixedName Name, auto V>
struct EnumValue {
  template <class E, FixedName Cls>
  static void Register(LuaState& s) {
    s.RegVar(
        Name.c_str(),
        [](lua_State* L) -> int {
          Stack<decltype(V)>::Push(L, V);
          return 1;
        },
        nullptr, true);
  }
};

// An enumeration: its members in declaration order, then "IntToEnum" (any integer,
// also one that names no member; a non-number gives the member with value 0).
template <class E, FixedName Full, class... Values>
struct Enum {
  static_assert(std::is_enum_v<E>);
  static void Register(LuaState& s) {
    ClassInfo* c = ClassOf<E>();
    c->name = Full.c_str();
    s.BeginEnum(c);
    (Values::template Register<E, Full>(s), ...);
    s.RegFunction(
        "IntToEnum",
        [](lua_State* L) -> int {
          const auto v = SaturateToInteger<std::int64_t>(lua_tonumber(L, 1));
          PushEnum(L, ClassOf<E>(), v);
          return 1;
        },
        true);
    s.EndEnum();
  }
};

}  // namespace Lua

// Declares a wrapper: a class with one static Register, the name LuaBinder lists.
#define VELMORA_DECLARE_LUA_WRAP(WrapName)    \
  struct WrapName {                           \
    static void Register(::Lua::LuaState& L); \
  }

// Defines a wrapper from its member table (see the top of this file).
// (The table is a namespace-scope alias so that lambdas in it have linkage.)
#define VELMORA_LUA_WRAPPER(WrapName, ...) \
  VELMORA_DECLARE_LUA_WRAP(WrapName);      \
  using WrapName##Table = __VA_ARGS__;     \
  void WrapName::Register(::Lua::LuaState& L) { WrapName##Table::Register(L); }
