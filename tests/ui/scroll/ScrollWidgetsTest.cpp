/*
 * Checks three scroll helpers on small hand-built hierarchies: a slider driven by a fraction, a
 * scroll view nested in another one, and an accordion list. The world is reset between table rows,
 * so every row starts with new objects. Pointer events are sent straight to the inner view's
 * object, where both its scroll view and the nesting component receive them. The accordion tests
 * depend on exact frame times, because its animation and its scrolling both advance by the time of
 * the last frame.
 */
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/eventsystem/Slider.h"
#include "engine/ui/LayoutElement.h"
#include "framework/schedule/Scheduler.h"
#include "tests/ui/scroll/ScrollFixture.h"
#include "ui/scroll/Accordion.h"
#include "ui/scroll/NestedScrollRect.h"
#include "ui/scroll/PercentSlider.h"

namespace {

using namespace ScrollTest;
using Engine::Vector2;

class PercentSliderTest : public Fixture {};

TEST_F(PercentSliderTest, ShowsTheFractionBetweenFromAndToOrTo) {
  struct Case {
    const char* name;
    float from, to, per;
    bool viaSliderValue;
    float shown;
  };
  // With from below to, the shown value is from + (to - from) × per: 0.2 + 0.6 × 0.5 = 0.5. With
  // from above to, per has no effect. SetSliderValue fixes from at 1, so 0.4 falls under the
  // second rule and 3 gives 1 + 2 × 0.5 = 2, which the slider then limits to 1. The from column is
  // not read in the rows that go through SetSliderValue.
  const Case cases[] = {
      {"from below to", 0.2f, 0.8f, 0.5f, false, 0.5f},
      {"from above to shows to", 0.8f, 0.2f, 0.9f, false, 0.2f},
      {"SliderValue below 1", 0, 0.4f, 0.5f, true, 0.4f},
      {"SliderValue 3 with per 0.5: 2, clamped by the slider", 0, 3, 0.5f, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorld();
    Engine::GameObject* go = NewRect("Slider", {200, 20})->gameObject();
    auto* slider = go->AddComponent<Engine::Slider>();
    auto* percent = go->AddComponent<Game::PercentSlider>();
    percent->SetPer(c.per);
    if (c.viaSliderValue) {
      percent->SetSliderValue(c.to);
      EXPECT_FLOAT_EQ(percent->From(), 1.0f);
    } else {
      percent->SetFromTo(c.from, c.to);
    }
    // The slider takes its value during the frame, so it is read only after a step.
    Engine::World::Step(0.02f);
    EXPECT_FLOAT_EQ(slider->Value(), c.shown);
    EXPECT_FLOAT_EQ(percent->SliderValue(), c.shown);
  }
  // The driven value before the slider's own range.
  Game::PercentSlider loose;
  // This component has no game object and so no slider to limit it, which makes the 2 visible that
  // the table shows as 1.
  loose.SetSliderValue(3);
  loose.SetPer(0.5f);
  EXPECT_FLOAT_EQ(loose.Target(), 2.0f);
}

class NestedScrollTest : public Fixture {};

// The inner view scrolls vertically and the outer one horizontally. A drag nearer to the vertical
// belongs to the inner view whether it goes up or down, so 30 and 150 degrees give the same answer
// while 60 goes to the outer view.
TEST_F(NestedScrollTest, TheDragDirectionPicksTheViewAndBothComeBackAfterwards) {
  struct Case {
    float degreesFromUp;
    bool innerMoves;
  };
  const Case cases[] = {{30, true}, {60, false}, {150, true}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degreesFromUp);
    ResetWorld();
    Engine::RectTransform* outerRoot = NewRect("Outer", {300, 300});
    Engine::RectTransform* outerContent = NewRect("OuterContent", {900, 300}, outerRoot);
    auto* outer = outerRoot->gameObject()->AddComponent<Engine::ScrollRect>();
    outer->SetContent(outerContent);
    outer->SetVertical(false);
    // Unrestricted movement keeps elastic or clamped edges from altering the content's position,
    // so any movement comes from the drag itself.
    outer->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    Engine::RectTransform* innerRoot = NewRect("Inner", {300, 300}, outerContent);
    Engine::RectTransform* innerContent = NewRect("InnerContent", {300, 900}, innerRoot);
    auto* inner = innerRoot->gameObject()->AddComponent<Engine::ScrollRect>();
    inner->SetContent(innerContent);
    inner->SetHorizontal(false);
    inner->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    // Added last, when both scroll views already exist and the inner one is parented below the
    // outer, so that the outer view can be found.
    auto* nested = innerRoot->gameObject()->AddComponent<Game::NestedScrollRect>();
    ASSERT_EQ(nested->Outer(), outer);  // the next scroll view up

    const float rad = c.degreesFromUp * 3.14159265f / 180;
    // The angle is measured from up, so sine gives x and cosine gives y. 30 degrees gives about
    // (20, 34.6), and 60 degrees swaps the two.
    const Vector2 delta{40 * std::sin(rad), 40 * std::cos(rad)};
    Engine::PointerEventData e(nullptr);
    // Sent while the event has no delta yet, so the direction can only be decided by the Drag that
    // follows.
    Engine::ExecuteEvents::Execute(innerRoot->gameObject(), e, Engine::PointerEvent::BeginDrag);
    e.delta = delta;
    e.position = delta;
    Engine::ExecuteEvents::Execute(innerRoot->gameObject(), e, Engine::PointerEvent::Drag);
    EXPECT_EQ(inner->Enabled(), c.innerMoves);
    EXPECT_EQ(outer->Enabled(), !c.innerMoves);
    // The disabled one ignores what still reaches it.
    const float innerBefore = innerContent->AnchoredPosition().y;
    // The position goes on by another step, so an enabled inner view has to move again. At 60
    // degrees the drag still has a vertical part of 20, which would show if the disabled view
    // reacted to it.
    e.position = delta * 2.0f;
    Engine::ExecuteEvents::Execute(innerRoot->gameObject(), e, Engine::PointerEvent::Drag);
    const bool innerMoved = innerContent->AnchoredPosition().y != innerBefore;
    EXPECT_EQ(innerMoved, c.innerMoves && delta.y != 0);
    Engine::ExecuteEvents::Execute(innerRoot->gameObject(), e, Engine::PointerEvent::EndDrag);
    EXPECT_TRUE(inner->Enabled());
    EXPECT_TRUE(outer->Enabled());
  }
}

TEST_F(NestedScrollTest, WithoutAnOuterViewDragsReachTheInnerOnlyAndDisableNothing) {
  Engine::RectTransform* root = NewRect("Inner", {300, 300});
  Engine::RectTransform* content = NewRect("Content", {300, 900}, root);
  auto* inner = root->gameObject()->AddComponent<Engine::ScrollRect>();
  inner->SetContent(content);
  // Horizontal scrolling is left on in this test, so the sideways drag of 40 shows up in the
  // content one for one.
  inner->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
  auto* nested = root->gameObject()->AddComponent<Game::NestedScrollRect>();
  EXPECT_EQ(nested->Outer(), nullptr);
  Engine::PointerEventData e(nullptr);
  Engine::ExecuteEvents::Execute(root->gameObject(), e, Engine::PointerEvent::BeginDrag);
  e.delta = e.position = {40, 0};
  Engine::ExecuteEvents::Execute(root->gameObject(), e, Engine::PointerEvent::Drag);
  Engine::ExecuteEvents::Execute(root->gameObject(), e, Engine::PointerEvent::EndDrag);
  EXPECT_TRUE(inner->Enabled());
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 40.0f);
}

