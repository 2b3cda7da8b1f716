/*
 * Turns UI events into calls of Lua functions. performEvent gathers the values of the parameter
 * components on the same object and passes them either to OverrideFunc or, with the receiver
 * description, to the host's router function for that number of values. Trigger goes the other
 * way: it raises the matching pointer event on the object from code, after checking that the
 * component is active. The toggle kind listens to its toggle instead and calls performEvent only
 * on a real change of state. Registration at the end makes the types known to the engine by name.
 */
#include "shell/lua/LuaUIEvent.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "framework/logging/Debuger.h"
#include "shell/lua/LuaManager.h"
#include "shell/lua/LuaUIEventFields.h"

namespace Game::detail {
// The receiver description as the routers get it: it reads as nil in Lua once its
// component is destroyed.
struct RouterData {
  // Points into the component itself, so it must not be used beyond the component's life; `life`
  // is what lets the Lua side notice the end.
  LuaUIEvent::Data* data;
  const std::shared_ptr<Engine::ObjectLife>* life;
};
}  // namespace Game::detail

namespace Lua {
// This specialization has to stand before the first call that passes a RouterData, since the call
// templates pick their Push through it.
template <>
struct Stack<Game::detail::RouterData> {
  static void Push(lua_State* L, const Game::detail::RouterData& d) {
    PushObject(L, d.data, ClassOf<Game::LuaUIEvent::Data>(), d.life);
  }
};
}  // namespace Lua

namespace Game {

void LuaUIEventParamToggleValue::Awake() {
  toggle = Engine::Ref<Engine::Toggle>(GetComponent<Engine::Toggle>());
}

// A missing or destroyed toggle gives an empty value rather than false, so scripts can tell it
// from a toggle that is off.
LuaValue LuaUIEventParamToggleValue::GetValue() {
  Engine::Toggle* t = toggle.Get();
  return t ? LuaValue(t->IsOn()) : LuaValue();
}

LuaValue LuaUIEventParamLuaDel::GetValue() {
  LuaComponent* c = paramBehaviour.Get();
  if (!c) return {};
  const Lua::LuaTable table = c->Table();
  // The table is passed as the first argument too, so the Lua function can be written as a method
  // with self. Without a usable table the result is an empty value.
  return LuaManager::Invoke<LuaValue>(table, paramFuncName, table);
}

Lua::LuaTable LuaUIEvent::Data::ReceiverTable() const {
  LuaComponent* c = luaBehaviour.Get();
  return c ? c->Table() : Lua::LuaTable();
}

void LuaUIEvent::performEvent() {
  if (!LuaManager::Singleton()) return;
  if (!eveParams) {
    try {
      // Filled in a local list first: if the search throws, eveParams stays unset and the next
      // event tries again. Once set, the list is kept, so parameter components added later are not
      // seen.
      std::vector<Engine::Ref<ILuaUIEventParam>> found;
      for (ILuaUIEventParam* p : gameObject()->GetComponents<ILuaUIEventParam>()) found.emplace_back(p);
      eveParams = std::move(found);
    } catch (const std::exception&) {
      Engine::Debug::LogError("cache eve Failed!!");
      return;
    }
  }
  // Every parameter is read at every event, in component order; three at most are sent.
  std::vector<LuaValue> values;
  values.reserve(eveParams->size());
  // A destroyed parameter still takes its place with an empty value, so later ones do not shift.
  // With 7, a destroyed one and "a", the values are 7, empty, "a" and n is 3.
  for (const auto& p : *eveParams) values.push_back(p ? p->GetValue() : LuaValue());
  const size_t n = values.size();

  // The override replaces the router altogether and gets the values alone, so it works even when
  // no receiver component is set.
  if (OverrideFunc) {
    if (n == 0)
      LuaManager::Call(OverrideFunc);
    else if (n == 1)
      LuaManager::Call(OverrideFunc, values[0]);
    else if (n == 2)
      LuaManager::Call(OverrideFunc, values[0], values[1]);
    else
      LuaManager::Call(OverrideFunc, values[0], values[1], values[2]);
    return;
  }
  // The routers need a receiver, so without one the event ends here, although the parameters have
  // already been read.
  if (!onEventData.luaBehaviour) return;
  LuaManager* host = LuaManager::Singleton();
  const detail::RouterData data{&onEventData, &Life()};
  if (n == 0)
    LuaManager::Call(host->UiListenerNoParam(), data);
  else if (n == 1)
    LuaManager::Call(host->UiListenerOneParam(), data, values[0]);
  else if (n == 2)
    LuaManager::Call(host->UiListenerTwoParam(), data, values[0], values[1]);
  else
    LuaManager::Call(host->UiListenerThreeParam(), data, values[0], values[1], values[2]);
}

// The shared gate of the kinds below: they send their event only when this returns true. Their own
// true means that the event was sent, not that a Lua function ran.
bool LuaUIEvent::Trigger() {
  if (IsActiveAndEnabled()) return true;
  Debuger::LuaLogError("LuaUIEvent:Trigger ERROR!Can't trigger with UnActive Object", this);
  return false;
}

// Goes through the engine's event dispatch on the object instead of calling performEvent directly,
// so a triggered event takes the route of a pointer event.
void LuaUIEvent::Send(Engine::PointerEvent kind) {
  Engine::PointerEventData data(Engine::EventSystem::Current());
  Engine::ExecuteEvents::Execute(gameObject(), data, kind);
}

bool LuaUIEventClick::Trigger() {
  if (!LuaUIEvent::Trigger()) return false;
  Send(Engine::PointerEvent::Click);
  return true;
}
bool LuaUIEventPressDown::Trigger() {
  if (!LuaUIEvent::Trigger()) return false;
  Send(Engine::PointerEvent::Down);
  return true;
}
bool LuaUIEventPressUp::Trigger() {
  if (!LuaUIEvent::Trigger()) return false;
  Send(Engine::PointerEvent::Up);
  return true;
}
bool LuaUIEventPointerExit::Trigger() {
  if (!LuaUIEvent::Trigger()) return false;
  Send(Engine::PointerEvent::Exit);
  return true;
}

// Unsubscribing here as well as in OnDestroy keeps the toggle from calling a deleted listener; the
// second call finds `toggle` empty and does nothing.
LuaUIEventToggle::~LuaUIEventToggle() { Unsubscribe(); }

void LuaUIEventToggle::Awake() {
  toggle = Engine::Ref<Engine::Toggle>(GetComponent<Engine::Toggle>());
  if (Engine::Toggle* t = toggle.Get()) {
    // The starting state is stored before subscribing, so the first notification is compared with
    // the toggle's real state.
    isOnCached = t->IsOn();
    t->onValueChanged.Add(this, &LuaUIEventToggle::OnToggleValueChanged);
  }
}

void LuaUIEventToggle::OnDestroy() { Unsubscribe(); }

void LuaUIEventToggle::Unsubscribe() {
  if (Engine::Toggle* t = toggle.Get())
    t->onValueChanged.Remove(this, &LuaUIEventToggle::OnToggleValueChanged);
  toggle.Reset();
}

// The argument is ignored in favour of the toggle's current state, and a notification that brings
// no change is dropped. With the cache false, onEve false and the toggle switched on, the cache
// becomes true but no event is sent.
void LuaUIEventToggle::OnToggleValueChanged(bool) {
  Engine::Toggle* t = toggle.Get();
  if (!t) return;
  const bool on = t->IsOn();
  if (on == isOnCached) return;
  // Updated before performEvent, because a script run there may set the toggle again and the
  // nested notification must compare with the new state.
  isOnCached = on;
  if ((on && onEve) || (!on && offEve)) performEvent();
}

bool LuaUIEventToggle::Trigger() {
  if (!LuaUIEvent::Trigger()) return false;
  Send(Engine::PointerEvent::Click);
  return true;
}

}  // namespace Game

