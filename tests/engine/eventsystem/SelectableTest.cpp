/*
 * Checks how widgets derive a selection state from pointer events, selection and interactability,
 * and how they show it by sprite swap, tint or animator trigger. The fixture builds a root with a
 * CanvasGroup and a child widget with an Image; each test adds the selectable it needs to that
 * widget and drives it through a small set of actions. Fades advance with World::Step, while state
 * changes, sprites and triggers are checked without a frame in between. The toggle tests build on
 * the same fixture and add groups, the check mark and the loading of settings from JSON. Some
 * tests change the time scale or frame rendering, which are global, and set them back at the end.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/ComponentTypes.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"

using namespace Engine;
using State = Selectable::SelectionState;

namespace {

// Records the states its transitions were asked to show.
class StateProbe : public Selectable {
 public:
  // States as numbers, oldest first. Adding the component already records one, because enabling it
  // shows its state.
  std::vector<int> states;

 protected:
  void DoStateTransition(SelectionState state, bool instant) override {
    // The base runs first so that the real transition still happens; the tests check the image as
    // well as this record.
    Selectable::DoStateTransition(state, instant);
    states.push_back(static_cast<int>(state));
  }
};

// Steps a case can list. Some are pointer events, others are direct calls on the widget or its
// group; Do maps each one to its action.
enum class Act { Enter, Exit, Down, Up, Disable, Enable, GroupOff, GroupOn, Select };

class SelectableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    root = GameObject::CreateWithTransform<RectTransform>("Root");
    // The group sits on the parent, so switching it off shows that a widget obeys its ancestors
    // and not just its own flag.
    group = root->AddComponent<CanvasGroup>();
    go = GameObject::CreateWithTransform<RectTransform>("Widget");
    go->transform()->SetParent(root->transform(), false);
    image = go->AddComponent<Image>();
  }

  // Delivers one event directly to the target, with no raycast. Whether a handler took it is not
  // reported, so a test has to look at the effect.
  void Send(GameObject* target, PointerEvent kind) {
    PointerEventData data(nullptr);
    ExecuteEvents::Execute(target, data, kind);
  }
  void Do(Selectable* s, Act a) {
    switch (a) {
      case Act::Enter:
        return Send(s->gameObject(), PointerEvent::Enter);
      case Act::Exit:
        return Send(s->gameObject(), PointerEvent::Exit);
      case Act::Down:
        return Send(s->gameObject(), PointerEvent::Down);
      case Act::Up:
        return Send(s->gameObject(), PointerEvent::Up);
      case Act::Disable:
        return s->SetInteractable(false);
      case Act::Enable:
        return s->SetInteractable(true);
      case Act::GroupOff:
        return group->SetInteractable(false);
      case Act::GroupOn:
        return group->SetInteractable(true);
      case Act::Select:
        return s->Select();
    }
  }

  GameObject* root = nullptr;
  GameObject* go = nullptr;
  CanvasGroup* group = nullptr;
  Image* image = nullptr;
};

// Each case replays its actions on a fresh probe and compares three things: the computed state,
// the last state shown and the sprite on the image. The rows also fix the precedence: disabled
// wins over hovering, and pressed wins over selected and highlighted.
TEST_F(SelectableTest, PointerInteractionAndGroupsDriveTheStateAndTheSwappedSprite) {
  // These live on the stack and the probes hold references to them. That works because a probe is
  // destroyed at the end of its pass, before the sprites go out of scope.
  Sprite highlighted("hl"), pressed("pr"), selected("sel"), disabled("dis");
  struct Case {
    const char* name;
    std::vector<Act> acts;
    State state;
    Sprite* shown;  // the image's override sprite
  };
  const std::vector<Case> cases = {
      {"untouched", {}, State::Normal, nullptr},
      {"hovered", {Act::Enter}, State::Highlighted, &highlighted},
      {"pressed inside", {Act::Enter, Act::Down}, State::Pressed, &pressed},
      {"pressed then left", {Act::Enter, Act::Down, Act::Exit}, State::Normal, nullptr},
      {"released inside", {Act::Enter, Act::Down, Act::Up}, State::Highlighted, &highlighted},
      {"released outside", {Act::Enter, Act::Down, Act::Exit, Act::Up}, State::Normal, nullptr},
      {"selected", {Act::Select}, State::Selected, &selected},
      {"selected and pressed", {Act::Select, Act::Enter, Act::Down}, State::Pressed, &pressed},
      {"not interactable", {Act::Enter, Act::Disable}, State::Disabled, &disabled},
      {"interactable again", {Act::Enter, Act::Disable, Act::Enable}, State::Highlighted, &highlighted},
      {"group not interactable", {Act::Enter, Act::GroupOff}, State::Disabled, &disabled},
      {"group interactable again", {Act::GroupOff, Act::GroupOn}, State::Normal, nullptr},
      {"deselected when made not interactable",
       {Act::Select, Act::Disable, Act::Enable},
       State::Normal,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The group belongs to the fixture and outlives a case. Without this, the case that ends with
    // the group off would leave the following ones disabled.
    group->SetInteractable(true);
    auto* s = go->AddComponent<StateProbe>();
    s->SetTargetGraphic(image);
    s->SetTransition(Selectable::Transition::SpriteSwap);
    s->SetSpriteState(
        {Ref<Sprite>(&highlighted), Ref<Sprite>(&pressed), Ref<Sprite>(&selected), Ref<Sprite>(&disabled)});
    for (Act a : c.acts) Do(s, a);
    EXPECT_EQ(s->CurrentSelectionState(), c.state);
    // The state can be right while the display lags behind; comparing the last transition shows
    // that the widget was really asked to show it.
    EXPECT_EQ(s->states.back(), static_cast<int>(c.state));
    EXPECT_EQ(image->OverrideSprite(), c.shown);
    // The next case adds its own probe to the same object, so this one has to go first, along with
    // any selection it holds.
    Object::DestroyImmediate(s);
    // Leaving clears the state at once: the image shows its own sprite again.
    EXPECT_EQ(image->OverrideSprite(), nullptr);
    EXPECT_EQ(Selectable::CurrentSelected(), nullptr);
  }
}

// The numbers matter because StateProbe, like any listener that stores the state as an int,
// depends on them. The second half checks the sequence of transitions: one on enabling, then
// exactly one for each of hover, press and disable.
TEST_F(SelectableTest, TheStateNumbersListenersSeeKeepDisabledAtThree) {
  EXPECT_EQ(static_cast<int>(State::Normal), 0);
  EXPECT_EQ(static_cast<int>(State::Highlighted), 1);
  EXPECT_EQ(static_cast<int>(State::Pressed), 2);
  EXPECT_EQ(static_cast<int>(State::Disabled), 3);
  auto* s = go->AddComponent<StateProbe>();
  Do(s, Act::Enter);
  Do(s, Act::Down);
  Do(s, Act::Disable);
  // Enabling shows the state at once; each change after that once more.
  EXPECT_EQ(s->states, (std::vector<int>{0, 1, 2, 3}));
}

// The target colour is the state's colour times the multiplier, alpha included: 0.5 * 2 = 1 for
// red, green and blue, and 1 * 2 = 2 for alpha.
TEST_F(SelectableTest, TheTintFadesToTheStateColourInRealTime) {
  auto* s = go->AddComponent<Selectable>();
  s->SetTargetGraphic(image);
  ColorBlock colors;
  colors.highlightedColor = Color(0.5f, 0.5f, 0.5f, 1);
  colors.colorMultiplier = 2;
  colors.fadeDuration = 0.2f;
  s->SetColors(colors);
  Time::SetTimeScale(0);  // a paused game still fades its buttons
  Do(s, Act::Enter);
  // No frame has passed since the hover, so the fade has not moved from its starting white.
  EXPECT_EQ(s->TintColor(), Color::White());
  World::Step(0.1f);
  EXPECT_FLOAT_EQ(s->TintColor().r, 1.0f);  // halfway from white to (1, 1, 1, 2)
  EXPECT_FLOAT_EQ(s->TintColor().a, 1.5f);
  // 0.1 + 0.15 = 0.25 s exceeds the 0.2 s fade; the colour stops exactly on its target and does
  // not overshoot.
  World::Step(0.15f);
  EXPECT_EQ(s->TintColor(), Color(1, 1, 1, 2));
  Do(s, Act::Disable);
  World::Step(0.3f);
  EXPECT_EQ(s->TintColor(), colors.disabledColor * 2.0f);
  Time::SetTimeScale(1);
}

// Follows the tint to the recorded draw. The steps build on one another, each adding 0.1 s to the
// 0.2 s fade, so a step without actions shows the second half of the fade begun before it.
TEST_F(SelectableTest, AButtonsTargetGraphicIsDrawnInThePressedTintAndFadesBack) {
  Graphics::SetRenderEachFrame(true);
  root->AddComponent<Canvas>();  // an overlay canvas: its draws are the record "Overlay"
  image->SetColor(Color(1, 0.5f, 0.25f, 1));
  auto* button = go->AddComponent<Button>();
  button->SetTargetGraphic(image);
  ColorBlock colors;
  // The same white as the untouched tint, so hovering changes nothing visible and the fade to the
  // pressed colour starts from 1.
  colors.highlightedColor = Color::White();
  colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
  colors.fadeDuration = 0.2f;
  button->SetColors(colors);
  // Lets the first frame build the image's mesh before the count is taken, so that only rebuilds
  // caused by the tint would show up later.
  World::Step(0.1f);
  const int rebuilds = image->meshRebuildCount();

  struct Step {
    const char* name;
    std::vector<Act> acts;
    float tint;  // every channel of the colour the draw multiplies by
  };
  const std::vector<Step> steps = {
      {"untouched", {}, 1.0f},
      {"pressed: halfway into the fade", {Act::Enter, Act::Down}, 0.75f},
      {"pressed: the pressed tint", {}, 0.5f},
      {"released outside: halfway back", {Act::Exit, Act::Up}, 0.75f},
      {"faded back", {}, 1.0f},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    for (Act a : st.acts) Do(button, a);
    World::Step(0.1f);
    ASSERT_FALSE(Graphics::RenderLog().empty());
    // Fetched again after each step, because every frame appends its own record and only the last
    // one belongs to this step.
    const CameraRenderRecord& rec = Graphics::RenderLog().back();
    ASSERT_EQ(rec.cameraName, "Overlay");
    const UIDrawRecord* draw = rec.FindUI("Widget");
    ASSERT_NE(draw, nullptr);
    EXPECT_NEAR(draw->color.g, st.tint, 1e-5f);
    ASSERT_EQ(draw->vertexColors.size(), 4u);
    for (const Color& c : draw->vertexColors) {
      // The vertices carry the image's colour times the tint: at 0.75, green is 0.5 * 0.75 =
      // 0.375.
      EXPECT_NEAR(c.r, 1.0f * st.tint, 1e-5f);
      EXPECT_NEAR(c.g, 0.5f * st.tint, 1e-5f);
      EXPECT_NEAR(c.b, 0.25f * st.tint, 1e-5f);
      EXPECT_NEAR(c.a, st.tint, 1e-5f);
    }
  }
  // The tint is the renderer's: the graphic keeps its colour and is never rebuilt for it.
  EXPECT_EQ(image->GetColor(), Color(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(image->meshRebuildCount(), rebuilds);
  Graphics::SetRenderEachFrame(false);
}

// A trigger stays set until it is consumed or reset. No frame is stepped here, so the animator
// consumes none, and a cleared trigger was cleared by the next transition.
TEST_F(SelectableTest, TheAnimationTransitionSetsTheStatesTriggerAndResetsTheOthers) {
  auto controller = std::make_shared<AnimatorController>();
  for (const char* t : {"Normal", "Highlighted", "Pressed", "Disabled"})
    controller->AddParameter(t, AnimatorControllerParameterType::Trigger);
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(controller);
  auto* s = go->AddComponent<Selectable>();
  s->SetTransition(Selectable::Transition::Animation);
  Do(s, Act::Enter);
  EXPECT_TRUE(animator->GetBool("Highlighted"));
  EXPECT_FALSE(animator->GetBool("Normal"));
  Do(s, Act::Down);
  EXPECT_TRUE(animator->GetBool("Pressed"));
  EXPECT_FALSE(animator->GetBool("Highlighted"));
  Do(s, Act::Up);
  Do(s, Act::Exit);
  // Even without a trigger of its own, this state still resets the others, which is why all four
  // read false afterwards.
  Do(s, Act::Select);  // the controller has no "Selected": nothing set, nothing logged
  for (const char* t : {"Normal", "Highlighted", "Pressed", "Disabled"})
    EXPECT_FALSE(animator->GetBool(t)) << t;
  EXPECT_EQ(Console::Count(LogType::Warning), 0u);
}

// Of three clicks only the first counts: the second is blocked by the group, the third by the
// button itself after the group has been switched on again.
TEST_F(SelectableTest, AButtonClicksOnlyWhileItAndItsGroupsAllowInteraction) {
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Send(go, PointerEvent::Click);
  group->SetInteractable(false);
  Send(go, PointerEvent::Click);
  group->SetInteractable(true);
  button->SetInteractable(false);
  Send(go, PointerEvent::Click);
  EXPECT_EQ(clicks, 1);
}

// Instantiate points references inside the copied object at the copy's own components, while the
// sprite, which lies outside it, stays shared. Had the target graphic kept pointing at the source,
// pressing the copy would have changed the original's image.
TEST_F(SelectableTest, ACopyOfAWidgetSwapsTheSpritesOfItsOwnImage) {
  Sprite pressed("pr");
  auto* button = go->AddComponent<Button>();
  button->SetTargetGraphic(image);
  button->SetTransition(Selectable::Transition::SpriteSwap);
  button->SetSpriteState({{}, Ref<Sprite>(&pressed), {}, {}});
  GameObject* copy = Instantiate(go, root->transform());
  auto* copied = copy->GetComponent<Button>();
  EXPECT_EQ(copied->TargetGraphic(), copy->GetComponent<Image>());
  Do(copied, Act::Enter);
  Do(copied, Act::Down);
  EXPECT_EQ(copy->GetComponent<Image>()->OverrideSprite(), &pressed);
  EXPECT_EQ(image->OverrideSprite(), nullptr);
}

// ---------------------------------------------------------------------------------

class ToggleGroupTest : public SelectableTest {
 protected:
  // The initial value is set silently and the listener is added last, so building a toggle logs
  // nothing of its own. The listener lists the toggles on at the moment of the report, which
  // exposes the order of the steps; it goes through Group(), so a toggle that reports must have a
  // group.
  Toggle* NewToggle(const std::string& name, bool on, ToggleGroup* g) {
    GameObject* t = GameObject::CreateWithTransform<RectTransform>(name);
    t->transform()->SetParent(root->transform(), false);
    auto* toggle = t->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(on);
    toggle->SetGroup(g);
    toggle->onValueChanged.Add([this, toggle, name](bool v) {
      std::string seen;
      for (Toggle* a : toggle->Group()->ActiveToggles()) seen += a->gameObject()->Name();
      log.push_back(name + (v ? ":on" : ":off") + " sees " + seen);
    });
    return toggle;
  }
  std::vector<std::string> log;
};

// Both entries see only B: A is already off when it reports, and B is already on before it reports
// itself. A listener therefore never finds two toggles on, or none, in the middle of a switch.
TEST_F(ToggleGroupTest, TurningOneOnSetsItFirstThenTheOthersReportOffThenItReportsOn) {
  auto* g = root->AddComponent<ToggleGroup>();
  Toggle* a = NewToggle("A", true, g);
  Toggle* b = NewToggle("B", false, g);
  NewToggle("C", false, g);
  b->SetIsOn(true);
  EXPECT_EQ(log, (std::vector<std::string>{"A:off sees B", "B:on sees B"}));
  EXPECT_EQ(g->FirstActiveToggle(), b);
  EXPECT_FALSE(a->IsOn());

  log.clear();
  Send(b->gameObject(), PointerEvent::Click);  // the last one on stays on, unreported
  EXPECT_TRUE(b->IsOn());
  EXPECT_TRUE(log.empty());

  // Only now may the last toggle go off. Its report finds no toggle on, so the list after "sees"
  // is empty.
  g->SetAllowSwitchOff(true);
  Send(b->gameObject(), PointerEvent::Click);
  EXPECT_EQ(log, (std::vector<std::string>{"B:off sees "}));
  EXPECT_EQ(g->FirstActiveToggle(), nullptr);
}

TEST_F(ToggleGroupTest, TheGroupStartsWithExactlyOneOnAndForgetsTogglesThatLeave) {
  auto* g = root->AddComponent<ToggleGroup>();
  Toggle* a = NewToggle("A", false, g);
  Toggle* b = NewToggle("B", false, g);
  World::Step(0.02f);  // the group's start: the first goes on
  EXPECT_TRUE(a->IsOn());
  EXPECT_EQ(g->ActiveToggles(), (std::vector<Toggle*>{a}));

  b->SetIsOn(true);
  // Turning B on has switched A off, and deactivating A takes it out, leaving B as the only
  // member. That is why B then refuses to go off.
  a->gameObject()->SetActive(false);  // leaves the group
  log.clear();
  b->SetIsOn(false);  // alone now, and the last one on
  EXPECT_TRUE(b->IsOn());
  Object::DestroyImmediate(b->gameObject());
  EXPECT_FALSE(g->AnyTogglesOn());
  // A comes back with the value it had when it left. Rejoining does not make the group pick a
  // toggle, so none is on.
  a->gameObject()->SetActive(true);
  EXPECT_EQ(g->ActiveToggles(), (std::vector<Toggle*>{}));  // A was switched off by B
}

// A new toggle starts on, hence the alpha of 1 at first. None jumps to the new alpha at once,
// while Fade takes frames: 0.05 s gives half, and 0.13 s in total is past the end.
TEST_F(ToggleGroupTest, TheCheckMarkShowsWhileOnAtOnceOrFading) {
  GameObject* t = GameObject::CreateWithTransform<RectTransform>("Check");
  t->transform()->SetParent(go->transform(), false);
  auto* check = t->AddComponent<Graphic>();
  auto* toggle = go->AddComponent<Toggle>();
  toggle->SetCheckGraphic(check);
  ASSERT_NE(check->canvasRenderer(), nullptr);
  EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 1);
  toggle->SetToggleTransition(Toggle::ToggleTransition::None);
  toggle->SetIsOn(false);
  EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 0);

  toggle->SetToggleTransition(Toggle::ToggleTransition::Fade);
  Time::SetTimeScale(0);  // real time, as the tint
  toggle->SetIsOn(true);
  EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 0);
  World::Step(0.05f);
  EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 0.5f);
  World::Step(0.08f);
  EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 1);
  Time::SetTimeScale(1);
}

TEST_F(ToggleGroupTest, SelectablesComeFromContentWithTheirSettings) {
  RegisterEventSystemComponentTypes();
  Sprite pressed("pr");
  auto* toggle = go->AddComponent<Toggle>();
  auto* g = root->AddComponent<ToggleGroup>();
  const ComponentType* type = ComponentRegistry::Find("Toggle");
  ASSERT_NE(type, nullptr);
  FieldContext ctx;
  // Stands in for the loader's lookup: content names an object, this returns it. "Root" yields the
  // group component and "Widget" the image, because the fields want those types; an unknown name
  // yields null.
  ctx.resolve = [&](const nlohmann::json& j) -> Object* {
    if (j == "Root") return g;
    if (j == "Widget") return image;
    if (j == "pr") return &pressed;
    return nullptr;
  };
  type->FindField("transition")->set(*toggle, "SpriteSwap", ctx);
  type->FindField("targetGraphic")->set(*toggle, "Widget", ctx);
  type->FindField("group")->set(*toggle, "Root", ctx);
  // Only one sprite and one colour setting are given, so a block in content need not list all its
  // entries.
  type->FindField("spriteState")->set(*toggle, nlohmann::json{{"pressedSprite", "pr"}}, ctx);
  type->FindField("colors")->set(*toggle, nlohmann::json{{"fadeDuration", 0.5}}, ctx);
  type->FindField("graphic")->set(*toggle, "Widget", ctx);
  type->FindField("toggleTransition")->set(*toggle, "None", ctx);
  EXPECT_EQ(toggle->CheckGraphic(), image);
  EXPECT_EQ(toggle->GetToggleTransition(), Toggle::ToggleTransition::None);
  EXPECT_EQ(toggle->GetTransition(), Selectable::Transition::SpriteSwap);
  EXPECT_EQ(toggle->TargetGraphic(), image);
  EXPECT_EQ(toggle->Group(), g);
  EXPECT_EQ(toggle->GetSpriteState().pressedSprite.Get(), &pressed);
  EXPECT_FLOAT_EQ(toggle->Colors().fadeDuration, 0.5f);
  for (const char* name : {"Selectable", "Button", "ToggleGroup"})
    EXPECT_NE(ComponentRegistry::Find(name), nullptr);
}

}  // namespace
