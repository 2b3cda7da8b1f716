// UI events reaching the scripts' routers: clicks and toggles through the event
// system, the router chosen by the parameter count, OverrideFunc, and Trigger.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "shell/lua/LuaUIEvent.h"
#include "tests/shell/lua/LuaHostFixture.h"

using Engine::GameObject;
using Engine::Input;
using ::testing::HasSubstr;

namespace {

// The routers and the override log "<router>(<args>)"; the receiver is a Lua component
// whose table is named "Panel".
constexpr const char* kScripts = R"lua(
calls = {}
local function text(v)
  if type(v) == "table" and v.name then return "table:" .. v.name end
  if type(v) == "userdata" then return "object:" .. tostring(v.name) end
  return tostring(v)
end
local function record(router, ...)
  local parts = {}
  for i = 1, select("#", ...) do parts[#parts + 1] = text((select(i, ...))) end
  calls[#calls + 1] = router .. "(" .. table.concat(parts, ",") .. ")"
end
local function routed(name)
  return function(data, ...)
    local table = data.ReceiverTable
    record(name, "data:" .. (table and table.name or "none") .. "." .. data.ReceiverFunc, ...)
  end
end
_UI_EVENT_ROUTER = routed("R0")
_UI_EVENT_ROUTER_ONE_PARAM = routed("R1")
_UI_EVENT_ROUTER_TWO_PARAM = routed("R2")
_UI_EVENT_ROUTER_THREE_PARAM = routed("R3")
function Override(...) record("override", ...) end
local Panel = {}
function Panel.Score(self) return 42 end
function CreateLuaBehaviourByTypeName(name, comp) return setmetatable({name = name, comp = comp}, {__index = Panel}) end
function Calls() local t = table.concat(calls, " "); calls = {}; return t end
)lua";

// Puts a canvas, an event system and one Lua receiver on top of the host, so that a test can click
// a control and read back which router ran and with what. The objects belong to the world and the
// pointers are valid until it is reset.
class LuaUIEventTest : public Velmora::Testing::LuaHostFixture {
 protected:
  void SetUp() override {
    // The base creates and starts the host; Run below needs its state.
    LuaHostFixture::SetUp();
    // Has to run before the receiver is created, because CreateLuaBehaviourByTypeName in these
    // scripts supplies the receiver's table.
    Run(kScripts);
    // Drops mouse state that an earlier test may have left, such as a button still held.
    Input::Reset();
    canvas = GameObject::CreateWithTransform<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    receiverObject = GameObject::Create("panel");
    receiver = Game::LuaComponent::Create(receiverObject, "Panel");
    ASSERT_NE(receiver, nullptr);
  }
  void TearDown() override { LuaHostFixture::TearDown(); }

  // A 100 x 100 control centred at (200, 200) on the screen.
  GameObject* Control(const std::string& name) {
    // The Graphic gives the raycaster something to hit. All controls get the same place, so a test
    // that needs a second one to be clicked destroys the first.
    GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>(name);
    go->transform()->SetParent(canvas->transform(), false);
    go->AddComponent<Engine::Graphic>();
    // 100 x 100 around (200, 200) covers 150 to 250 on both axes, so the point used by Click()
    // lies well inside.
    go->TransformAs<Engine::RectTransform>()->SetSizeDelta({100, 100});
    go->transform()->SetPosition({200, 200, 0});
    return go;
  }
  // Adds an event component of type E that is already wired to the "Panel" receiver. Tests for a
  // missing receiver add the component themselves.
  template <class E>
  E* Event(GameObject* go, const char* func = "OnClick") {
    E* e = go->AddComponent<E>();
    e->onEventData.luaBehaviour = Engine::Ref<Game::LuaComponent>(receiver);
    e->onEventData.funcName = func;
    return e;
  }
  void Click() {
    // Press and release each get a frame of their own, since the event system reads the input once
    // per step and a click needs to see both states.
    for (bool down : {true, false}) {
      Input::SetMousePosition({200, 200, 0});
      Input::SetMouseButton(0, down);
      Engine::World::Step(0.016f);
    }
  }
  // Reading also empties the log, so each expectation covers what happened since the previous one.
  std::string Calls() { return Eval<std::string>("Calls()"); }

  GameObject* canvas = nullptr;
  GameObject* receiverObject = nullptr;
  Game::LuaComponent* receiver = nullptr;
};

}  // namespace

TEST_F(LuaUIEventTest, ParameterCountChoosesTheRouter) {
  struct Case {
    int params;
    const char* expected;
  };
  // Routers exist for 0 to 3 parameters. The row with four shows that the count is capped: the
  // third router is used and the 4 is dropped.
  const Case cases[] = {
      {0, "R0(data:Panel.OnClick)"},       {1, "R1(data:Panel.OnClick,1)"},
      {2, "R2(data:Panel.OnClick,1,2)"},   {3, "R3(data:Panel.OnClick,1,2,3)"},
      {4, "R3(data:Panel.OnClick,1,2,3)"},  // beyond the third, never sent
  };
  for (const Case& c : cases) {
    GameObject* button = Control("button" + std::to_string(c.params));
    auto* e = Event<Game::LuaUIEventClick>(button);
    // The components are added with values 1, 2, 3 and so on, and the expected texts show that
    // arguments follow the order of the components on the object.
    for (int i = 1; i <= c.params; ++i) button->AddComponent<Game::LuaUIEventParamInt>()->value = i;
    Click();
    EXPECT_EQ(Calls(), c.expected) << c.params << " parameters";
    // The next case puts its button in the same place, and this one would otherwise still be there
    // to take the click.
    Engine::Object::DestroyImmediate(e->gameObject());
  }
}

TEST_F(LuaUIEventTest, ClickAndToggleReachTheRouterWithTheirParameters) {
  GameObject* button = Control("button");
  Event<Game::LuaUIEventClick>(button);
  button->AddComponent<Game::LuaUIEventParamString>()->value = "buy";
  button->AddComponent<Game::LuaUIEventParamBool>()->value = true;
  // This parameter is computed at the time of the event: Score is called on the receiver and its
  // result, 42, is passed. The function is found through the __index of the receiver's metatable.
  auto* del = button->AddComponent<Game::LuaUIEventParamLuaDel>();
  del->paramBehaviour = Engine::Ref<Game::LuaComponent>(receiver);
  del->paramFuncName = "Score";
  // A fourth parameter, so it does not appear in the expected call.
  button->AddComponent<Game::LuaUIEventParamObject>()->value = Engine::Ref<Engine::Object>(receiverObject);
  Click();
  EXPECT_EQ(Calls(), "R3(data:Panel.OnClick,buy,true,42)");

  // The switch below occupies the same spot.
  Engine::Object::DestroyImmediate(button);
  GameObject* switchObject = Control("switch");
  auto* toggle = switchObject->AddComponent<Engine::Toggle>();
  // Starts from off without raising a change, so the first click is certain to be an off to on
  // step.
  toggle->SetIsOnWithoutNotify(false);
  // Supplies the toggle's state when the event fires. The switch has flipped by then, so the
  // router gets true.
  switchObject->AddComponent<Game::LuaUIEventParamToggleValue>();
  auto* onOnly = Event<Game::LuaUIEventToggle>(switchObject, "OnSwitch");
  // The two flags select which direction is reported; with offEve false the second click is
  // silent.
  onOnly->onEve = true;
  onOnly->offEve = false;
  Click();                 // off -> on: reported
  Click();                 // on -> off: not reported
  toggle->SetIsOn(false);  // its current value: nothing
  EXPECT_EQ(Calls(), "R1(data:Panel.OnSwitch,true)");
}

TEST_F(LuaUIEventTest, OverrideFuncReplacesTheRouterAndMissingReceiverDoesNothing) {
  GameObject* button = Control("button");
  // Added without the Event helper, so luaBehaviour stays empty.
  auto* e = button->AddComponent<Game::LuaUIEventClick>();  // no receiver
  button->AddComponent<Game::LuaUIEventParamInt>()->value = 5;
  Click();
  EXPECT_EQ(Calls(), "") << "no receiver, no override: nothing";

  e->onEventData.luaBehaviour = Engine::Ref<Game::LuaComponent>(receiver);
  // Scripts get a reference to this same component, so setting OverrideFunc from Lua changes what
  // the next click does.
  Lua::Stack<Game::LuaUIEventClick*>::Push(L(), e);
  lua_setglobal(L(), "ev");
  Run("ev.OverrideFunc = Override");
  // Lua compares functions by identity: reading the property must give back the very function that
  // was stored.
  EXPECT_TRUE(Eval<bool>("ev.OverrideFunc == Override"));
  Click();
  EXPECT_EQ(Calls(), "override(5)") << "the router is not called and the data is not passed";
}

TEST_F(LuaUIEventTest, TriggerFromLua) {
  GameObject* button = Control("button");
  auto* click = Event<Game::LuaUIEventClick>(button);
  GameObject* dragObject = Control("dragger");
  auto* drag = Event<Game::LuaUIEventDrag>(dragObject, "OnDrag");
  Run("button = nil");
  lua_State* L = this->L();
  Lua::Stack<Game::LuaUIEventClick*>::Push(L, click);
  lua_setglobal(L, "clickEvent");
  // Pushed as the base type, yet Trigger still acts as the drag event does.
  Lua::Stack<Game::LuaUIEvent*>::Push(L, drag);
  lua_setglobal(L, "dragEvent");

  EXPECT_TRUE(Eval<bool>("clickEvent:Trigger()"));
  EXPECT_EQ(Calls(), "R0(data:Panel.OnClick)") << "a click was sent to the button";
  // True does not mean that a router ran: a drag trigger succeeds while sending nothing.
  EXPECT_TRUE(Eval<bool>("dragEvent:Trigger()"));
  EXPECT_EQ(Calls(), "") << "a drag trigger sends nothing";
  Run("clickEvent:CallFuncTion()");
  EXPECT_EQ(Calls(), "R0(data:Panel.OnClick)");

  button->SetActive(false);
  // Leaves just the error of the next Trigger to be counted.
  Engine::Console::Clear();
  EXPECT_FALSE(Eval<bool>("clickEvent:Trigger()"));
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error,
                                   "LuaUIEvent:Trigger ERROR!Can't trigger with UnActive Object"),
            1u);
  EXPECT_EQ(Calls(), "");
  // Active again, so the next refusal can come from the disabled component alone.
  button->SetActive(true);
  click->SetEnabled(false);
  EXPECT_FALSE(Eval<bool>("clickEvent:Trigger()"));
}

TEST_F(LuaUIEventTest, ARouterErrorIsLoggedAndTheNextHandlerStillRuns) {
  // The button has no parameters, so this replaces the one router its click will use.
  Run("_UI_EVENT_ROUTER = function() error('router broke') end");
  GameObject* button = Control("button");
  Event<Game::LuaUIEventClick>(button);
  // Added after the click event, so its handler comes second. A new toggle starts on, so a click
  // that reaches it turns it off.
  auto* toggle = button->AddComponent<Engine::Toggle>();
  Engine::Console::Clear();
  Click();
  // The Lua error is logged as an exception, not as an Error line, and does not stop the dispatch.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "router broke"), 1u);
  EXPECT_FALSE(toggle->IsOn()) << "the toggle after it still got the click";
}