class AccordionTest : public Fixture {
 protected:
  // A scroll view whose content lists three 100 high elements, the middle one an
  // accordion element with a content block that prefers 80.
  Velmora::AccordionElement* MakeAccordion(Velmora::Accordion::Transition type, float duration) {
    // The list hangs from its top edge (pivot y of 1) at 50, which is the upper edge of a 100 high
    // view around its centre. The list therefore starts scrolled to the top.
    Engine::RectTransform* root = NewRect("Scroll", {100, 100});
    content_ = NewRect("List", {100, 300}, root);
    content_->SetPivot({0.5f, 1});
    content_->SetAnchoredPosition({0, 50});
    scroll_ = root->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll_->SetContent(content_);
    scroll_->SetMovementType(Engine::ScrollRect::MovementType::Unrestricted);
    auto* acc = content_->gameObject()->AddComponent<Velmora::Accordion>();
    acc->SetTransitionType(type);
    acc->SetTransitionDuration(duration);
    NewRect("First", {100, 100}, content_);
    Engine::RectTransform* middle = NewRect("Middle", {100, 100}, content_);
    NewRect("Last", {100, 100}, content_);
    Engine::RectTransform* block = NewRect("Block", {100, 80}, middle);
    // What the block's own layout reports, below the element that the animation drives.
    auto* natural = block->gameObject()->AddComponent<Engine::LayoutElement>();
    natural->SetLayoutPriority(0);
    natural->SetPreferredHeight(80);
    block_ = block->gameObject()->AddComponent<Engine::LayoutElement>();
    // The object is inactive while the element is added and set up, so activation finds the
    // content block and the off state already in place. Setting these on an active object would
    // let the element start without them.
    middle->gameObject()->SetActive(false);
    auto* element = middle->gameObject()->AddComponent<Velmora::AccordionElement>();
    element->content = Engine::Ref<Engine::LayoutElement>(block_);
    element->SetIsOnWithoutNotify(false);
    middle->gameObject()->SetActive(true);
    return element;
  }
  // The layout element whose preferred height the animation writes. Its game object is the block
  // that is shown and hidden.
  Engine::LayoutElement* block_ = nullptr;
};

TEST_F(AccordionTest, InstantShowsAndHidesAtOnce) {
  Velmora::AccordionElement* element = MakeAccordion(Velmora::Accordion::Transition::Instant, 0.3f);
  // The element is itself a selectable, and it must not run a visual transition of its own beside
  // the accordion's.
  EXPECT_EQ(element->GetTransition(), Engine::Selectable::Transition::None);
  element->SetIsOn(true);
  EXPECT_TRUE(block_->gameObject()->ActiveSelf());
  element->SetIsOn(false);
  EXPECT_FALSE(block_->gameObject()->ActiveSelf());
}

