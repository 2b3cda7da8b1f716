/*
 * Checks layout helpers for UI rectangles: scaling to an aspect ratio, spreading children round a
 * circle, holding a group's padding, copying the root canvas size, and resizing an item by its
 * position in a scroll view. Tests build a few rectangles with NewRect, add the component, change
 * sizes or settings and compare the result with numbers worked out by hand. Timing is part of what
 * is checked: some changes apply at once and others wait for World::Step, so the place of each
 * step matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/canvas/UIManager.h"
#include "ui/scroll/AspectRatioScaler.h"
#include "ui/scroll/LayoutGroupPandding.h"
#include "ui/scroll/RadialLayout.h"
#include "ui/scroll/SrcollRectSizeScale.h"
#include "ui/scroll/UIRootCanvasSizeSync.h"

namespace Game {
namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;
using Engine::World;

RectTransform* NewRect(const char* name, Engine::Transform* parent = nullptr,
                       const Vector2& size = Vector2(100, 100)) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rt = go->TransformAs<RectTransform>();
  // Set after parenting, so the rect ends with the size asked for, whatever the new parent did to
  // it.
  rt->SetSizeDelta(size);
  return rt;
}

class LayoutComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Screen::SetResolution(1280, 720);
  }
};

// With r as the parent's width over its height, the factor is r / ratio or its inverse, whichever
// is not below 1. A parent of 200 by 100 has r = 2, so ratio 1 gives 2, ratio 4 gives 4 / 2 = 2
// and ratio 2 gives 1. A blocked axis keeps the scale it had.
TEST_F(LayoutComponentsTest, AspectScaleFromTheParentsSize) {
  struct Case {
    Vector2 parent;
    float aspect;
    bool blockX, blockY;
    Vector3 scale;
  };
  const Case cases[] = {
      {{200, 100}, 1, false, false, {2, 2, 1}},    // wider than the ratio: (w / a) / h
      {{200, 100}, 4, false, false, {2, 2, 1}},    // taller: h × a / w
      {{200, 100}, 2, false, false, {1, 1, 1}},    // matches
      {{200, 100}, 1, false, true, {2, 0.5f, 1}},  // y kept
      {{200, 100}, 1, true, false, {0.5f, 2, 1}},  // x kept
      // No area: nothing changes (no infinite or NaN scale from a zero side).
      {{200, 0}, 1, false, false, {0.5f, 0.5f, 1}},
      {{0, 100}, 1, false, false, {0.5f, 0.5f, 1}},
      {{0, 0}, 1, false, false, {0.5f, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.parent.x << "x" << c.parent.y << " at " << c.aspect);
    World::Reset();
    RectTransform* parent = NewRect("Parent", nullptr, c.parent);
    RectTransform* child = NewRect("Child", parent);
    // No computed factor in the table is 0.5, so an axis left alone can be told from one that was
    // set to 1.
    child->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    auto* s = child->gameObject()->AddComponent<AspectRatioScaler>();
    s->SetBlockX(c.blockX);
    s->SetBlockY(c.blockY);
    s->SetAspectRatio(c.aspect);
    s->UpdateRect();
    EXPECT_EQ(child->LocalScale(), c.scale);
  }
  // Not under a rect transform: the parent size is zero and nothing changes.
  GameObject* plain = GameObject::Create("Plain");
  RectTransform* orphan = NewRect("Orphan", plain->transform());
  auto* s = orphan->gameObject()->AddComponent<AspectRatioScaler>();
  EXPECT_EQ(s->GetParentSize(), Vector2(0));
  s->UpdateRect();
  EXPECT_EQ(orphan->LocalScale(), Vector3(1));
}

TEST_F(LayoutComponentsTest, AspectScaleFollowsItsOwnRectangleAndTheRatio) {
  RectTransform* parent = NewRect("Parent", nullptr, Vector2(200, 100));
  RectTransform* child = NewRect("Child", parent);
  child->SetAnchorMin(Vector2(0, 0));
  child->SetAnchorMax(Vector2(1, 1));  // the child's size follows the parent's
  auto* s = child->gameObject()->AddComponent<AspectRatioScaler>();
  // No ratio has been set, and the results fit a default of 1: 200 / 100 = 2 here and 300 / 100 =
  // 3 after the resize.
  World::Step(0.1f);  // started
  EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 1));
  parent->SetSizeDelta(Vector2(300, 100));  // the child's dimensions change with it
  EXPECT_EQ(child->LocalScale(), Vector3(3, 3, 1));
  // The parent's 300 / 100 = 3 is now below the ratio, so the scale is 100 × 6 / 300 = 2.
  s->SetAspectRatio(6);  // applied at once
  EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 1));
  // The resize to 600 by 100 is missed while disabled, and enabling does not rescale at once.
  // Since 600 / 100 equals the ratio of 6, the new scale is 1, which makes the old 2 easy to spot
  // until the step.
  s->SetEnabled(false);
  parent->SetSizeDelta(Vector2(600, 100));
  EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 1));
  s->SetEnabled(true);
  s->SetDirty(true);  // a frame later
  EXPECT_EQ(child->LocalScale(), Vector3(2, 2, 1));
  World::Step(0.1f);
  EXPECT_EQ(child->LocalScale(), Vector3(1, 1, 1));
}

TEST_F(LayoutComponentsTest, RadialLayoutSpreadsEveryChildOverTheSpan) {
  RectTransform* ring = NewRect("Ring", nullptr, Vector2(300, 300));
  RectTransform* kids[4];
  for (int i = 0; i < 4; ++i) kids[i] = NewRect("Kid", ring, Vector2(10, 10));
  kids[2]->gameObject()->SetActive(false);  // inactive children keep their place
  // Puts one child's pivot and anchor off centre. The layout has to reset both, since equal local
  // positions give an even circle only when the children share the same pivot.
  kids[3]->SetPivot(Vector2(0, 1));
  kids[3]->SetAnchorMin(Vector2(0, 0));
  auto* radial = ring->gameObject()->AddComponent<Velmora::RadialLayout>();
  // The step is the span divided by the number of children, 360 / 4 = 90 degrees, so the last
  // child stops one step short of the first instead of landing on it. The angles are 90, 180, 270
  // and 360, counted anticlockwise from the right.
  radial->SetStartAngle(90);
  radial->SetMaxAngle(360);
  radial->SetDistance(100);
  World::Step(0.1f);
  const Vector3 expected[] = {{0, 100, 0}, {-100, 0, 0}, {0, -100, 0}, {100, 0, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(kids[i]->LocalPosition().x, expected[i].x, 1e-3f);
    EXPECT_NEAR(kids[i]->LocalPosition().y, expected[i].y, 1e-3f);
    EXPECT_EQ(kids[i]->Pivot(), Vector2(0.5f));
    EXPECT_EQ(kids[i]->AnchorMin(), Vector2(0.5f));
    EXPECT_EQ(kids[i]->AnchorMax(), Vector2(0.5f));
    EXPECT_EQ(kids[i]->drivenByObject(), radial);
  }
  // A fifth child re-spreads them at 72 degrees.
  RectTransform* fifth = NewRect("Fifth", ring);
  World::Step(0.1f);
  // The step is now 360 / 5 = 72 degrees: child 1 sits at 90 + 72 = 162 and child 4 at 90 + 4 × 72
  // = 378, which is 18 degrees into the next turn.
  EXPECT_NEAR(kids[1]->LocalPosition().x, 100 * std::cos((90 + 72) * 3.14159265f / 180), 1e-3f);
  EXPECT_NEAR(fifth->LocalPosition().y, 100 * std::sin((90 + 288) * 3.14159265f / 180), 1e-3f);
  // No children: nothing to do, and nothing driven.
  RectTransform* empty = NewRect("Empty");
  auto* none = empty->gameObject()->AddComponent<Velmora::RadialLayout>();
  // The step depends on dividing by the child count, which is zero here. Both the direct call and
  // the frame just have to return.
  none->ArrangeChildren();
  World::Step(0.1f);
}

TEST_F(LayoutComponentsTest, PaddingIsPutBackAtTheNextUpdate) {
  RectTransform* box = NewRect("Box");
  auto* group = box->gameObject()->AddComponent<Velmora::RadialLayout>();
  // Set before the holder is added, because the holder reads the padding at that moment. Four
  // different values let the later comparison catch swapped sides, which the sum of 10 cannot.
  group->SetPadding({1, 2, 3, 4});
  auto* holder = box->gameObject()->AddComponent<LayoutGroupPandding>();
  // Made after the group: it takes the group's padding.
  EXPECT_EQ(holder->GroupCache(), group);
  EXPECT_EQ(holder->left + holder->right + holder->top + holder->bottom, 10);
  holder->left = 20;
  // From now on the holder's fields are the source, and each update writes them over the group's
  // padding. A change made on the group itself lasts only until then.
  World::Step(0.1f);
  EXPECT_EQ(group->padding(), (Engine::RectOffset{20, 2, 3, 4}));
  group->SetPadding({0, 0, 0, 0});  // another script
  World::Step(0.1f);
  EXPECT_EQ(group->padding(), (Engine::RectOffset{20, 2, 3, 4}));
  // Without a group on the object it does nothing.
  auto* lone = NewRect("Lone")->gameObject()->AddComponent<LayoutGroupPandding>();
  lone->left = 5;
  World::Step(0.1f);
  EXPECT_EQ(lone->GroupCache(), nullptr);
}

TEST_F(LayoutComponentsTest, RootCanvasSizeIsCopiedAtTheEndOfTheFrame) {
  RectTransform* root = NewRect("UIRoot", nullptr, Vector2(1280, 720));
  root->gameObject()->AddComponent<UIManager>();  // no canvas yet: none to copy
  RectTransform* panel = NewRect("Panel", root, Vector2(10, 10));
  auto* sync = panel->gameObject()->AddComponent<UIRootCanvasSizeSync>();
  World::Step(0.1f);
  EXPECT_EQ(panel->SizeDelta(), Vector2(10, 10));
  // With no canvas to copy from, the request must still be closed and not left waiting.
  EXPECT_FALSE(sync->UpdatePending());

  World::Reset();
  // The reset destroyed the earlier objects, so `root` and `sync` are pointed at new ones before
  // they are used again.
  root = NewRect("UIRoot", nullptr, Vector2(1280, 720));
  root->gameObject()->AddComponent<Engine::Canvas>();
  root->gameObject()->AddComponent<UIManager>();
  // Not a child of the root, so the size has to come by way of the manager and not from a parent.
  RectTransform* other = NewRect("Other", nullptr, Vector2(10, 10));
  sync = other->gameObject()->AddComponent<UIRootCanvasSizeSync>();
  World::Step(0.1f);
  EXPECT_EQ(other->SizeDelta(), root->SizeDelta());
  EXPECT_FALSE(sync->UpdatePending());
  // A change deactivated before the end of the frame does not block the next one.
  other->SetSizeDelta(Vector2(5, 5));
  EXPECT_TRUE(sync->UpdatePending());
  other->gameObject()->SetActive(false);
  other->gameObject()->SetActive(true);
  World::Step(0.1f);
  // Differs from the root's size, so equality after the step proves a new copy. A request left
  // open by the deactivation would make this change look already handled and leave 6 by 6.
  other->SetSizeDelta(Vector2(6, 6));
  World::Step(0.1f);
  EXPECT_EQ(other->SizeDelta(), root->SizeDelta());
}

// The position in the view is t = x / width + 0.5, and the factor runs in a straight line from the
// left-bottom value to the right-top one. For the width, x = -200 gives t = 0 and 100 × 0.5 = 50;
// x = 200 gives t = 1 and 150; x = 400 gives t = 1.5, factor 2 and 200.
TEST_F(LayoutComponentsTest, ScrollSizeScaleFollowsThePositionInTheView) {
  RectTransform* view = NewRect("View", nullptr, Vector2(400, 200));
  auto* scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
  scroll->SetVertical(false);
  RectTransform* item = NewRect("Item", view, Vector2(10, 10));
  GameObject* go = item->gameObject();
  go->SetActive(false);  // configure before it wakes
  auto* scale = go->AddComponent<SrcollRectSizeScale>();
  scale->SetScrollRect(scroll);
  scale->SetOrgnialSize(Vector2(100, 50));
  scale->SetScaleWidth(true);
  scale->SetLeftButtomPer(Vector2(0.5f, 1));
  scale->SetRightTopPer(Vector2(1.5f, 3));
  go->SetActive(true);

  // Two frames after it is enabled it measures itself: centred in the view, t = 0.5.
  World::StepFrames(3, 0.1f);
  EXPECT_EQ(item->SizeDelta(), Vector2(100, 50));

  struct Case {
    const char* what;
    float x;  // the item's centre from the view's pivot
    bool vertical;
    bool scaleHeight;
    Vector2 size;
  };
  // The last row reads y = 0, so t = 0.5 although x is 400: the width is 100 × 1 = 100 and the
  // height 50 × 2 = 100. In the other rows height scaling is off and the height stays at the
  // original 50.
  const Case cases[] = {
      {"at the left edge", -200, false, false, {50, 50}},
      {"at the right edge", 200, false, false, {150, 50}},
      {"past the right edge: not clamped", 400, false, false, {200, 50}},
      {"a vertical view reads y (centred)", 400, true, true, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scroll->SetVertical(c.vertical);
    scale->SetScaleHeght(c.scaleHeight);
    item->SetAnchoredPosition(Vector2(c.x, 0));
    // The item is resized at most once per frame, so a new frame has to begin before the next
    // value change; otherwise a row would keep the size of the one before.
    World::Step(0.1f);
    scroll->onValueChanged.Invoke(Vector2(0));
    EXPECT_EQ(item->SizeDelta(), c.size);
  }
  // Several value changes in one frame resize once.
  scroll->SetVertical(false);
  scale->SetScaleHeght(false);
  World::Step(0.1f);
  item->SetAnchoredPosition(Vector2(-200, 0));
  scroll->onValueChanged.Invoke(Vector2(0));
  EXPECT_EQ(item->SizeDelta(), Vector2(50, 50));
  // This position would give a width of 150, but the frame has already had its resize, so 50
  // stays.
  item->SetAnchoredPosition(Vector2(200, 0));
  scroll->onValueChanged.Invoke(Vector2(0));
  EXPECT_EQ(item->SizeDelta(), Vector2(50, 50));
  EXPECT_EQ(scale->SettedFrameCount(), Engine::Time::FrameCount());
  // A view of no area resizes nothing; disabled, the view's changes do not reach it.
  World::Step(0.1f);
  // A zero width would be the divisor in t. The item is still at x = 200, and its last size is
  // kept.
  view->SetSizeDelta(Vector2(0, 200));
  scroll->onValueChanged.Invoke(Vector2(0));
  EXPECT_EQ(item->SizeDelta(), Vector2(50, 50));
  view->SetSizeDelta(Vector2(400, 200));
  // The view has its area back and the item is at the right edge, where a resize would give 150;
  // the 50 shows that none took place.
  scale->SetEnabled(false);
  scroll->onValueChanged.Invoke(Vector2(0));
  EXPECT_EQ(item->SizeDelta(), Vector2(50, 50));
}

TEST_F(LayoutComponentsTest, ScrollSizeScaleWithoutAViewDoesNothing) {
  RectTransform* item = NewRect("Item", nullptr, Vector2(10, 10));
  auto* scale = item->gameObject()->AddComponent<SrcollRectSizeScale>();
  scale->SetOrgnialSize(Vector2(100, 50));
  World::StepFrames(3, 0.1f);
  // Called directly because there is no view to raise the event. The move to a parent without a
  // scroll rect then tries the other way in, and the size must stay 10 by 10, not become the
  // configured 100 by 50.
  scale->OnScrollValChange(Vector2(0));
  item->SetParent(NewRect("Elsewhere"), false);
  EXPECT_EQ(item->SizeDelta(), Vector2(10, 10));
}

}  // namespace
}  // namespace Game
