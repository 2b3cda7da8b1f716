// The interaction handler: the selectable and the Lua event follow the interactable
// state, and a disabled handler leaves its widget interactable.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "shell/lua/LuaUIEvent.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/render/UIMaterialModifier.h"
#include "ui/widgets/InteractorHandler.h"

namespace {

using Game::InteractorHandler;

// One widget object carries the button, the click event and the handler, and the handler is
// pointed at the other two by hand. The base SetUp has to run first, because it resets the world
// these objects are then created in. The members are plain pointers that own nothing.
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

// The rows are one sequence on one handler, not separate cases. "object on again" expects false
// because "grey out" left the setting at false, and "handler on" expects false for the same
// reason. Moving a row changes what the rows after it should show.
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
  // The last row flushed false onto both targets while the setting stayed true from the row
  // before, so here the setting and what the targets show differ.
  EXPECT_TRUE(handler_->Interactable());  // a flush does not change the setting
}

// Covers two ways to have no target: references whose objects were destroyed, and references that
// were never set.
TEST_F(InteractorHandlerTest, AHandlerWithoutItsTargetsOrWithDestroyedOnesStillFlushes) {
  // Destroyed at once, not at the end of a frame, so the handler's two references already point at
  // dead objects when SetInteractable flushes.
  Engine::Object::DestroyImmediate(button_);
  Engine::Object::DestroyImmediate(click_);
  handler_->SetInteractable(false);
  EXPECT_FALSE(handler_->Interactable());
  auto* bare = NewUI("Bare")->AddComponent<InteractorHandler>();
  bare->SetInteractable(false);
  // Switching the object off makes the handler flush too, as the "object off" row above shows, so
  // this path must also cope with missing targets.
  bare->gameObject()->SetActive(false);
  EXPECT_FALSE(bare->Interactable());
}

// A widget drawn by a canvas: the handler's own image, two child images and one under an
// inactive child; autoGraphic finds the active ones.
class InteractorGreyTest : public InteractorHandlerTest {
 protected:
  void SetUp() override {
    InteractorHandlerTest::SetUp();
    Engine::Screen::SetResolution(400, 200);
    canvasRoot_ = NewUI("Canvas");
    canvasRoot_->AddComponent<Engine::Canvas>();
    // The base SetUp made the widget without a parent, so it is moved under the canvas here.
    // Without a canvas above it nothing would rebuild the materials that DrawnGrey looks at.
    root_->transform()->SetParent(canvasRoot_->transform(), false);
    own_ = root_->AddComponent<Engine::Image>();
    label_ = NewUI("Label", root_)->AddComponent<Engine::Image>();
    icon_ = NewUI("Icon", root_)->AddComponent<Engine::Image>();
    Engine::GameObject* hidden = NewUI("Hidden", root_);
    hidden_ = hidden->AddComponent<Engine::Image>();
    // Switched off before any test greys the widget, so the search for graphics never meets this
    // one active.
    hidden->SetActive(false);
    handler_->autoGraphic = true;
  }
  // Null means the graphic was never greyed. A grey that is merely switched off is still returned,
  // so the tests check Enabled() separately.
  static Game::UIGray* Grey(Engine::Graphic* g) { return g->gameObject()->GetComponent<Game::UIGray>(); }
  // Counts the greys on one object, which Grey cannot do: it would look the same with a second one
  // added beside the first.
  static int Greys(Engine::Graphic* g) {
    return static_cast<int>(g->gameObject()->GetComponents<Game::UIGray>().size());
  }
  // Each call moves game time on by 0.02 s as a side effect. A graphic without a material counts
  // as not grey.
  static bool DrawnGrey(Engine::Graphic* g) {
    Engine::World::Step(0.02f);  // the canvas update rebuilds the materials
    const Engine::Material* m = g->canvasRenderer()->GetMaterial();
    return m && m->IsKeywordEnabled("UI_GRAY");
  }

  Engine::GameObject* canvasRoot_ = nullptr;
  Engine::Image* own_ = nullptr;
  Engine::Image* label_ = nullptr;
  Engine::Image* icon_ = nullptr;
  Engine::Image* hidden_ = nullptr;
};

