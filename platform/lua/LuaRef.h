#pragma once
// Handles to Lua functions and tables. The same Lua value always has the same
// reference number while any handle to it lives; the number is released through the
// state's delayed-release queue (drained each frame and on the host's collect call)
// when the last handle goes. Dispose drops only this handle, never the value for its
// other holders. Once the state closes, every handle reads as none.

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/lua/LuaState.h"

namespace Lua {

class LuaRef {
 public:
  LuaRef() = default;
  LuaRef(const LuaRef& o) : d_(o.d_) {
    if (d_) ++d_->holders;
  }
  LuaRef(LuaRef&& o) noexcept : d_(std::exchange(o.d_, nullptr)) {}
  LuaRef& operator=(const LuaRef& o) {
    if (this != &o) {
      if (o.d_) ++o.d_->holders;
      Dispose();
      d_ = o.d_;
    }
    return *this;
  }
  LuaRef& operator=(LuaRef&& o) noexcept {
    if (this != &o) {
      Dispose();
      d_ = std::exchange(o.d_, nullptr);
    }
    return *this;
  }
  ~LuaRef() { Dispose(); }

  // Takes one holder of `d` (already counted by MakeRef).
  static LuaRef Adopt(detail::RefData* d) {
    LuaRef r;
    r.d_ = d;
    return r;
  }

  // None: no value, released, or its state has closed.
  bool IsNone() const { return !d_ || !d_->state || d_->ref < 1; }
  explicit operator bool() const { return !IsNone(); }
  int GetReference() const { return IsNone() ? 0 : d_->ref; }
  LuaState* State() const { return d_ ? d_->state : nullptr; }
  std::uint64_t Generation() const { return d_ ? d_->generation : 0; }
  std::uint32_t Holders() const { return d_ ? d_->holders : 0; }
  // Pushes the value, or nil when none.
  void Push(lua_State* L) const {
    if (IsNone())
      lua_pushnil(L);
    else
      lua_rawgeti(L, LUA_REGISTRYINDEX, d_->ref);
  }
  // Drops this handle; the value is released when its last holder goes.
  void Dispose() {
    if (d_) LuaState::DropRef(std::exchange(d_, nullptr));
  }
  // Equal when both are live with the same number (the same Lua value).
  bool operator==(const LuaRef& o) const { return !IsNone() && !o.IsNone() && d_ == o.d_; }

 protected:
  explicit LuaRef(detail::RefData* d) : d_(d) {}
  // The state's raw state, or throws LuaException("LuaFunction has been disposed").
  lua_State* Live() const {
    if (IsNone()) ThrowDisposed();
    return d_->state->L();
  }
  [[noreturn]] static void ThrowDisposed();
  detail::RefData* d_ = nullptr;
};

class LuaFunction : public LuaRef {
 public:
  LuaFunction() = default;
  explicit LuaFunction(LuaRef r) : LuaRef(std::move(r)) {}
  // Protected calls: a Lua error becomes a LuaException with the Lua error text, and
  // the stack is back at its height before the call either way.
  template <class... A>
  void Call(const A&... args) const;
  // Call with the parameter types spelled out: a parameter of type `std::vector<E>&`
  // is a buffer the function fills. It goes as a fresh table of its elements, and after
  // the call each element is read back from its slot of that table (a slot that does
  // not hold an E leaves its element as it was; the buffer keeps its size).
  template <class... P>
  void CallFilling(P... args) const;
  // The first result read strictly as R (a wrong kind throws LuaException).
  template <class R, class... A>
  R Invoke(const A&... args) const;
};

class LuaTable : public LuaRef {
 public:
  LuaTable() = default;
  explicit LuaTable(LuaRef r) : LuaRef(std::move(r)) {}
  // The function stored under `name`, or none.
  LuaFunction GetFunction(std::string_view name) const;
  template <class R>
  R Get(std::string_view key) const;
  template <class V>
  void Set(std::string_view key, const V& value) const;
  // Calls the function stored under `name` with exactly the given arguments.
  template <class... A>
  void Call(std::string_view name, const A&... args) const;
  template <class R, class... A>
  R Invoke(std::string_view name, const A&... args) const;
};

}  // namespace Lua
