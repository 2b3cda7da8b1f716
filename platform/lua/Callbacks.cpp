/*
 * Keeps the process-wide records behind typed callbacks: which callback types are registered, and
 * which targets engine events still hold. It also finds or makes the event object shared by
 * callbacks over one Lua function, and builds and reads the Lua tables that stand for events and
 * their add or remove operations. The two records have no lock, so they belong to the main thread.
 */
#include "platform/lua/Callbacks.h"

#include <map>
#include <unordered_set>

namespace Lua {

namespace {
std::unordered_set<const ClassInfo*>& Registered() {
  static std::unordered_set<const ClassInfo*> types;
  return types;
}
}  // namespace

namespace {
struct Subscription {
  int count = 0;
  std::shared_ptr<void> target;
  const CallbackEvent* event = nullptr;  // owned by the target
};
// Keyed by action first and target second, so the targets of one action lie side by side.
std::map<std::pair<const void*, const void*>, Subscription>& Subscriptions() {
  static std::map<std::pair<const void*, const void*>, Subscription> subs;
  return subs;
}
}  // namespace

void HoldSubscription(const void* action, std::shared_ptr<void> target, const CallbackEvent* event) {
  Subscription& s = Subscriptions()[{action, target.get()}];
  ++s.count;
  s.target = std::move(target);
  s.event = event;
}

void ReleaseSubscription(const void* action, const void* target) {
  auto it = Subscriptions().find({action, target});
  // After two holds of a pair, the first release leaves count 1 and the second drops the entry and
  // its share of the target. An unknown pair is ignored.
  if (it != Subscriptions().end() && --it->second.count <= 0) Subscriptions().erase(it);
}

std::vector<std::pair<std::shared_ptr<void>, int>> TakeClosedSubscriptions(const void* action) {
  std::vector<std::pair<std::shared_ptr<void>, int>> closed;
  auto& subs = Subscriptions();
  // A null target sorts before the others, so this lands on the first entry of the action.
  for (auto it = subs.lower_bound({action, nullptr}); it != subs.end() && it->first.first == action;) {
    if (it->second.event && it->second.event->func.IsNone()) {
      // The target owns the event, so its share is moved out before the entry is erased.
      closed.emplace_back(std::move(it->second.target), it->second.count);
      it = subs.erase(it);
    } else {
      ++it;
    }
  }
  return closed;
}

void PushEventObject(lua_State* L, const char* name) {
  lua_createtable(L, 0, 1);
  lua_pushstring(L, name);
  lua_setfield(L, -2, "name");
  lua_pushlightuserdata(L, &detail::eventMetaKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  lua_setmetatable(L, -2);
}

bool ReadEventOp(lua_State* L, int idx, int* op) {
  if (lua_type(L, idx) != LUA_TTABLE || !lua_getmetatable(L, idx)) return false;
  lua_pushlightuserdata(L, &detail::eventOpMetaKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  const bool isOp = lua_rawequal(L, -1, -2) != 0;
  // Pops both metatables so that a negative idx is right again for the lua_getfield calls below.
  // The "fn" value stays on the stack for the caller.
  lua_pop(L, 2);
  if (!isOp) return false;
  lua_getfield(L, idx, "op");
  *op = static_cast<int>(lua_tonumber(L, -1));
  lua_pop(L, 1);
  lua_getfield(L, idx, "fn");
  return true;
}

void RegisterCallbackType(const ClassInfo* type) { Registered().insert(type); }
void ClearCallbackTypes() { Registered().clear(); }
bool IsCallbackTypeRegistered(const ClassInfo* type) { return Registered().count(type) != 0; }
std::size_t CallbackTypeCount() { return Registered().size(); }

void RequireRegistered(const ClassInfo* type) {
  if (!IsCallbackTypeRegistered(type))
    throw LuaException(std::string("Delegate ") + type->Name() + " not register");
}

std::shared_ptr<CallbackEvent> EventFor(LuaState& state, const ClassInfo* type, const LuaFunction& f,
                                        const LuaTable* self) {
  // Function reference 5 with self reference 7 gives 5 * 2^32 + 7 = 21474836487; without self the
  // key is just 5.
  const std::uint64_t key = self ? CallbackKey(f, *self) : CallbackKey(f);
  if (std::shared_ptr<void> found = state.FindEvent(type, key))
    return std::static_pointer_cast<CallbackEvent>(found);
  auto ev = std::make_shared<CallbackEvent>();
  ev->type = type;
  ev->func = f;
  if (self) ev->self = *self;
  ev->withSelf = self != nullptr;
  state.AddEvent(type, key, ev);
  return ev;
}

}  // namespace Lua