// Three passes over the same graphics: grey, ungrey, grey again. The pointer kept from the first
// pass is compared in the third to show that the component was reused and not replaced.
TEST_F(InteractorGreyTest, GreyingAddsAGreyToEachActiveGraphicAndUngreyingOnlySwitchesThemOff) {
  handler_->SetInteractable(false);
  for (Engine::Image* g : {own_, label_, icon_}) {
    ASSERT_NE(Grey(g), nullptr) << g->Name();
    EXPECT_TRUE(Grey(g)->Enabled()) << g->Name();
    EXPECT_NE(g->gameObject()->GetComponent<Game::UIMaterialModifier>(), nullptr) << g->Name();
  }
  EXPECT_EQ(Grey(hidden_), nullptr);
  // An enabled grey component proves nothing about drawing, so the material itself is asked as
  // well.
  EXPECT_TRUE(DrawnGrey(label_));
  Game::UIGray* labelGrey = Grey(label_);

  handler_->SetInteractable(true);
  for (Engine::Image* g : {own_, label_, icon_}) {
    ASSERT_NE(Grey(g), nullptr) << g->Name();  // kept, only switched off
    EXPECT_FALSE(Grey(g)->Enabled()) << g->Name();
  }
  EXPECT_FALSE(DrawnGrey(label_));

  handler_->SetInteractable(false);  // the same greys again, none added
  EXPECT_EQ(Grey(label_), labelGrey);
  for (Engine::Image* g : {own_, label_, icon_}) {
    EXPECT_EQ(Greys(g), 1) << g->Name();
    EXPECT_TRUE(Grey(g)->Enabled()) << g->Name();
  }
  EXPECT_TRUE(DrawnGrey(label_));
}

// A graphic greyed while active and hidden when the widget turns interactable again
// must not come back grey: ungreying switches off every grey the handler switched on.
TEST_F(InteractorGreyTest, AGraphicHiddenWhileGreyComesBackUngreyed) {
  // Both cases take the icon out of the handler's current graphics between greying and ungreying,
  // so searching or listing them again at that moment cannot find it.
  struct Case {
    const char* what;
    bool hideIt;  // else the handler stops listing it
  } cases[] = {{"its object hidden", true}, {"no longer listed", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Undoes what the previous case left behind. The icon must be active before the greying, or
    // autoGraphic would pass over it.
    handler_->autoGraphic = true;
    handler_->graphics.clear();
    icon_->gameObject()->SetActive(true);
    handler_->SetInteractable(false);
    // The checks at the end mean something only if the icon really was grey first.
    ASSERT_TRUE(Grey(icon_)->Enabled());
    if (c.hideIt) {
      icon_->gameObject()->SetActive(false);
    } else {
      handler_->autoGraphic = false;
      handler_->graphics = {Engine::Ref<Engine::Graphic>(label_)};
    }
    handler_->SetInteractable(true);
    // Shown again only after the ungreying. In the second case the object never went off, so this
    // changes nothing there.
    icon_->gameObject()->SetActive(true);
    EXPECT_FALSE(Grey(icon_)->Enabled());
    EXPECT_FALSE(DrawnGrey(icon_));
  }
}

TEST_F(InteractorGreyTest, ListedGraphicsAreGreyedWithoutAutoGraphicAndAGoneGraphicIsSkipped) {
  handler_->autoGraphic = false;
  handler_->graphics = {Engine::Ref<Engine::Graphic>(label_), Engine::Ref<Engine::Graphic>(icon_)};
  // Destroyed after it was listed, so the list keeps a reference to a graphic that is gone. icon_
  // must not be used from here on.
  Engine::Object::DestroyImmediate(icon_->gameObject());
  handler_->SetInteractable(false);
  ASSERT_NE(Grey(label_), nullptr);
  EXPECT_TRUE(Grey(label_)->Enabled());
  // own_ is active and sits on the handler's own object, but it is not in the list, so with
  // autoGraphic off it stays untouched.
  EXPECT_EQ(Grey(own_), nullptr);
  root_->SetActive(false);  // disabling the handler gives the widget back
  EXPECT_FALSE(Grey(label_)->Enabled());
}

}  // namespace