namespace Game {
namespace {
template <class T>
void RegisterKind(const char* name) {
  // The `template` keyword is needed because the type of Register's result depends on T; without
  // it, the `<` after Field would parse as a comparison.
  Engine::ComponentRegistry::Register<T>(name).template Field<LuaUIEvent::Data>("onEventData",
                                                                                &T::onEventData);
}
}  // namespace

void RegisterLuaUIEventTypes() {
  RegisterKind<LuaUIEventClick>("LuaUIEventClick");
  RegisterKind<LuaUIEventPressDown>("LuaUIEventPressDown");
  RegisterKind<LuaUIEventPressUp>("LuaUIEventPressUp");
  RegisterKind<LuaUIEventPointerEnter>("LuaUIEventPointerEnter");
  RegisterKind<LuaUIEventPointerExit>("LuaUIEventPointerExit");
  RegisterKind<LuaUIEventBeginDrag>("LuaUIEventBeginDrag");
  RegisterKind<LuaUIEventDrag>("LuaUIEventDrag");
  RegisterKind<LuaUIEventEndDrag>("LuaUIEventEndDrag");
  RegisterKind<LuaUIEventDrop>("LuaUIEventDrop");
  Engine::ComponentRegistry::Register<LuaUIEventToggle>("LuaUIEventToggle")
      .Field<LuaUIEvent::Data>("onEventData", &LuaUIEventToggle::onEventData)
      .Field("onEve", &LuaUIEventToggle::onEve)
      .Field("offEve", &LuaUIEventToggle::offEve);
  Engine::ComponentRegistry::Register<LuaUIEventParamBool>("LuaUIEventParamBool")
      .Field("value", &LuaUIEventParamBool::value);
  Engine::ComponentRegistry::Register<LuaUIEventParamInt>("LuaUIEventParamInt")
      .Field("value", &LuaUIEventParamInt::value);
  Engine::ComponentRegistry::Register<LuaUIEventParamString>("LuaUIEventParamString")
      .Field("value", &LuaUIEventParamString::value);
  Engine::ComponentRegistry::Register<LuaUIEventParamObject>("LuaUIEventParamObject")
      .Field("value", &LuaUIEventParamObject::value);
  // No fields to set: Awake finds the toggle on the component's own object.
  Engine::ComponentRegistry::Register<LuaUIEventParamToggleValue>("LuaUIEventParamToggleValue");
  Engine::ComponentRegistry::Register<LuaUIEventParamLuaDel>("LuaUIEventParamLuaDel")
      .Field("paramBehaviour", &LuaUIEventParamLuaDel::paramBehaviour)
      .Field("paramFuncName", &LuaUIEventParamLuaDel::paramFuncName);
}

}  // namespace Game
