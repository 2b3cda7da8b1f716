#include "platform/lua/Callbacks.h"

#include <unordered_set>

namespace Lua {

namespace {
std::unordered_set<const ClassInfo*>& Registered() {
  static std::unordered_set<const ClassInfo*> types;
  return types;
}
}  // namespace

void RegisterCallbackType(const ClassInfo* type) { Registered().insert(type); }
void ClearCallbackTypes() { Registered().clear(); }
bool IsCallbackTypeRegistered(const ClassInfo* type) { return Registered().count(type) != 0; }
std::size_t CallbackTypeCount() { return Registered().size(); }

void RequireRegistered(const ClassInfo* type) {
  if (!IsCallbackTypeRegistered(type)) throw LuaException(std::string("Delegate ") + type->Name() + " not register");
}

std::shared_ptr<CallbackEvent> EventFor(LuaState& state, const ClassInfo* type, const LuaFunction& f,
                                        const LuaTable* self) {
  const std::uint64_t key = self ? CallbackKey(f, *self) : CallbackKey(f);
  if (std::shared_ptr<void> found = state.FindEvent(key)) {
    auto ev = std::static_pointer_cast<CallbackEvent>(found);
    if (ev->type != type)
      throw LuaException(std::string("cannot bind a ") + type->Name() + " to a Lua function already bound as " +
                         ev->type->Name());
    return ev;
  }
  auto ev = std::make_shared<CallbackEvent>();
  ev->type = type;
  ev->func = f;
  if (self) ev->self = *self;
  ev->withSelf = self != nullptr;
  state.AddEvent(key, ev);
  return ev;
}

}  // namespace Lua
