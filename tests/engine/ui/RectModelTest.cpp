/*
 * Checks the rectangle model against poses and sizes worked out by hand: bounds of a subtree,
 * camera choice and point conversion per render mode, and what reparenting and copying do to
 * anchored positions. Each test starts from a reset world and a 1000 x 500 screen and builds its
 * hierarchy with one helper, whose rectangles are anchored to the parent's centre. Tests that need
 * stretched or corner anchors change them afterwards, which gives the size delta a new meaning.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Parenting with false leaves the local values alone. With the default anchors the delta is the
// size itself; once a caller spreads the anchors, it is added to the span between them, which is
// why a delta of -20 is valid.
RectTransform* NewRect(const char* name, Transform* parent = nullptr,
                       const Vector2& size = Vector2(100, 100)) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rt = go->TransformAs<RectTransform>();
  rt->SetSizeDelta(size);
  return rt;
}

// Counts size callbacks. Attach it after the rectangle is set up, so that the count starts with
// the change under test.
struct DimensionsListener : MonoBehaviour {
  int dimensions = 0;
  void OnRectTransformDimensionsChange() override { ++dimensions; }
};

class RectModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Screen::SetResolution(1000, 500);
  }
};

TEST_F(RectModelTest, RelativeBoundsCoverTheSubtreeInTheRootsSpace) {
  RectTransform* view = NewRect("View", nullptr, Vector2(400, 300));
  view->SetPosition(Vector3(1000, 50, 0));  // the root's own pose does not matter
  RectTransform* content = NewRect("Content", view, Vector2(200, 100));
  content->SetAnchoredPosition(Vector2(50, -20));
  RectTransform* item = NewRect("Item", content, Vector2(20, 20));
  item->SetAnchoredPosition(Vector2(150, 0));  // sticks out on the right
  item->gameObject()->SetActive(false);        // inactive rectangles still count
  RectTransform* scaled = NewRect("Scaled", view, Vector2(10, 10));
  scaled->SetLocalScale(Vector3(3, 3, 1));
  scaled->SetAnchoredPosition(Vector2(-100, 0));

  struct Case {
    const char* what;
    const Transform* root;
    const Transform* child;
    Vector3 min, max;
  };
  // Content is centred at (50, -20) in the view, so it spans x -50 to 150. Item lies 150 further
  // right, at 200, and reaches 210, past the view's own edge at 200. Scaled is 10 * 3 = 30 wide
  // around -100, giving -115 to -85.
  const Case cases[] = {
      {"content and its item, in its own space", content, content, {-100, -50, 0}, {160, 50, 0}},
      {"content with its item, in the view", view, content, {-50, -70, 0}, {210, 30, 0}},
      {"a scaled child", view, scaled, {-115, -15, 0}, {-85, 15, 0}},
      {"the view itself", view, view, {-200, -150, 0}, {210, 150, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bounds b = RectTransformUtility::CalculateRelativeRectTransformBounds(c.root, c.child);
    ExpectNear(b.min(), c.min);
    ExpectNear(b.max(), c.max);
  }
  // Nothing to measure: a zero box.
  GameObject* plain = GameObject::Create("Plain");
  EXPECT_EQ(RectTransformUtility::CalculateRelativeRectTransformBounds(view, plain->transform()), Bounds());
  EXPECT_EQ(RectTransformUtility::CalculateRelativeRectTransformBounds(nullptr, view), Bounds());
}

TEST_F(RectModelTest, ConversionsPickTheCameraByRenderMode) {
  GameObject* mainGo = GameObject::Create("Main");
  mainGo->SetTag("MainCamera");
  Camera* main = mainGo->AddComponent<Camera>();
  mainGo->transform()->SetPosition(Vector3(0, 0, -10));
  GameObject* uiGo = GameObject::Create("UICam");
  Camera* ui = uiGo->AddComponent<Camera>();
  // Set 500 to the side of the main camera, so the probe point at x = 500 is centred for this one
  // only and a wrong choice shows in the viewport result.
  uiGo->transform()->SetPosition(Vector3(500, 0, -10));
  RectTransform* root = NewRect("Root");
  Canvas* canvas = root->gameObject()->AddComponent<Canvas>();

  struct Case {
    const char* what;
    RenderMode mode;
    Camera* worldCamera;
    Camera* expected;
  };
  const Case cases[] = {
      {"overlay, even with a camera set", RenderMode::ScreenSpaceOverlay, ui, nullptr},
      {"screen camera", RenderMode::ScreenSpaceCamera, ui, ui},
      {"screen camera without one is an overlay", RenderMode::ScreenSpaceCamera, nullptr, nullptr},
      {"world with its camera", RenderMode::WorldSpace, ui, ui},
      {"world without one sees through the main camera", RenderMode::WorldSpace, nullptr, main},
  };
  const Vector3 point(500, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one canvas, so mode and camera are both set each time, a null camera
    // included.
    canvas->SetRenderMode(c.mode);
    canvas->SetWorldCamera(c.worldCamera);
    EXPECT_EQ(RectTransformUtility::EventCamera(canvas), c.expected);
    const Vector3 vp = RectTransformUtility::WorldToViewportPointForCanvas(canvas, point);
    if (c.expected) {
      ExpectNear(vp, c.expected->WorldToViewportPoint(point));
    } else {
      ExpectNear(vp, Vector3(0.5f, 0, 100));  // screen pixels over a 1000 x 500 screen
    }
  }
  // The UI camera sees the point dead ahead; behind the eye the depth is negative.
  ExpectNear(RectTransformUtility::WorldToViewportPoint(ui, point), Vector3(0.5f, 0.5f, 10));
  EXPECT_LT(RectTransformUtility::WorldToViewportPoint(ui, Vector3(500, 0, -20)).z, 0);
  // A screen point through a world-space canvas's camera lands on the canvas plane.
  canvas->SetRenderMode(RenderMode::WorldSpace);
  canvas->SetWorldCamera(ui);
  // Puts the pivot where the centre ray of the UI camera meets the canvas plane: (500, 250) is the
  // middle of the screen, so the local point comes out as zero.
  root->SetPosition(Vector3(500, 0, 0));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointForCanvas(root, Vector2(500, 250), canvas, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

TEST_F(RectModelTest, MovingToAnotherParentKeepsAnchoredPositionsUnlessTheWorldPoseStays) {
  RectTransform* small = NewRect("Small", nullptr, Vector2(100, 100));
  RectTransform* big = NewRect("Big", nullptr, Vector2(400, 200));
  // A corner pivot puts Big's centre at (200, 100) rather than the origin, which is where those
  // two numbers in the badge's expected position come from.
  big->SetPivot(Vector2(0, 0));
  RectTransform* panel = NewRect("Panel", small, Vector2(-20, -20));
  panel->SetAnchorMin(Vector2(0, 0));
  panel->SetAnchorMax(Vector2(1, 1));  // stretched: 80 x 80 in Small, 380 x 180 in Big
  panel->SetAnchoredPosition(Vector2(5, 0));
  RectTransform* badge = NewRect("Badge", panel, Vector2(10, 10));
  badge->SetAnchorMin(Vector2(1, 1));
  badge->SetAnchorMax(Vector2(1, 1));
  badge->SetAnchoredPosition(Vector2(-5, -5));
  auto* listener = panel->gameObject()->AddComponent<DimensionsListener>();

  panel->SetParent(big, false);
  EXPECT_EQ(panel->AnchoredPosition(), Vector2(5, 0));
  EXPECT_EQ(panel->GetRect().size(), Vector2(380, 180));
  EXPECT_EQ(badge->AnchoredPosition(), Vector2(-5, -5));
  // Panel's centre is at (205, 100) and its half size is (190, 90); the badge hangs 5 inside that
  // top right corner, at (390, 185).
  ExpectNear(badge->Position(), Vector3(200 + 5 + 190 - 5, 100 + 90 - 5, 0));
  EXPECT_EQ(listener->dimensions, 1);

  const Vector3 world = panel->Position();
  // Keeping the world pose means giving up the anchored (5, 0), since Small is centred on the
  // origin. The stretched size still follows the parent: 100 - 20 = 80.
  panel->SetParent(small, true);
  ExpectNear(panel->Position(), world);
  EXPECT_EQ(panel->GetRect().size(), Vector2(80, 80));
  EXPECT_EQ(badge->AnchoredPosition(), Vector2(-5, -5));  // the rectangles below keep theirs
  EXPECT_EQ(listener->dimensions, 2);
}

TEST_F(RectModelTest, ACopyKeepsTheTemplatesAnchoredPositionsUnderItsNewParent) {
  // Much narrower than Content, so a copy that kept the width it had here would show 50 instead of
  // 300.
  RectTransform* templateParent = NewRect("Pool", nullptr, Vector2(50, 50));
  RectTransform* item = NewRect("Item", templateParent, Vector2(0, 30));
  item->SetAnchorMin(Vector2(0, 1));
  item->SetAnchorMax(Vector2(1, 1));  // full width, 30 high, at the top
  item->SetPivot(Vector2(0.5f, 1));
  item->SetAnchoredPosition(Vector2(0, -4));
  RectTransform* icon = NewRect("Icon", item, Vector2(10, 10));
  icon->SetAnchorMin(Vector2(0, 0.5f));
  icon->SetAnchorMax(Vector2(0, 0.5f));
  icon->SetAnchoredPosition(Vector2(8, 0));

  RectTransform* content = NewRect("Content", nullptr, Vector2(300, 600));
  content->SetPosition(Vector3(10, 20, 0));
  for (bool viaRoot : {false, true}) {
    SCOPED_TRACE(viaRoot ? "copied as a root, then parented" : "copied under the parent");
    // Both ways have to give the same layout: the parent passed to Instantiate, or a parentless
    // copy attached afterwards with its anchored values kept.
    GameObject* copy = viaRoot ? Instantiate(item->gameObject()) : Instantiate(item->gameObject(), content);
    if (viaRoot) copy->transform()->SetParent(content, false);
    auto* rt = copy->TransformAs<RectTransform>();
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(0, -4));
    EXPECT_EQ(rt->GetRect().size(), Vector2(300, 30));
    auto* copiedIcon = dynamic_cast<RectTransform*>(rt->GetChild(0));
    ASSERT_NE(copiedIcon, nullptr);
    EXPECT_EQ(copiedIcon->AnchoredPosition(), Vector2(8, 0));
    // Left edge of the content plus 8, half-way down the 30-unit row under the top gap.
    ExpectNear(copiedIcon->Position(), Vector3(10 - 150 + 8, 20 + 300 - 4 - 15, 0));
  }
  // A copy moved by hand before it is parented keeps where it was moved to.
  GameObject* moved = Instantiate(item->gameObject());
  // Differs from the template's (0, -4) on both axes, so a template value restored on parenting
  // would be noticed.
  moved->TransformAs<RectTransform>()->SetAnchoredPosition(Vector2(1, 2));
  moved->transform()->SetParent(content, false);
  EXPECT_EQ(moved->TransformAs<RectTransform>()->AnchoredPosition(), Vector2(1, 2));
}

}  // namespace
}  // namespace Engine
