/*
 * Checks the geometry and the inheritance rules of the toolkit: how rects follow their parents,
 * how canvases place themselves and find their root, how groups combine and which canvas a graphic
 * draws into. The tests build small hierarchies with NewRect and mostly read results straight
 * after a setter, since layout and lookups answer at once; only following a moved camera needs a
 * World::Step. A Listener on a descendant counts the events that reach it, and it is added after
 * the set-up so that the counts cover just the changes under test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// Compares with a tolerance because the positions pass through float transforms and projections,
// where exact equality would be brittle.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Sets no size. The screen point test relies on the size a rect is created with: large enough to
// hold the local point (20, 10), too small to reach x = 160.
RectTransform* NewRect(const char* name, Transform* parent = nullptr) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  return go->TransformAs<RectTransform>();
}

// Counts the toolkit events a component receives.
struct Listener : MonoBehaviour {
  int hierarchy = 0, group = 0, dimensions = 0;
  void OnCanvasHierarchyChanged() override { ++hierarchy; }
  void OnCanvasGroupChanged() override { ++group; }
  void OnRectTransformDimensionsChange() override { ++dimensions; }
};

class UIToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    // The canvas tests depend on this size: the overlay's rect and centre and the projected
    // corners are all computed from 1280 x 720.
    Screen::SetResolution(1280, 720);
  }
};

TEST_F(UIToolkitTest, RectLayoutFollowsAnchorsPivotAndTheParentsSize) {
  RectTransform* parent = NewRect("Parent");
  parent->SetSizeDelta(Vector2(400, 200));
  RectTransform* child = NewRect("Child", parent);
  // Stretched horizontally with 10-unit margins, 50 high, anchored to the top edge.
  child->SetAnchorMin(Vector2(0, 1));
  child->SetAnchorMax(Vector2(1, 1));
  child->SetPivot(Vector2(0.5f, 1));
  // On a stretched axis the delta is added to the distance between the anchors: 400 - 20 = 380.
  // Vertically the anchors coincide, so 50 is the height itself.
  child->SetSizeDelta(Vector2(-20, 50));
  child->SetAnchoredPosition(Vector2(0, -5));
  // The rect is measured from the pivot, here the middle of the top edge, so it runs from -190 to
  // 190 and from -50 to 0. The pivot lies 5 below the parent's top edge at 100, hence the local y
  // of 95.
  EXPECT_EQ(child->GetRect(), Rect(-190, -50, 380, 50));
  ExpectNear(child->LocalPosition(), Vector3(0, 95, 0));
  // The corners run bottom-left, top-left, top-right, bottom-right.
  const auto local = child->GetLocalCorners();
  ExpectNear(local[0], Vector3(-190, -50, 0));
  ExpectNear(local[2], Vector3(190, 0, 0));

  // The parent grows: the child keeps its margins and its anchored position.
  auto* listener = child->gameObject()->AddComponent<Listener>();
  parent->SetSizeDelta(Vector2(600, 300));
  // 600 - 20 = 580, and the parent's top edge is now at 150, so the pivot moves to 145. The resize
  // reaches the child as a single event.
  EXPECT_EQ(child->GetRect().width, 580);
  ExpectNear(child->LocalPosition(), Vector3(0, 145, 0));
  EXPECT_EQ(child->AnchoredPosition(), Vector2(0, -5));
  EXPECT_EQ(listener->dimensions, 1);

  // World corners go through the parent's pose.
  parent->SetPosition(Vector3(100, 0, 0));
  parent->SetLocalScale(Vector3(2, 2, 1));
  const auto world = child->GetWorldCorners();
  // The top-left corner is (-290, 145) in the parent's space. Scaled by 2 and moved by 100 it
  // becomes (-480, 290).
  ExpectNear(world[1], Vector3(100 - 580, 290, 0));
  ExpectNear(world[3], Vector3(100 + 580, 190, 0));

  // Offsets are the corners relative to the anchors.
  child->SetOffsetMin(Vector2(30, -60));
  EXPECT_NEAR(child->OffsetMin().x, 30, 1e-4f);
  EXPECT_NEAR(child->OffsetMin().y, -60, 1e-4f);
  EXPECT_NEAR(child->OffsetMax().y, -5, 1e-4f);
}

TEST_F(UIToolkitTest, CanvasesFindTheirRootAndAnnounceHierarchyChanges) {
  RectTransform* root = NewRect("Root");
  Canvas* rootCanvas = root->gameObject()->AddComponent<Canvas>();
  RectTransform* popup = NewRect("Popup", root);
  Canvas* nested = popup->gameObject()->AddComponent<Canvas>();
  RectTransform* leaf = NewRect("Leaf", popup);
  auto* listener = leaf->gameObject()->AddComponent<Listener>();

  EXPECT_TRUE(rootCanvas->IsRootCanvas());
  EXPECT_FALSE(nested->IsRootCanvas());
  EXPECT_EQ(nested->RootCanvas(), rootCanvas);
  EXPECT_EQ(Canvas::FindInParents(leaf), nested);
  // FindAbove skips the canvas on the object itself, so the popup gets the root's canvas and the
  // root gets null.
  EXPECT_EQ(Canvas::FindAbove(popup), rootCanvas);
  EXPECT_EQ(Canvas::FindAbove(root), nullptr);

  rootCanvas->SetRenderMode(RenderMode::WorldSpace);
  // A nested canvas reports the mode of its root. This change sends no hierarchy event, as the
  // count of 1 below shows.
  EXPECT_EQ(nested->GetRenderMode(), RenderMode::WorldSpace);

  nested->SetOverrideSorting(true);
  nested->SetOverrideSorting(true);  // no change, no event
  EXPECT_EQ(listener->hierarchy, 1);
  nested->SetEnabled(false);
  EXPECT_EQ(listener->hierarchy, 2);
  // A disabled canvas is still found above, but no longer counts for the root chain.
  EXPECT_EQ(Canvas::FindInParents(leaf), nested);
  EXPECT_TRUE(nested->IsRootCanvas() == false && nested->RootCanvas() == rootCanvas);
  rootCanvas->SetEnabled(false);
  // The event from the root canvas passes through the nested canvas down to the leaf.
  EXPECT_EQ(listener->hierarchy, 3);
}

TEST_F(UIToolkitTest, OverlayCanvasCoversTheScreenAndScreenPointsMapOntoRects) {
  RectTransform* root = NewRect("Root");
  Canvas* canvas = root->gameObject()->AddComponent<Canvas>();
  EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(root->GetRect().size(), Vector2(1280, 720));
  ExpectNear(root->Position(), Vector3(640, 360, 0));

  RectTransform* button = NewRect("Button", root);
  // Measured from the screen's centre: (640 - 100, 360 + 50) = (540, 410). The screen point (560,
  // 420) is then (20, 10) in the button's space.
  button->SetAnchoredPosition(Vector2(-100, 50));
  Vector2 local;
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(button, Vector2(560, 420), nullptr, local));
  EXPECT_NEAR(local.x, 20, 1e-3f);
  EXPECT_NEAR(local.y, 10, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(button, Vector2(560, 420), nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(button, Vector2(700, 420), nullptr));

  // A rect turned edge-on to the screen is missed.
  button->SetLocalEulerAngles(Vector3(0, 90, 0));
  Vector3 world;
  EXPECT_FALSE(
      RectTransformUtility::ScreenPointToWorldPointInRectangle(button, Vector2(560, 420), nullptr, world));
  // After a miss the output reads zero, so callers have to go by the return value.
  EXPECT_EQ(world, Vector3(0));
}

TEST_F(UIToolkitTest, CameraCanvasFillsTheViewAtItsPlaneDistance) {
  GameObject* camGo = GameObject::Create("UICamera");
  Camera* cam = camGo->AddComponent<Camera>();
  camGo->transform()->SetPosition(Vector3(0, 0, -50));
  RectTransform* root = NewRect("Root");
  Canvas* canvas = root->gameObject()->AddComponent<Canvas>();
  canvas->SetWorldCamera(cam);
  canvas->SetPlaneDistance(20);
  // Set last, so the camera and the distance are already in place when the canvas fits itself to
  // the view.
  canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  // Its corners project onto the corners of the screen.
  const auto corners = root->GetWorldCorners();
  ExpectNear(cam->WorldToScreenPoint(corners[0]), Vector3(0, 0, 20));
  ExpectNear(cam->WorldToScreenPoint(corners[2]), Vector3(1280, 720, 20));

  // It follows its camera from frame to frame.
  camGo->transform()->SetPosition(Vector3(10, 0, -50));
  // The canvas catches up during the step, landing 20 in front of the camera: z = -50 + 20 = -30.
  World::Step(0.02f);
  ExpectNear(cam->WorldToScreenPoint(root->GetWorldCorners()[0]), Vector3(0, 0, 20));
  ExpectNear(root->Position(), Vector3(10, 0, -30));
}

TEST_F(UIToolkitTest, CanvasGroupsMultiplyUpToTheOneThatIgnoresParents) {
  RectTransform* a = NewRect("A");
  RectTransform* b = NewRect("B", a);
  RectTransform* c = NewRect("C", b);
  auto* ga = a->gameObject()->AddComponent<CanvasGroup>();
  auto* gb = b->gameObject()->AddComponent<CanvasGroup>();
  auto* listener = c->gameObject()->AddComponent<Listener>();
  ga->SetAlpha(0.5f);
  gb->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(c), 0.25f);
  gb->SetIgnoreParentGroups(true);
  // Now only B's own 0.5 counts. After B is disabled the result is again 0.5, but from A: the
  // disabled group drops out together with its ignore flag.
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(c), 0.5f);
  gb->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::CombinedAlpha(c), 0.5f);
  ga->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::AllowsInteraction(c));
  // One event for each of the five setter calls above, whichever of the two groups it came from.
  EXPECT_EQ(listener->group, 5);
}

TEST_F(UIToolkitTest, GraphicsDrawIntoTheNearestEnabledCanvasWithTheDefaultMaterial) {
  RectTransform* root = NewRect("Root");
  Canvas* rootCanvas = root->gameObject()->AddComponent<Canvas>();
  RectTransform* sub = NewRect("Sub", root);
  Canvas* subCanvas = sub->gameObject()->AddComponent<Canvas>();
  RectTransform* img = NewRect("Image", sub);
  // An empty subclass, so the checks see the behaviour of Graphic itself.
  struct Image : Graphic {};
  Graphic* g = img->gameObject()->AddComponent<Image>();
  EXPECT_EQ(g->GetCanvas(), subCanvas);
  subCanvas->SetEnabled(false);
  EXPECT_EQ(g->GetCanvas(), rootCanvas);
  EXPECT_EQ(g->GetMaterial(), Graphic::DefaultGraphicMaterial().get());
  // Clears what creating the graphic left dirty, so the flags below reflect the colour change
  // alone.
  g->ClearDirty();
  g->SetColor(Color::Red());
  EXPECT_TRUE(g->VerticesDirty());
  EXPECT_FALSE(g->MaterialDirty());
}

}  // namespace
}  // namespace Engine
