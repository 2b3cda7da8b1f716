#pragma once
// Typed callbacks made from Lua functions. A callback type is a std::function<Sig> (the
// base library's generic callbacks) or a named Engine::Delegate of a signature, which is
// a type of its own even where another has the same signature; the delegate factory
// registers each one (its name and hooks) in the state. Every
// callback made from the same Lua function (and self table) shares one event object,
// found again through the state's weak registry keyed by the reference numbers, so a
// function added to an event can be removed by passing it again. The event object
// holds the function and self references; they are released when the last callback
// over it goes, never while another holder still uses them.
//
// In Lua a callback value is a userdata of exactly its callback type (never one of a
// look-alike type of the same signature): where several
// forms of a function take the call's number of arguments, a callback parameter
// accepts nil or such a value (made by the type's Lua constructor), never a plain
// function; a function with one form, or a form that alone takes that number of
// arguments, also takes the plain function.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "platform/lua/Stack.h"

namespace Lua {

struct CallbackEvent {
  const ClassInfo* type = nullptr;  // the callback type this object serves
  LuaFunction func;
  LuaTable self;
  bool withSelf = false;
  // Per engine event this function was added to: its subscriber object (which owns us).
  std::vector<std::pair<const void*, std::weak_ptr<void>>> actionTargets;
  // Equal when both hold the same live function and the same self (two nones match).
  bool operator==(const CallbackEvent& o) const {
    return func == o.func && (self.IsNone() ? o.self.IsNone() : self == o.self) && withSelf == o.withSelf;
  }
};

// The registry key of a function (and self): func, or func * 2^32 + self (0 for none).
inline std::uint64_t CallbackKey(const LuaFunction& f) {
  return static_cast<std::uint64_t>(f.GetReference());
}
inline std::uint64_t CallbackKey(const LuaFunction& f, const LuaTable& self) {
  return (static_cast<std::uint64_t>(f.GetReference()) << 32) +
         static_cast<std::uint64_t>(self.GetReference());
}

// The event object of a callback type for a function (and self), shared with earlier
// callbacks of that type; made and registered when there is none.
std::shared_ptr<CallbackEvent> EventFor(LuaState& state, const ClassInfo* type, const LuaFunction& f,
                                        const LuaTable* self);
// The callback types the delegate factory registered (process-wide, main thread).
void RegisterCallbackType(const ClassInfo* type);
void ClearCallbackTypes();
bool IsCallbackTypeRegistered(const ClassInfo* type);
std::size_t CallbackTypeCount();
// Throws "Delegate {0} not register" unless `type` is registered.
void RequireRegistered(const ClassInfo* type);

// Engine events hold their subscribers by pointer: these keep a subscribed target
// alive while `action` holds it (counted per subscription). `event` is the target's
// event object, which tells when the target's Lua state has closed.
void HoldSubscription(const void* action, std::shared_ptr<void> target, const CallbackEvent* event);
void ReleaseSubscription(const void* action, const void* target);
// Takes the holds of every target of `action` whose Lua state has closed, each with
// the number of times it was added; the caller removes them from the action.
std::vector<std::pair<std::shared_ptr<void>, int>> TakeClosedSubscriptions(const void* action);

// Event objects: the getter of an event variable pushes one; "+" and "-" with a
// function make the operation object its setter accepts (op 1 add, 2 remove).
void PushEventObject(lua_State* L, const char* name);
// Reads the operation object at `idx`: its op, and pushes its function. False when the
// value is not an operation object (nothing pushed).
bool ReadEventOp(lua_State* L, int idx, int* op);

template <class Fn>
struct CallbackValue {
  Fn fn;
  std::shared_ptr<CallbackEvent> event;  // null for callbacks made in C++
};

// The stack forms of callback type Fn (a std::function, or a named Engine::Delegate of
// the same signature: each is its own type, with its own values in Lua).
template <class Fn, class R, class... A>
struct CallbackStack {
  using Value = CallbackValue<Fn>;
  static const ClassInfo* Type() { return ClassOf<Fn>(); }

  // The callback over an event object: one protected call per invocation.
  static Fn Bind(std::shared_ptr<CallbackEvent> ev) {
    return Fn([ev = std::move(ev)](A... args) -> R {
      if (ev->withSelf) {
        if constexpr (std::is_void_v<R>)
          ev->func.Call(ev->self, args...);
        else
          return ev->func.template Invoke<R>(ev->self, args...);
      } else {
        if constexpr (std::is_void_v<R>)
          ev->func.Call(args...);
        else
          return ev->func.template Invoke<R>(args...);
      }
    });
  }
  // A callback value from the Lua function at `pos` (and the self table at selfPos).
  static Value Make(lua_State* L, int pos, int selfPos) {
    LuaState* s = LuaState::From(L);
    if (!s) throw LuaException("no bridge state");
    RequireRegistered(Type());
    LuaFunction f = Stack<LuaFunction>::To(L, pos);
    if (f.IsNone()) return {Empty(), nullptr};
    LuaTable self;
    if (selfPos) self = Stack<LuaTable>::To(L, selfPos);
    std::shared_ptr<CallbackEvent> ev = EventFor(*s, Type(), f, selfPos ? &self : nullptr);
    return {Bind(ev), ev};
  }
  // The type's one shared empty callback: does nothing, returns the default.
  static const Fn& Empty() {
    static const Fn empty = Fn([](A...) -> R {
      if constexpr (!std::is_void_v<R>) return R{};
    });
    return empty;
  }

  // A callback value of exactly this type (not one of another type, even of the same
  // signature).
  static Value* Box(lua_State* L, int i) {
    ObjectBox* b = ToBox(L, i);
    return (b && b->cls == Type()) ? static_cast<Value*>(b->ptr) : nullptr;
  }
  static bool Is(lua_State* L, int i) { return lua_isnil(L, i) || Box(L, i) != nullptr; }
  static Fn To(lua_State* L, int i) {
    if (Value* v = Box(L, i)) return v->fn;
    if (lua_isfunction(L, i)) return Make(L, i, 0).fn;
    return nullptr;
  }
  static Fn Check(lua_State* L, int i) {
    if (lua_isnil(L, i)) return nullptr;
    if (Value* v = Box(L, i)) return v->fn;
    if (lua_isfunction(L, i)) return Make(L, i, 0).fn;
    ThrowTypeError(L, i, Type()->Name());
  }
  static void PushValue(lua_State* L, Value v) {
    void* storage =
        PushNewBox(L, Type(), sizeof(Value), [](ObjectBox* b) { static_cast<Value*>(b->ptr)->~Value(); });
    new (storage) Value(std::move(v));
  }
  static void Push(lua_State* L, const Fn& fn) {
    if (!fn)
      lua_pushnil(L);
    else
      PushValue(L, Value{fn, nullptr});
  }
};

template <class R, class... A>
struct Stack<std::function<R(A...)>> : CallbackStack<std::function<R(A...)>, R, A...> {};

template <Engine::DelegateName Name, class R, class... A>
struct Stack<Engine::Delegate<Name, R(A...)>> : CallbackStack<Engine::Delegate<Name, R(A...)>, R, A...> {};

}  // namespace Lua
