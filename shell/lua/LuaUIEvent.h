#pragma once
// UI event routing to Lua: a LuaUIEvent on a control collects the values of the
// parameter components on its object and hands them, after a description of the
// receiver, to the scripts' router for that many parameters ("_UI_EVENT_ROUTER",
// "_UI_EVENT_ROUTER_ONE_PARAM", "_TWO_PARAM", "_THREE_PARAM"), or to a Lua function
// set on the component (OverrideFunc), which then replaces the router. Lua can fire
// the events itself with Trigger. Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "engine/eventsystem/Selectable.h"
#include "shell/lua/LuaComponent.h"

namespace Game {

// A component that gives a UI event one parameter value.
class ILuaUIEventParam : public Engine::MonoBehaviour {
 public:
  virtual LuaValue GetValue() = 0;

 protected:
  ILuaUIEventParam() = default;
  ILuaUIEventParam(const ILuaUIEventParam& other) : Engine::MonoBehaviour(other) {}
};

class LuaUIEventParamBool : public ILuaUIEventParam {
 public:
  LuaUIEventParamBool() = default;
  LuaValue GetValue() override { return LuaValue(value); }
  bool value = false;
};
class LuaUIEventParamInt : public ILuaUIEventParam {
 public:
  LuaUIEventParamInt() = default;
  LuaValue GetValue() override { return LuaValue(value); }
  int value = 0;
};
class LuaUIEventParamString : public ILuaUIEventParam {
 public:
  LuaUIEventParamString() = default;
  LuaValue GetValue() override { return LuaValue(value); }
  std::string value;
};
class LuaUIEventParamObject : public ILuaUIEventParam {
 public:
  LuaUIEventParamObject() = default;
  LuaValue GetValue() override { return LuaValue(value.Get()); }
  void RemapReferences(const Engine::RefRemap& map) override { value = map.Remap(value); }
  Engine::Ref<Engine::Object> value;
};
// The on state of the toggle on the same object (found when the component is made).
class LuaUIEventParamToggleValue : public ILuaUIEventParam {
 public:
  LuaUIEventParamToggleValue() = default;
  void Awake() override;
  LuaValue GetValue() override;
  Engine::Ref<Engine::Toggle> toggle;
};
// What a function of a Lua component's table returns, called with the table.
class LuaUIEventParamLuaDel : public ILuaUIEventParam {
 public:
  LuaUIEventParamLuaDel() = default;
  LuaValue GetValue() override;
  void RemapReferences(const Engine::RefRemap& map) override { paramBehaviour = map.Remap(paramBehaviour); }
  Engine::Ref<LuaComponent> paramBehaviour;
  std::string paramFuncName;
};

class LuaUIEvent : public Engine::MonoBehaviour {
 public:
  // The receiver: the first argument of every router call.
  struct Data {
    Engine::Ref<LuaComponent> luaBehaviour;
    std::string funcName;
    Lua::LuaTable ReceiverTable() const;
    const std::string& ReceiverFunc() const { return funcName; }
  };

  LuaUIEvent() = default;
  LuaUIEvent(const LuaUIEvent& other) : Engine::MonoBehaviour(other), onEventData(other.onEventData) {}

  void performEvent();
  void CallFuncTion() { performEvent(); }
  // True when the component is active and enabled; otherwise logs
  // "LuaUIEvent:Trigger ERROR!Can't trigger with UnActive Object" and returns false.
  // The kinds that send an event send it to their own object after this check.
  virtual bool Trigger();

  void RemapReferences(const Engine::RefRemap& map) override {
    onEventData.luaBehaviour = map.Remap(onEventData.luaBehaviour);
  }

  Data onEventData;
  std::optional<std::vector<Engine::Ref<ILuaUIEventParam>>> eveParams;
  Lua::LuaFunction OverrideFunc;

 protected:
  // Sends `kind` to this object with a new pointer record of the current event system.
  void Send(Engine::PointerEvent kind);
};

class LuaUIEventClick : public LuaUIEvent, public Engine::IPointerClickHandler {
 public:
  LuaUIEventClick() = default;
  void OnPointerClick(Engine::PointerEventData&) override { performEvent(); }
  // What the event system calls on a click, run at once.
  void HandlePointerClick(Engine::PointerEventData& e) { OnPointerClick(e); }
  bool Trigger() override;
};
class LuaUIEventPressDown : public LuaUIEvent, public Engine::IPointerDownHandler {
 public:
  LuaUIEventPressDown() = default;
  void OnPointerDown(Engine::PointerEventData&) override { performEvent(); }
  bool Trigger() override;
};
class LuaUIEventPressUp : public LuaUIEvent, public Engine::IPointerUpHandler {
 public:
  LuaUIEventPressUp() = default;
  void OnPointerUp(Engine::PointerEventData&) override { performEvent(); }
  bool Trigger() override;
};
class LuaUIEventPointerEnter : public LuaUIEvent, public Engine::IPointerEnterHandler {
 public:
  LuaUIEventPointerEnter() = default;
  void OnPointerEnter(Engine::PointerEventData&) override { performEvent(); }
};
class LuaUIEventPointerExit : public LuaUIEvent, public Engine::IPointerExitHandler {
 public:
  LuaUIEventPointerExit() = default;
  void OnPointerExit(Engine::PointerEventData&) override { performEvent(); }
  bool Trigger() override;
};
class LuaUIEventBeginDrag : public LuaUIEvent, public Engine::IBeginDragHandler {
 public:
  LuaUIEventBeginDrag() = default;
  void OnBeginDrag(Engine::PointerEventData&) override { performEvent(); }
};
class LuaUIEventDrag : public LuaUIEvent, public Engine::IDragHandler {
 public:
  LuaUIEventDrag() = default;
  void OnDrag(Engine::PointerEventData&) override { performEvent(); }
};
class LuaUIEventEndDrag : public LuaUIEvent, public Engine::IEndDragHandler {
 public:
  LuaUIEventEndDrag() = default;
  void OnEndDrag(Engine::PointerEventData&) override { performEvent(); }
};
class LuaUIEventDrop : public LuaUIEvent, public Engine::IDropHandler {
 public:
  LuaUIEventDrop() = default;
  void OnDrop(Engine::PointerEventData&) override { performEvent(); }
};

// Fires when the toggle on its object changes: on with onEve, off with offEve.
class LuaUIEventToggle : public LuaUIEvent {
 public:
  LuaUIEventToggle() = default;
  LuaUIEventToggle(const LuaUIEventToggle& other)
      : LuaUIEvent(other), onEve(other.onEve), offEve(other.offEve) {}
  ~LuaUIEventToggle() override;
  void Awake() override;
  void OnDestroy() override;
  bool Trigger() override;
  void OnToggleValueChanged(bool on);

  bool onEve = true;
  bool offEve = true;
  Engine::Ref<Engine::Toggle> toggle;
  bool isOnCached = false;

 private:
  void Unsubscribe();
};

// Registers the event kinds and parameter components by name, with their fields.
void RegisterLuaUIEventTypes();

}  // namespace Game
