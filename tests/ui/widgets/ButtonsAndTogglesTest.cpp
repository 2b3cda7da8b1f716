/*
 * Drives the buttons, toggles and activators of the UI through pointer events, toggle changes and
 * activation, then checks what the objects around them show. Tests build small trees under a root
 * made in a freshly reset world. Where a widget takes up its fields on waking, it is added to an
 * inactive object, filled in and then activated; elsewhere fields are set on a live widget and
 * take effect at the next change or at Perform. Several tests also destroy, disable or copy a
 * widget, to check that listeners and references end up where they belong. The last one checks the
 * names under which content finds the widgets.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ComponentTypes.h"
#include "ui/widgets/Toggles.h"
#include "ui/widgets/UIToggles.h"

namespace Game {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::PointerEvent;
using Engine::RectTransform;
using Engine::Sprite;
using Engine::Toggle;

// Counts how often its object went inactive.
struct HideProbe : Engine::MonoBehaviour {
  // A background hidden and shown again within one call ends up active, so its flag alone would
  // not reveal the flicker; this count does.
  int hidden = 0;
  void OnDisable() override { ++hidden; }
};

// root is replaced by every SetUp, and a test that calls SetUp again for each case must build its
// objects anew under the new one.
class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    root = Node("Root", nullptr);
  }
  static GameObject* Node(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Hands the event straight to the target, so no raycast or layout decides who receives it.
  static void Send(GameObject* target, PointerEvent kind) {
    Engine::PointerEventData data(nullptr);
    Engine::ExecuteEvents::Execute(target, data, kind);
  }
  // The starting state is set silently, so the first change that listeners hear of is the one the
  // test makes.
  static Toggle* NewToggle(GameObject* go, bool on) {
    auto* t = go->AddComponent<Toggle>();
    t->SetIsOnWithoutNotify(on);
    return t;
  }
  GameObject* root = nullptr;
};

// Six actions give five entries, as selecting adds none. "highlighted" comes twice because
// releasing the button with the pointer still over it returns there; only leaving it gives
// "normal".
TEST_F(WidgetsTest, ButtonExRaisesTheEventOfEachStateItEnters) {
  GameObject* go = Node("Button", root);
  auto* button = go->AddComponent<Velmora::ButtonEx>();
  std::vector<std::string> log;
  button->ToNormalEvent.Add([&] { log.push_back("normal"); });
  button->ToHighlightedEvent.Add([&] { log.push_back("highlighted"); });
  button->ToPressedEvent.Add([&] { log.push_back("pressed"); });
  button->ToDisabledEvent.Add([&] { log.push_back("disabled"); });
  Send(go, PointerEvent::Enter);
  Send(go, PointerEvent::Down);
  Send(go, PointerEvent::Up);
  Send(go, PointerEvent::Exit);
  button->Select();  // a state without an event
  button->SetInteractable(false);
  EXPECT_EQ(log, (std::vector<std::string>{"highlighted", "pressed", "highlighted", "normal", "disabled"}));
}

// Grey runs from 0, fully grey, to 255, no grey. At 255 the image draws with the default shader,
// and at the lower values used here with the greyscale one. Only pressedGray is set, so the other
// steps check the default values.
TEST_F(WidgetsTest, ButtonTransitionGreysTheButtonPerState) {
  GameObject* go = Node("Button", root);
  auto* image = go->AddComponent<Engine::Image>();
  auto* grey = go->AddComponent<Velmora::UIGrayscale>();
  go->SetActive(false);  // fields first, as a scene makes it
  auto* transition = go->AddComponent<Velmora::ButtonTransition>();
  transition->gryascale = grey;
  transition->pressedGray = 128;
  go->SetActive(true);
  Velmora::ButtonEx* button = transition->Button();
  ASSERT_NE(button, nullptr);  // added: the transition requires one
  EXPECT_EQ(go->GetComponent<Velmora::ButtonEx>(), button);
  struct Step {
    const char* what;
    std::function<void()> act;
    int grey;
    const char* shader;  // what the image draws with
  };
  // The steps share one button and their order matters: releasing leads to the highlighted state
  // only because the step before it sent the pointer in and pressed.
  const std::vector<Step> steps = {
      {"disabled: fully grey", [&] { button->SetInteractable(false); }, 0, "UI/Grayscale"},
      {"normal again: no grey", [&] { button->SetInteractable(true); }, 255, "UI/Default"},
      {"pressed",
       [&] {
         Send(go, PointerEvent::Enter);
         Send(go, PointerEvent::Down);
       },
       128, "UI/Grayscale"},
      {"highlighted", [&] { Send(go, PointerEvent::Up); }, 255, "UI/Default"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(grey->GrayScale(), s.grey);
    // The material used for drawing is checked, since that is where the shader change shows.
    ASSERT_NE(image->materialForRendering(), nullptr);
    EXPECT_EQ(image->materialForRendering()->GetShader()->Name(), s.shader);
  }
  EXPECT_FALSE(image->materialForRendering()->IsKeywordEnabled("GRAYSCALE_LERP"));
  Engine::Object::DestroyImmediate(transition);
  // Disabling took the grey to 0 in the first step, so a value that stays at 255 shows that the
  // destroyed transition no longer listens.
  button->SetInteractable(false);  // no listener left behind
  EXPECT_EQ(grey->GrayScale(), 255);
}

// Each object's own flag is inverted rather than set, so a single click turns A off and B on. The
// same component works from whichever of a button or a toggle sits on its object.
TEST_F(WidgetsTest, ButtonActivatorFlipsItsObjectsPerClickOrPerToggleTurningOn) {
  GameObject* a = Node("A", root);
  GameObject* b = Node("B", root);
  b->SetActive(false);
  GameObject* buttonObject = Node("Button", root);
  buttonObject->AddComponent<Engine::Button>();
  auto* byClick = buttonObject->AddComponent<Velmora::ButtonActivator>();
  byClick->objects = {Engine::Ref<GameObject>(a), Engine::Ref<GameObject>(b)};
  Send(buttonObject, PointerEvent::Click);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_TRUE(b->ActiveSelf());

  GameObject* toggleObject = Node("Toggle", root);
  Toggle* toggle = NewToggle(toggleObject, false);
  auto* byToggle = toggleObject->AddComponent<Velmora::ButtonActivator>();
  byToggle->objects = {Engine::Ref<GameObject>(a)};
  // The click left A inactive, so the first turn on shows it and the second, further down, hides
  // it again.
  toggle->SetIsOn(true);
  EXPECT_TRUE(a->ActiveSelf());
  toggle->SetIsOn(false);  // off does nothing
  EXPECT_TRUE(a->ActiveSelf());
  toggle->SetIsOn(true);
  EXPECT_FALSE(a->ActiveSelf());
  Engine::Object::DestroyImmediate(byToggle);
  toggle->SetIsOn(false);
  // One more flip would make A active, so its staying inactive shows that the listener is gone.
  toggle->SetIsOn(true);  // no listener left behind
  EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(WidgetsTest, FrameworkTogglesShowTheStateAtOnceAndFollowIt) {
  GameObject* go = Node("Toggle", root);
  Toggle* toggle = NewToggle(go, false);
  GameObject* shown = Node("Shown", root);
  GameObject* hidden = Node("Hidden", root);
  auto controller = std::make_shared<Engine::AnimatorController>();
  // The parameter has to exist in the controller for the animator's "open" flag to be set and read
  // back.
  controller->AddParameter("open", Engine::AnimatorControllerParameterType::Bool);
  auto* animator = Node("Lid", root)->AddComponent<Engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  Sprite off("off"), on("on");
  auto* image = Node("Icon", root)->AddComponent<Engine::Image>();
  // ToggleSprite gets no field for the off state: the sprite the image holds before the widget
  // wakes is the one that comes back when the toggle turns off.
  image->SetSprite(&off);

  // As a scene makes them: fields first, then the object wakes up.
  go->SetActive(false);
  auto* activator = go->AddComponent<Velmora::ToggleActivator>();
  activator->actives = {Engine::Ref<GameObject>(shown)};
  activator->deactives = {Engine::Ref<GameObject>(hidden)};
  auto* flag = go->AddComponent<Velmora::ToggleAnimator>();
  flag->animator = animator;
  flag->stateName = "open";
  auto* swap = go->AddComponent<Velmora::ToggleSprite>();
  swap->image = image;
  swap->toggledSprite = &on;
  // No toggle event is sent here; waking alone applies the off state, which hides "Shown" and
  // shows "Hidden".
  go->SetActive(true);
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_TRUE(hidden->ActiveSelf());
  EXPECT_EQ(image->GetSprite(), &off);

  toggle->SetIsOn(true);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_TRUE(animator->GetBool("open"));
  EXPECT_EQ(image->GetSprite(), &on);
  toggle->SetIsOn(false);
  EXPECT_FALSE(animator->GetBool("open"));
  EXPECT_EQ(image->GetSprite(), &off);

  // Puts the object out of step with the toggle, which is off, so that the next two calls have
  // something to correct.
  shown->SetActive(true);
  activator->SetEnabled(false);
  activator->SetEnabled(true);  // enabling applies the state again
  EXPECT_FALSE(shown->ActiveSelf());
}

// Fading from white to red moves green from 1 to 0, so green is 1 minus elapsed time over
// transitTime: 0.04 / 0.1 leaves 0.6 and 0.08 / 0.1 leaves 0.2. At 0.12 the share would exceed 1,
// and the colour lands on the target instead of passing it. A transitTime of 0 lands in the first
// frame.
TEST_F(WidgetsTest, ToggleColorFadesToTheTargetAndStops) {
  struct Case {
    float transitTime;
    std::vector<float> frames;
    std::vector<Color> seen;  // after each frame
  };
  const Color red{1, 0, 0, 1};
  const std::vector<Case> cases = {
      {0, {0.05f}, {red}},
      // Accumulated 0.04, 0.08, 0.12: the third frame passes 0.1 and lands; then nothing.
      {0.1f, {0.04f, 0.04f, 0.04f, 0.04f}, {{1, 0.6f, 0.6f, 1}, {1, 0.2f, 0.2f, 1}, red, red}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.transitTime);
    SetUp();
    GameObject* go = Node("Toggle", root);
    Toggle* toggle = NewToggle(go, false);
    auto* graphic = Node("Check", root)->AddComponent<Engine::Graphic>();
    go->SetActive(false);  // fields first, as a scene makes it
    auto* tint = go->AddComponent<Velmora::ToggleColor>();
    tint->graphic = graphic;
    tint->toggledColor = red;
    tint->transitTime = c.transitTime;
    go->SetActive(true);
    // This step is longer than either transit time, so a fade wrongly started on waking would
    // already show. White means the off state keeps the graphic's own colour.
    Engine::World::Step(0.2f);
    ASSERT_EQ(graphic->GetColor(), Color::White());
    toggle->SetIsOn(true);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      Engine::World::Step(c.frames[i]);
      // Green is enough to follow the fade: red stays at 1 and blue moves with green.
      EXPECT_NEAR(graphic->GetColor().g, c.seen[i].g, 1e-4f) << "frame " << i;
    }
    // Black is a colour set from outside; a fade still running would overwrite it in the next
    // step.
    graphic->SetColor(Color::Black());
    Engine::World::Step(0.04f);
    EXPECT_EQ(graphic->GetColor(), Color::Black());
  }
}

// The swap is given no image of its own and finds it through the toggle's target graphic. That is
// set before the swap is added, because the object is active and the component wakes while being
// added.
TEST_F(WidgetsTest, TheObsoleteSpriteSwapUsesTheTargetGraphicsImageAndSaysItIsObsolete) {
  GameObject* go = Node("Toggle", root);
  Toggle* toggle = NewToggle(go, false);
  Sprite off("off"), on("on");
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSprite(&off);
  toggle->SetTargetGraphic(image);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  // The deprecation warning is silenced for this line alone, so other uses of obsolete classes
  // still show up when compiling.
  auto* swap = go->AddComponent<Velmora::UIToggleSprite>();
#pragma GCC diagnostic pop
  EXPECT_TRUE(Engine::Console::Contains("This class is obsolete, please use Velmora.ToggleSprite instead."));
  swap->toggledSprite = &on;
  toggle->SetIsOn(true);
  EXPECT_EQ(image->GetSprite(), &on);
  toggle->SetIsOn(false);
  EXPECT_EQ(image->GetSprite(), &off);

  Node("Lonely", root)->AddComponent<Velmora::ToggleActivator>();  // no toggle: reported, inert
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert, "No Toggle on Lonely"), 1u);
}

// All three tabs list the background among their actives. When tab 0 gives way to tab 1, the tab
// going off must leave alone what the tab coming on also shows; hiding and showing it again would
// end in the same state but raise the probe's count.
TEST_F(WidgetsTest, SwitchingWithinAGroupKeepsTheSharedObjectVisibleThroughout) {
  auto* group = root->AddComponent<Engine::ToggleGroup>();
  GameObject* background = Node("Background", root);
  auto* probe = background->AddComponent<HideProbe>();
  std::vector<Toggle*> toggles;
  std::vector<GameObject*> pages;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = Node("Tab" + std::to_string(i), root);
    Toggle* t = NewToggle(go, i == 0);
    t->SetGroup(group);
    GameObject* page = Node("Page" + std::to_string(i), root);
    auto* activator = go->AddComponent<UIToggleActivator>();
    activator->actives = {Engine::Ref<GameObject>(background), Engine::Ref<GameObject>(page)};
    // The tab is already awake when its lists are filled, so the state has to be applied by hand.
    activator->Perform();
    toggles.push_back(t);
    pages.push_back(page);
  }
  EXPECT_TRUE(pages[0]->ActiveSelf());
  EXPECT_FALSE(pages[1]->ActiveSelf());
  // Tabs 1 and 2 start off and may hide the background while being set up, so only the change from
  // here on is compared.
  const int before = probe->hidden;
  toggles[1]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(probe->hidden, before);
  EXPECT_TRUE(background->ActiveSelf());
  EXPECT_FALSE(pages[0]->ActiveSelf());
  EXPECT_FALSE(pages[1]->ActiveSelf());
  EXPECT_TRUE(pages[2]->ActiveSelf());
  // Sharing must not shorten the widget's own list: the background and the page are both still in
  // it.
  EXPECT_EQ(toggles[2]->GetComponent<UIToggleActivator>()->Actives().size(), 2u);

  // Without this the group would not let its last active toggle turn off.
  group->SetAllowSwitchOff(true);
  toggles[2]->SetIsOn(false);  // none on now: nothing to share with
  EXPECT_FALSE(background->ActiveSelf());
}

// Copying redirects references that point into the copied tree and keeps those that point outside
// it. The page is a child of the tab, so the copy gets its own; the group sits on the root, so
// both tabs share it and turning one on turns the other off.
TEST_F(WidgetsTest, ACopiedTabShowsItsOwnPageInItsOriginalsGroup) {
  auto* group = root->AddComponent<Engine::ToggleGroup>();
  GameObject* tab = Node("Tab", root);
  NewToggle(tab, true)->SetGroup(group);
  GameObject* page = Node("Page", tab);
  auto* activator = tab->AddComponent<UIToggleActivator>();
  activator->actives = {Engine::Ref<GameObject>(page)};
  GameObject* copy = Engine::Instantiate(tab, root->transform());
  Toggle* copied = copy->GetComponent<Toggle>();
  EXPECT_EQ(copied->Group(), group);  // outside the copied tree: kept
  EXPECT_EQ(copy->GetComponent<UIToggleActivator>()->Actives()[0].Get(),
            copy->transform()->Find("Page")->gameObject());
  copied->SetIsOn(true);
  EXPECT_FALSE(tab->GetComponent<Toggle>()->IsOn());
  EXPECT_FALSE(page->ActiveSelf());
  EXPECT_TRUE(copy->transform()->Find("Page")->gameObject()->ActiveSelf());
}

TEST_F(WidgetsTest, GameTogglesAddTheirToggleAndReadItsCurrentState) {
  GameObject* go = Node("Toggle", root);
  Sprite off("off"), on("on");
  on.width = 40;
  on.height = 20;
  go->SetActive(false);  // fields first, as a scene makes it
  auto* sprite = go->AddComponent<UIToggleSprite>();
  auto* image = go->AddComponent<Engine::Image>();
  image->SetSprite(&off);
  sprite->image = image;
  sprite->active = &on;
  sprite->autoNative = true;
  go->SetActive(true);
  Toggle* toggle = go->GetComponent<Toggle>();  // added, as the component requires one (on)
  ASSERT_NE(toggle, nullptr);
  EXPECT_EQ(image->GetSprite(), &on);
  // With autoNative the rectangle takes the size of the shown sprite, 40 by 20.
  EXPECT_EQ(image->rectTransform()->SizeDelta(), Engine::Vector2(40, 20));
  // A silent change sends no event, so the image keeps the old sprite until Perform reads the
  // toggle again.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(image->GetSprite(), &on);
  sprite->Perform();  // the scripts changed the toggle silently
  EXPECT_EQ(image->GetSprite(), &off);
  EXPECT_EQ(sprite->Active(), &on);
  EXPECT_EQ(sprite->Image(), image);

  auto* colour = Node("Tinted", root)->AddComponent<UIToggleColor>();
  auto* graphic = Node("Check", root)->AddComponent<Engine::Graphic>();
  colour->grahic = graphic;
  colour->on = Color{0, 1, 0, 1};
  colour->off = Color{1, 0, 0, 1};
  // The added toggle starts on, so turning it off first makes both calls real changes that raise
  // the event. The colours were set after the widget woke and are read when the toggle changes.
  colour->GetToggle()->SetIsOn(false);
  EXPECT_EQ(graphic->GetColor(), colour->off);
  colour->GetToggle()->SetIsOn(true);
  EXPECT_EQ(graphic->GetColor(), colour->on);
}

// No toggle is involved: both widgets react to their own object being activated or deactivated,
// one by switching its two lists and the other by moving the panel between two positions.
TEST_F(WidgetsTest, MutualActivatorsFollowTheirObjectsActiveFlag) {
  GameObject* holder = Node("Holder", root);
  GameObject* shown = Node("Shown", root);
  GameObject* hidden = Node("Hidden", root);
  auto* mutual = holder->AddComponent<UIMutualActivator>();
  mutual->actives = {Engine::Ref<GameObject>(shown), Engine::Ref<GameObject>()};  // an empty slot is skipped
  mutual->deactives = {Engine::Ref<GameObject>(hidden)};
  auto* panel = Node("Panel", root)->TransformAs<RectTransform>();
  auto* mover = holder->AddComponent<UIMutualActivatorPosition>();
  mover->TargetTransform = panel;
  mover->ShowPosition = {0, 10, 0};
  mover->HidePosition = {0, -500, 0};

  holder->SetActive(false);
  EXPECT_FALSE(shown->ActiveSelf());
  EXPECT_TRUE(hidden->ActiveSelf());
  EXPECT_EQ(panel->LocalPosition(), Engine::Vector3(0, -500, 0));
  holder->SetActive(true);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
  EXPECT_EQ(panel->LocalPosition(), Engine::Vector3(0, 10, 0));

  // Switches to the inactive side first; otherwise the checks below would pass even if disabling
  // the component did nothing.
  mutual->OnValueChanged(false);  // wired to a toggle's event
  mutual->SetEnabled(false);      // its object is still active: the active side again
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_FALSE(hidden->ActiveSelf());
}

// Content refers to types and fields by exact strings, including "gryascale" and "grahic", so
// renaming one in the code means changing the registration and the content that uses it. Fields
// beyond those listed here do not fail the test.
TEST_F(WidgetsTest, EveryWidgetComesFromContentWithItsSettings) {
  // Has to come before the lookups, so that the types are in the registry when Find is called.
  RegisterWidgetComponentTypes();
  const std::vector<std::pair<const char*, std::vector<const char*>>> types = {
      {"Velmora.ButtonActivator", {"objects"}},
      {"Velmora.ButtonEx", {"interactable", "transition", "targetGraphic", "spriteState"}},
      {"Velmora.ButtonTransition",
       {"gryascale", "normalGray", "highlightedGray", "pressedGray", "disabledGray"}},
      {"Velmora.ToggleActivator", {"actives", "deactives"}},
      {"Velmora.ToggleAnimator", {"animator", "stateName"}},
      {"Velmora.ToggleColor", {"graphic", "toggledColor", "transitTime"}},
      {"Velmora.ToggleSprite", {"image", "toggledSprite"}},
      {"Velmora.UIToggleSprite", {"toggledSprite"}},
      {"Game.UIToggleActivator", {"actives", "deactives"}},
      {"Game.UIToggleAnimator", {"animator", "stateName"}},
      {"Game.UIToggleColor", {"grahic", "on", "off"}},
      {"Game.UIToggleSprite", {"image", "active", "autoNative"}},
      {"Game.UIMutualActivator", {"actives", "deactives"}},
      {"Game.UIMutualActivatorPosition", {"TargetTransform", "ShowPosition", "HidePosition"}},
  };
  for (const auto& [name, fields] : types) {
    SCOPED_TRACE(name);
    const Engine::ComponentType* type = Engine::ComponentRegistry::Find(name);
    ASSERT_NE(type, nullptr);
    // Being registered is not enough: content can only make a component whose type has a create
    // function.
    EXPECT_TRUE(type->create);
    for (const char* f : fields) EXPECT_NE(type->FindField(f), nullptr) << f;
  }
}

}  // namespace
}  // namespace Game
