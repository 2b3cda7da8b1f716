/*
 * Drives ScrollRect and Slider by calling their setters and drag handlers directly, without an
 * event system or raycasts. The scroll tests share a fixture that builds a vertical view with
 * known geometry, so each expected position can be worked out from the content's anchored y. The
 * slider tests reuse that fixture for its world reset and its pointer helper. Frames are stepped
 * only where a result depends on them: the scroll view's change report and its elastic return.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/eventsystem/Slider.h"
#include "tests/support/ui/NewRect.h"

namespace {

using TestSupport::NewRect;

using namespace Engine;

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override { World::Reset(); }

  // A 100 × 100 view over a 100 × 300 content whose top edge starts at the view's top.
  ScrollRect* MakeVerticalView(bool withViewport) {
    // Without a viewport the content hangs directly under the scroll object, whose own rectangle
    // then serves as the view.
    RectTransform* root = NewRect("Scroll", {100, 100});
    RectTransform* view = withViewport ? NewRect("Viewport", {100, 100}, root) : root;
    content_ = NewRect("Content", {100, 300}, view);
    // With the pivot on the top edge, the anchored y is the height of that edge above the view's
    // centre: 50 is half the view's 100. Scrolling down raises y, up to 50 + 200 = 250 at the end.
    content_->SetPivot({0.5f, 1});
    content_->SetAnchoredPosition({0, 50});
    auto* scroll = root->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content_);
    if (withViewport) scroll->SetViewport(view);
    // One axis, hard limits and no inertia make a position depend on the drag alone. A test that
    // wants elastic behaviour switches the movement type afterwards.
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    return scroll;
  }

  static PointerEventData Pointer(const Vector2& at) {
    PointerEventData e(nullptr);
    e.position = at;
    return e;
  }

  // Content of the view built last; MakeVerticalView replaces it on each call. It stays null in
  // the slider tests.
  RectTransform* content_ = nullptr;
};

TEST_F(ScrollViewTest, NormalisedPositionWithAndWithoutAViewport) {
  for (bool withViewport : {true, false}) {
    SCOPED_TRACE(withViewport ? "viewport" : "own rectangle");
    // Removes the previous pass's view, so the two variants never exist side by side.
    World::Reset();
    ScrollRect* scroll = MakeVerticalView(withViewport);
    EXPECT_EQ(scroll->ViewRect(), withViewport ? scroll->Viewport() : scroll->rectTransform());
    // Top edge at the view's top: 1; the hidden 200 below the view.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The position runs from 1 at the top to 0 at the bottom of the hidden 200, so 0.25 means (1 -
    // 0.25) * 200 = 150 scrolled.
    EXPECT_NEAR(content_->AnchoredPosition().y, 50 + 150, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-5f);
    // A content that fits the view reads 0 on that axis.
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.0f);
  }
}

TEST_F(ScrollViewTest, ValueChangedAfterTheFrameInWhichTheContentMovedOnly) {
  ScrollRect* scroll = MakeVerticalView(true);
  std::vector<Vector2> seen;
  scroll->onValueChanged.Add([&](const Vector2& p) { seen.push_back(p); });
  World::Step(0.1f);
  ASSERT_EQ(seen.size(), 1u);  // the first frame reports where the view starts
  World::StepFrames(2, 0.1f);
  EXPECT_EQ(seen.size(), 1u);
  content_->SetAnchoredPosition({0, 150});
  World::Step(0.1f);
  ASSERT_EQ(seen.size(), 2u);
  // The top edge moved from 50 to 150, which is 100 of the 200 hidden units, leaving 1 - 100 / 200
  // = 0.5.
  EXPECT_NEAR(seen.back().y, 0.5f, 1e-5f);
}

TEST_F(ScrollViewTest, DragMovesTheScrolledAxisOnlyAndIsClampedAndInertWhileDisabled) {
  ScrollRect* scroll = MakeVerticalView(true);
  struct Case {
    const char* name;
    bool enabled;
    Vector2 to;
    float expectY;
  };
  const Case cases[] = {
      {"up by 40", true, {30, 40}, 90},
      {"past the end is clamped", true, {0, 500}, 250},
      {"down past the top is clamped", true, {0, -100}, 50},
      {"disabled", false, {0, 40}, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the content back at the top, so each case's result is independent of the one before.
    content_->SetAnchoredPosition({0, 50});
    scroll->SetEnabled(c.enabled);
    PointerEventData e = Pointer({0, 0});
    scroll->OnBeginDrag(e);
    e.position = c.to;
    scroll->OnDrag(e);
    scroll->OnEndDrag(e);
    // The first case also drags 30 sideways; x stays 0 because horizontal scrolling is off.
    EXPECT_FLOAT_EQ(content_->AnchoredPosition().x, 0.0f);
    EXPECT_NEAR(content_->AnchoredPosition().y, c.expectY, 1e-3f);
  }
}

TEST_F(ScrollViewTest, ElasticViewComesBackInsideAfterTheRelease) {
  ScrollRect* scroll = MakeVerticalView(true);
  scroll->SetMovementType(ScrollRect::MovementType::Elastic);
  PointerEventData e = Pointer({0, 0});
  scroll->OnBeginDrag(e);
  e.position = {0, -100};
  scroll->OnDrag(e);
  const float pulled = content_->AnchoredPosition().y;
  EXPECT_LT(pulled, 50.0f);
  EXPECT_GT(pulled, -50.0f);  // damped: less than the pointer's travel
  scroll->OnEndDrag(e);
  // Three seconds of frames. Inertia is off in this view, so the return comes from the elastic
  // pull alone.
  World::StepFrames(60, 0.05f);
  EXPECT_NEAR(content_->AnchoredPosition().y, 50.0f, 0.5f);
}

class SliderTest : public ScrollViewTest {};

TEST_F(SliderTest, ValueIsClampedRoundedAndReportedOnChangeOnly) {
  RectTransform* rt = NewRect("Slider", {200, 20});
  RectTransform* area = NewRect("Fill Area", {200, 20}, rt);
  RectTransform* fill = NewRect("Fill", {0, 0}, area);
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  slider->SetFillRect(fill);
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

  struct Case {
    float set;
    bool whole;
    float expect;
  };
  const Case cases[] = {{0.4f, false, 0.4f}, {3, false, 1}, {-1, false, 0}, {0.6f, true, 1}};
  // Whole numbers are set before the value. In the last case the value is 0 at that moment,
  // already whole, so the switch itself adds no report and 0.6 rounds to 1.
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.expect) << c.set;
    // The fill shows the value through its right anchor, which follows the normalised value and
    // not the raw one.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, slider->NormalizedValue());
  }
  EXPECT_EQ(seen, (std::vector<float>{0.4f, 1, 0, 1}));
  slider->SetValue(1);  // no change, no report
  slider->SetValueWithoutNotify(0);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

TEST_F(SliderTest, DragPutsTheValueUnderThePointer) {
  RectTransform* rt = NewRect("Slider", {200, 20});
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  slider->SetMaxValue(10);
  PointerEventData e = Pointer({50, 0});  // a quarter from the left edge at -100
  slider->OnDrag(e);
  // The slider spans -100 to 100, so x = 50 lies 150 of 200 units along: 0.75 * 10 = 7.5. Right to
  // left the same point counts from the other edge, giving 0.25 * 10 = 2.5.
  EXPECT_NEAR(slider->Value(), 7.5f, 1e-4f);
  slider->SetDirection(Slider::Direction::RightToLeft);
  slider->OnDrag(e);
  EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
}

}  // namespace
