// The interaction handler: the selectable and the Lua event follow the interactable
// state, and a disabled handler leaves its widget interactable.
#include <gtest/gtest.h>

#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Image.h"
#include "shell/lua/LuaUIEvent.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/InteractorHandler.h"

namespace {

using Game::InteractorHandler;

class InteractorHandlerTest : public WidgetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    root_ = NewUI("Widget");
    button_ = root_->AddComponent<Engine::Button>();
    click_ = root_->AddComponent<Game::LuaUIEventClick>();
    handler_ = root_->AddComponent<InteractorHandler>();
    handler_->interactor = Engine::Ref<Engine::Selectable>(button_);
    handler_->luaEve = Engine::Ref<Game::LuaUIEvent>(click_);
  }
  Engine::GameObject* root_ = nullptr;
  Engine::Button* button_ = nullptr;
  Game::LuaUIEventClick* click_ = nullptr;
  InteractorHandler* handler_ = nullptr;
};

TEST_F(InteractorHandlerTest, TheSelectableAndTheEventFollowInteractableAndADisabledObjectIsInteractable) {
  struct Case {
    const char* what;
    void (*act)(InteractorHandler&, Engine::GameObject&);
    bool interactable;  // what the button and the event show afterwards
  } cases[] = {
      {"grey out", [](InteractorHandler& h, Engine::GameObject&) { h.SetInteractable(false); }, false},
      {"object off", [](InteractorHandler&, Engine::GameObject& o) { o.SetActive(false); }, true},
      {"object on again", [](InteractorHandler&, Engine::GameObject& o) { o.SetActive(true); }, false},
      {"handler off", [](InteractorHandler& h, Engine::GameObject&) { h.SetEnabled(false); }, true},
      {"handler on", [](InteractorHandler& h, Engine::GameObject&) { h.SetEnabled(true); }, false},
      {"interactable", [](InteractorHandler& h, Engine::GameObject&) { h.SetInteractable(true); }, true},
      {"a flush alone", [](InteractorHandler& h, Engine::GameObject&) { h.Flush(false); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act(*handler_, *root_);
    EXPECT_EQ(button_->Interactable(), c.interactable);
    EXPECT_EQ(click_->Enabled(), c.interactable);
  }
  EXPECT_TRUE(handler_->Interactable());  // a flush does not change the setting
}

TEST_F(InteractorHandlerTest, AHandlerWithoutItsTargetsOrWithDestroyedOnesStillFlushes) {
  Engine::Object::DestroyImmediate(button_);
  Engine::Object::DestroyImmediate(click_);
  handler_->SetInteractable(false);
  EXPECT_FALSE(handler_->Interactable());
  auto* bare = NewUI("Bare")->AddComponent<InteractorHandler>();
  bare->SetInteractable(false);
  bare->gameObject()->SetActive(false);
  EXPECT_FALSE(bare->Interactable());
}

}  // namespace
