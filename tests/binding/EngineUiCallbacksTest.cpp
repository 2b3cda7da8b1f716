// The engine's UI and camera callback types as scripts use them: made by their
// constructors, handed to the engine's events and hooks, raised by the engine.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "tests/support/ui/NewRect.h"
#include "ui/scroll/ScrollRectPage.h"

namespace {

using TestSupport::NewRect;

using ::testing::HasSubstr;

class EngineUiCallbacksTest : public Lua::Testing::LuaBindingTest {
 protected:
  void TearDown() override {
    // The static hooks hold Lua functions: let them go while their state is open.
    Engine::Camera::onPreCull = nullptr;
    Engine::Camera::onPreRender = nullptr;
    Engine::Camera::onPostRender = nullptr;
    Engine::Canvas::willRenderCanvases = nullptr;
    Engine::RectTransform::reapplyDrivenProperties = nullptr;
    Engine::World::Reset();
    LuaBindingTest::TearDown();
  }
};

// One UI event per listener type: the Lua path to the event, how the engine raises it,
// the constructor of its listener type and what the listener must have seen.
struct EventCase {
  const char* name;
  const char* event;
  const char* ctor;
  std::function<void()> raise;
  const char* seen;  // a Lua expression over `args`, the arguments of the first call
};

TEST_F(EngineUiCallbacksTest, UIEventsTakeListenersOfTheirTypeAndRaiseThem) {
  auto* button = Engine::GameObject::Create("Ok")->AddComponent<Engine::Button>();
  auto* field = Engine::GameObject::Create("Name")->AddComponent<Engine::InputField>();
  Engine::RectTransform* root = NewRect("Scroll", {100, 100});
  Engine::RectTransform* content = NewRect("Content", {100, 300}, root);
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 50});
  auto* scroll = root->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
  scroll->SetInertia(false);
  Engine::World::Step(0.02f);  // the scroll view's first report
  Game::ScrollRectPage::PageChangedEvent pageChanged;
  Global("button", button);
  Global("field", field);
  Global("scroll", scroll);
  Global("pageChanged", &pageChanged);
  bool down = false;  // where the scroll case moves the content next

  const std::vector<EventCase> cases = {
      {"click", "button.onClick", "Engine.Events.UIAction",
       [&] {
         Engine::PointerEventData e(nullptr);
         e.button = Engine::PointerEventData::InputButton::Left;
         button->OnPointerClick(e);
       },
       "args.n == 0"},
      {"text", "field.onValueChanged", "Engine.Events.UIAction_string", [&] { field->ProcessTyped("h"); },
       "args[1] == 'h'"},
      {"end edit", "field.onEndEdit", "Engine.Events.UIAction_string",
       [&] {
         field->SetTextWithoutNotify("hi");
         field->ProcessTyped("\n");
       },
       "args[1] == 'hi'"},
      {"scroll", "scroll.onValueChanged", "Engine.Events.UIAction_Engine_Vector2",
       [&] {
         down = !down;
         content->SetAnchoredPosition({0, down ? 150.0f : 50.0f});
         Engine::World::Step(0.02f);
       },
       "math.abs(args[1].y - 0.5) < 1e-4"},
      {"page", "pageChanged", "Engine.Events.UIAction_int", [&] { pageChanged.Invoke(2); }, "args[1] == 2"},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    lua_pushstring(L(), c.event);
    lua_setglobal(L(), "eventPath");
    lua_pushstring(L(), c.ctor);
    lua_setglobal(L(), "ctorPath");
    // A plain function, a constructed value and a constructed value with self.
    Run(R"(
      ev = loadstring('return ' .. eventPath)(); Ctor = loadstring('return ' .. ctorPath)()
      calls = {}; owner = {}
      plain = function(...) calls[#calls + 1] = 'plain'; args = { n = select('#', ...), ... } end
      typed = Ctor(function(...) calls[#calls + 1] = 'typed' end)
      withSelf = Ctor(function(self, ...) calls[#calls + 1] = self == owner and 'self' or 'other' end, owner)
      ev:AddListener(plain); ev:AddListener(typed); ev:AddListener(withSelf)
    )");
    c.raise();
    EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "plain,typed,self");
    EXPECT_TRUE(Eval<bool>(c.seen));
    // Removing with the same function or value finds each listener again.
    Run("calls = {}; ev:RemoveListener(plain); ev:RemoveListener(withSelf)");
    c.raise();
    EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "typed");
    Run("calls = {}; ev:RemoveListener(typed); ev:RemoveListener(nil)");
    c.raise();
    EXPECT_EQ(Eval<std::string>("table.concat(calls, ',')"), "");
    // Another type of the same or another signature is refused.
    EXPECT_THAT(Error("ev:AddListener(System.Action(print))"), HasSubstr(std::string(c.ctor) + " expected"));
  }
}

TEST_F(EngineUiCallbacksTest, EventClassesOfTheEventsModule) {
  Run(R"(
    local E = Engine.Events
    got = {}
    local events = { E.UIEvent.New(), E.UIEvent_string.New(), E.UIEvent_Engine_Vector2.New(), E.UIEvent_int.New() }
    events[1]:AddListener(E.UIAction(function() got[#got + 1] = 'none' end))
    events[2]:AddListener(E.UIAction_string(function(s) got[#got + 1] = s end))
    events[3]:AddListener(E.UIAction_Engine_Vector2(function(v) got[#got + 1] = v.x + v.y end))
    events[4]:AddListener(E.UIAction_int(function(i) got[#got + 1] = i end))
    events[1]:Invoke(); events[2]:Invoke('two'); events[3]:Invoke({x = 1, y = 2}); events[4]:Invoke(4)
    local paged = Game.ScrollRectPage.PageChangedEvent.New()
    paged:AddListener(function(i) got[#got + 1] = i * 10 end)
    paged:Invoke(5)
    paged:RemoveAllListeners(); paged:Invoke(6)
  )");
  EXPECT_EQ(Eval<std::string>("table.concat(got, ',')"), "none,two,3,4,50");
  EXPECT_THAT(Error("Engine.Events.UIEvent.New():AddListener()"), HasSubstr("takes '1' arguments"));
  EXPECT_THAT(Error("Engine.Events.UIEvent.New():AddListener(3)"),
              HasSubstr("Engine.Events.UIAction expected, got number"));
}

TEST_F(EngineUiCallbacksTest, CameraHooksRunInTheRenderPass) {
  auto* cam = Engine::GameObject::Create("Cam")->AddComponent<Engine::Camera>();
  Global("cam", cam);
  Run(R"(
    order = {}
    local C = Engine.Camera
    local function hook(name) return function(c) order[#order + 1] = (c == cam) and name or '?' end end
    C.onPreCull = C.CameraHook(hook('cull'))
    C.onPreRender = hook('pre')  -- a plain function converts to the hook's type
    C.onPostRender = C.CameraHook(function(self, c) order[#order + 1] = self.tag end, { tag = 'post' })
  )");
  cam->Render();
  EXPECT_EQ(Eval<std::string>("table.concat(order, ',')"), "cull,pre,post");
  EXPECT_EQ(Eval<std::string>("tostring(Engine.Camera.onPreRender):match('^[%w%.]+')"),
            "Engine.Camera.CameraHook");
  EXPECT_THAT(Error("Engine.Camera.onPreCull = Engine.Canvas.PreRenderHook(print)"),
              HasSubstr("Engine.Camera.CameraHook expected"));
  Run("Engine.Camera.onPreCull = nil; order = {}; cam:Render()");
  EXPECT_EQ(Eval<std::string>("table.concat(order, ',')"), "pre,post");
}

TEST_F(EngineUiCallbacksTest, CanvasPreRenderHookRunsEachCanvasUpdate) {
  Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Root")->AddComponent<Engine::Canvas>();
  Engine::CanvasUpdate::Install();
  Run("frames = 0; Engine.Canvas.willRenderCanvases = Engine.Canvas.PreRenderHook(function() frames = frames "
      "+ 1 "
      "end)");
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_EQ(Eval<int>("frames"), 2);
  Run("Engine.Canvas.willRenderCanvases = nil");
  Engine::World::Step(0.02f);
  EXPECT_EQ(Eval<int>("frames"), 2);
}

TEST_F(EngineUiCallbacksTest, DrivenPropertiesHookHearsWritesToDrivenProperties) {
  Engine::RectTransform* rt = NewRect("Cell", {40, 20});
  Engine::GameObject* driver = Engine::GameObject::Create("Grid");
  Engine::DrivenRectTransformTracker tracker;
  tracker.Add(driver, rt, Engine::DrivenTransformProperties::SizeDelta);
  Global("rt", rt);
  Run(R"(
    seen = {}
    local R = Engine.RectTransform
    R.reapplyDrivenProperties = R.DrivenPropertiesHook(function(r)
      seen[#seen + 1] = r == rt
      r.sizeDelta = { x = 40, y = 20 }  -- the driver's values again: no second call
    end)
    rt.anchoredPosition = { x = 5, y = 5 }  -- not driven
    rt.sizeDelta = { x = 90, y = 90 }
  )");
  EXPECT_EQ(Eval<int>("#seen"), 1);
  EXPECT_TRUE(Eval<bool>("seen[1]"));
  EXPECT_EQ(rt->SizeDelta(), Engine::Vector2(40, 20));
}

TEST_F(EngineUiCallbacksTest, InputFieldValidatesEachTypedCharacterThroughLua) {
  auto* field = Engine::GameObject::Create("Name")->AddComponent<Engine::InputField>();
  Global("field", field);
  // The character crosses as its UTF-16 code, both ways.
  Run(R"(
    asked = {}
    field.characterLimit = 4
    field.onValidateInput = Engine.InputField.CharacterValidator(function(text, index, ch)
      asked[#asked + 1] = text .. '|' .. index .. '|' .. ch
      if ch >= 48 and ch <= 57 then return 0 end       -- no digits
      if ch >= 97 and ch <= 122 then return ch - 32 end -- upper case
      if ch == 0xE9 then return 0x4E2D end               -- anything outside ASCII
      return ch
    end)
    changes = 0
    field.onValueChanged:AddListener(function() changes = changes + 1 end)
    field:ProcessTyped('a1b\195\169cd')
  )");
  EXPECT_EQ(field->text(),
            "AB\xE4\xB8\xAD"
            "C");
  EXPECT_EQ(Eval<std::string>("field.text"),
            "AB\xE4\xB8\xAD"
            "C");
  EXPECT_EQ(Eval<std::string>("table.concat(asked, ' ')"),
            "|0|97 A|1|49 A|1|98 AB|2|233 AB\xE4\xB8\xAD|3|99");
  EXPECT_EQ(Eval<int>("changes"), 4);  // the refused digit and the character past the limit change nothing
  EXPECT_EQ(Eval<int>("field.characterLimit"), 4);
  // A validator's result is read strictly as a number.
  Run("field.text = ''; field.onValidateInput = function() return 'x' end");
  EXPECT_THAT(Error("field:ProcessTyped('q')"), HasSubstr("number expected, got string"));
  EXPECT_EQ(field->text(), "");
  EXPECT_THAT(Error("field.onValidateInput = Engine.Events.UIAction(print)"),
              HasSubstr("Engine.InputField.CharacterValidator expected"));
}

}  // namespace