TEST_F(AccordionTest, TweenLerpsByTheRemainingSecondsAndEndsOnTheTarget) {
  struct Case {
    float duration;
    std::vector<float> heights;  // after each 0.1 s frame
  };
  // The parameter is the remaining time itself: 0.3 s shows 70 % at once; 2 s holds
  // the start height for the first second; 0 s ends in the first frame.
  const Case cases[] = {{0.3f, {56, 64, 72, 80}}, {2, {0, 0, 0}}, {0, {80}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    ResetWorld();
    Velmora::AccordionElement* element = MakeAccordion(Velmora::Accordion::Transition::Tween, c.duration);
    element->SetIsOn(true);
    EXPECT_TRUE(block_->gameObject()->ActiveSelf());
    // The start height is weighted by the remaining seconds, limited to 1. For 0.3 s the frames
    // use 0.3, 0.2, 0.1 and 0, so opening from 0 to 80 gives 80 × 0.7 = 56, then 64, 72 and 80.
    // For 2 s the weight stays at 1 in the frames tested, so the height stays 0.
    for (float h : c.heights) {
      Engine::World::Step(0.1f);
      EXPECT_NEAR(block_->preferredHeight(), h, 1e-3f);
    }
  }
  // Closing starts from the whole element's height and ends hidden.
  Velmora::AccordionElement* element = MakeAccordion(Velmora::Accordion::Transition::Tween, 0.3f);
  element->SetIsOn(true);
  // The tween takes four frames of 0.1 s, so five make sure that it is over before closing starts.
  Engine::World::StepFrames(5, 0.1f);
  element->SetIsOn(false);
  Engine::World::Step(0.1f);
  // The remaining time is again 0.3 in the first frame, so the height is 0.3 × 100, taken from the
  // 100 high element and not from the 80 high block.
  EXPECT_NEAR(block_->preferredHeight(), 30, 1e-3f);
  Engine::World::StepFrames(4, 0.1f);
  EXPECT_FALSE(block_->gameObject()->ActiveSelf());
  EXPECT_FALSE(element->Running());
}

TEST_F(AccordionTest, KeepsTheOpeningElementInViewAndAZeroHeightListGivesNoNaN) {
  Velmora::AccordionElement* element = MakeAccordion(Velmora::Accordion::Transition::Tween, 0.3f);
  // Middle spans [100, 200] of 300: the view position must be within [1/3, 2/3].
  scroll_->SetVerticalNormalizedPosition(1);
  // Sets the frame time that the following KeepInView calls read. No frame is stepped between
  // them, so each call can move the view by 2.5 × 0.1 = 0.25.
  Engine::World::Step(0.1f);
  element->KeepInView(scroll_, nullptr, element->rectTransform());
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 1 - 0.25f, 1e-3f);  // 2.5 a second
  // Position 1 is the top of the list. The first of these calls goes from 0.75 to 0.5, which lies
  // between 1/3 and 2/3, and the other two change nothing.
  for (int i = 0; i < 3; ++i) element->KeepInView(scroll_, nullptr, element->rectTransform());
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0.5f, 1e-3f);  // inside the span: it stays
  // Not a direct child: to the top.
  element->KeepInView(scroll_, nullptr, block_->rectTransform());
  EXPECT_NEAR(scroll_->VerticalNormalizedPosition(), 0.75f, 1e-3f);

  // With all children at height 0 the total is 0 as well, and a span computed as a share of it
  // would be 0 / 0. The position has to stay exactly as it was.
  for (Engine::Transform* child : content_->Children())
    static_cast<Engine::RectTransform*>(child)->SetSizeDelta({100, 0});
  const float before = scroll_->VerticalNormalizedPosition();
  element->KeepInView(scroll_, nullptr, element->rectTransform());
  EXPECT_FLOAT_EQ(scroll_->VerticalNormalizedPosition(), before);
  EXPECT_FALSE(std::isnan(scroll_->VerticalNormalizedPosition()));
}

TEST_F(AccordionTest, RefreshAppliesTheToggleStateTwoSchedulerFramesLater) {
  // Refresh is delayed by the scheduler, so it has to be running before the frames are stepped.
  Velmora::Scheduler::Start();
  Velmora::AccordionElement* element = MakeAccordion(Velmora::Accordion::Transition::Instant, 0.3f);
  element->SetIsOnWithoutNotify(true);
  // Puts the block out of step with the toggle, which was switched on without a notification. Only
  // the delayed refresh can then make it visible.
  block_->gameObject()->SetActive(false);
  element->Refresh();
  Engine::World::Step(0.02f);
  EXPECT_FALSE(block_->gameObject()->ActiveSelf());
  Engine::World::Step(0.02f);
  EXPECT_TRUE(block_->gameObject()->ActiveSelf());
}

}  // namespace
