// The layout, sizing, follow and trigger components placed in a level built by the
// bundle builder behave as they do made in code: the scene sets their settings and
// references (the followed object, the canvas, the scroll view) and the booted level
// shows them at work.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "shell/lua/LuaManager.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/scroll/AspectRatioScaler.h"
#include "ui/scroll/EventTriggerListener.h"
#include "ui/scroll/LayoutGroupPandding.h"
#include "ui/scroll/RadialLayout.h"
#include "ui/scroll/SrcollRectSizeScale.h"
#include "ui/scroll/UIFollowTarget.h"
#include "ui/scroll/UIRootCanvasSizeSync.h"
#include "ui/scroll/VelmoraUIFollowTarget.h"

namespace {

using BuiltLevel::Find;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

// References come in two forms: a bare path such as Hero, and a path with the component wanted on
// it. The ring's group has paddings 1 to 4 and its holder four 9s, so a check can tell which won.
// Frame is 200 by 100, a ratio of 2; Fit wants 4 and ends with a scale of 2. Item lies at x -200,
// the left edge of a view 400 wide, where leftButtomPer's 0.5 halves the width of 100 to 50; its
// height stays 50 because scaleHeght is false.
const char* kScene = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
  {"name": "Hero", "transform": {"position": [1, 1, 10]}},
  {"name": "UIRoot", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "Game.UIManager"}],
   "children": [
    {"name": "Plate", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Game.UIFollowTarget", "fields": {"target": "Hero", "offset": [0, 2, 0], "adaptBound": true,
       "adaptOffset": 0.25, "scaleMaxY": 2, "offScreenBehindCamera": true}}]},
    {"name": "Marker", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Velmora.UIFollowTarget", "fields": {"target": "Hero", "gameCamera": {"path": "Eye",
       "component": "Camera"}, "canvas": {"path": "", "component": "Canvas"}}}]},
    {"name": "Ring", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 300]}},
     "components": [
      {"type": "Velmora.RadialLayout", "fields": {"distance": 100, "minAngle": 0, "maxAngle": 360,
       "startAngle": 90, "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "childAlignment": "MiddleCenter"}},
      {"type": "Game.LayoutGroupPandding", "fields": {"left": 9, "right": 9, "top": 9, "bottom": 9}}],
     "children": [{"name": "A", "transform": {"type": "RectTransform"}}, {"name": "B", "transform": {"type": "RectTransform"}},
                  {"name": "C", "transform": {"type": "RectTransform"}}, {"name": "D", "transform": {"type": "RectTransform"}}]},
    {"name": "Frame", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
     "children": [{"name": "Fit", "transform": {"type": "RectTransform"}, "components": [
       {"type": "Game.AspectRatioScaler", "fields": {"m_AspectRatio": 4, "blockX": false, "blockY": false}}]}]},
    {"name": "Backdrop", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [10, 10]}},
     "components": [{"type": "Game.UIRootCanvasSizeSync"}]},
    {"name": "View", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}},
     "components": [{"type": "ScrollRect", "fields": {"horizontal": true, "vertical": false}}],
     "children": [{"name": "Item", "transform": {"type": "RectTransform", "position": [-200, 0, 0],
       "fields": {"sizeDelta": [10, 10]}}, "components": [
       {"type": "Game.SrcollRectSizeScale", "fields": {"scrollRect": {"path": "View", "component": "ScrollRect"},
        "orgnialSize": [100, 50], "scaleWidth": true, "scaleHeght": false,
        "leftButtomPer": [0.5, 1], "rightTopPer": [1.5, 3]}}]}]},
    {"name": "Button", "transform": {"type": "RectTransform"}, "components": [{"type": "Velmora.EventTriggerListener"}]},
    {"name": "Label", "transform": {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1],
      "pivot": [0, 1]}}, "components": [
      {"type": "LayoutElement", "fields": {"preferredWidth": 120, "preferredHeight": 80, "layoutPriority": 2}},
      {"type": "ContentSizeFitter", "fields": {"horizontalFit": "PreferredSize", "verticalFit": "MinSize"}}]}]}]})";

class LayoutContentTest : public BuiltLevel::Fixture {};

// One level serves all the checks, so their order counts: moving the hero behind the camera
// disables the plate, and the checks after it do not use the hero.
TEST_F(LayoutContentTest, ABuiltLevelLaysOutSizesFollowsAndListens) {
  // Set before the load, so that the canvas and the camera's screen points are worked out from one
  // size.
  Engine::Screen::SetResolution(1280, 720);
  ASSERT_TRUE(LoadLevel(kScene));
  Engine::GameObject::Create("Host")->AddComponent<Game::LuaManager>();  // the level load would drop it
  Engine::World::StepFrames(3, 0.016f);

  // The follow targets: over the hero (the game's 2 units above it, in its own space).
  Engine::Camera* eye = Find("Eye")->GetComponent<Engine::Camera>();
  auto* plate = Find("UIRoot/Plate")->GetComponent<Game::UIFollowTarget>();
  ASSERT_NE(plate->Target(), nullptr);
  EXPECT_TRUE(plate->OffScreenBehindCamera());
  EXPECT_FLOAT_EQ(plate->AdaptOffset(), 0.25f);
  // The hero at (1, 1, 10) plus the offset (0, 2, 0) is (1, 3, 10). The expected pixel comes from
  // the level's camera and not from a written number, so it holds for any field of view.
  const Vector2 plateAt(eye->WorldToScreenPoint(Vector3(1, 3, 10)));
  EXPECT_NEAR(plate->transform()->Position().x, plateAt.x, 1e-2f);
  EXPECT_NEAR(plate->transform()->Position().y, plateAt.y, 1e-2f);
  // Marker has no offset in the scene, so it belongs on the hero's own point.
  const Vector2 markerAt(eye->WorldToScreenPoint(Vector3(1, 1, 10)));
  EXPECT_NEAR(Find("UIRoot/Marker")->transform()->Position().x, markerAt.x, 1e-2f);
  EXPECT_NEAR(Find("UIRoot/Marker")->transform()->Position().y, markerAt.y, 1e-2f);
  // Behind the camera is off screen for this one.
  Find("Hero")->transform()->SetPosition(Vector3(0, 0, -20));
  // The camera looks along +z from z -10, so z -20 is behind it. The follower sees the move on the
  // next step.
  Engine::World::Step(0.016f);
  EXPECT_FALSE(plate->Enabled());

  // The ring, with its padding held by the scene's four values.
  auto* ring = Find("UIRoot/Ring")->GetComponent<Velmora::RadialLayout>();
  EXPECT_EQ(ring->padding(), (Engine::RectOffset{1, 2, 3, 4}));  // the holder took the group's
  EXPECT_EQ(ring->childAlignment(), Engine::TextAnchor::MiddleCenter);
  EXPECT_NE(Find("UIRoot/Ring")->GetComponent<Game::LayoutGroupPandding>()->GroupCache(), nullptr);
  const char* kids[] = {"UIRoot/Ring/A", "UIRoot/Ring/B", "UIRoot/Ring/C", "UIRoot/Ring/D"};
  // Four children share the 360 degrees from minAngle to maxAngle, 90 apart, starting at 90: A at
  // 90 gives (0, 100), B at 180 gives (-100, 0), C at 270 gives (0, -100) and D at 360 gives (100,
  // 0). The radius is distance, 100.
  const Vector2 at[] = {{0, 100}, {-100, 0}, {0, -100}, {100, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kids[i]);
    // A tolerance is needed because sines and cosines in floats leave a small rest where the exact
    // value is 0.
    EXPECT_NEAR(Find(kids[i])->transform()->LocalPosition().x, at[i].x, 1e-3f);
    EXPECT_NEAR(Find(kids[i])->transform()->LocalPosition().y, at[i].y, 1e-3f);
  }

  // The sizing components.
  EXPECT_EQ(Find("UIRoot/Frame/Fit")->transform()->LocalScale(), Vector3(2, 2, 1));
  // Backdrop starts at 10 by 10 in the scene, so equality with the root has to come from the sync.
  EXPECT_EQ(Find("UIRoot/Backdrop")->TransformAs<RectTransform>()->SizeDelta(),
            Find("UIRoot")->TransformAs<RectTransform>()->SizeDelta());
  // At the view's left edge: half the width.
  EXPECT_EQ(Find("UIRoot/View/Item")->TransformAs<RectTransform>()->SizeDelta(), Vector2(50, 50));
  auto* label = Find("UIRoot/Label")->TransformAs<RectTransform>();
  // The preferred height of 80 has no part here because the vertical fit is MinSize; the width
  // follows the preferred 120.
  EXPECT_EQ(label->GetRect().size(), Vector2(120, 0));  // preferred width, minimum height (unset)

  // The listener hears what the event system sends.
  auto* listener = Find("UIRoot/Button")->GetComponent<Velmora::EventTriggerListener>();
  int clicks = 0;
  listener->PointerClickEvent += [&](Engine::PointerEventData&) { ++clicks; };
  Engine::PointerEventData click(nullptr);
  // Goes straight to the button's object, with no pointer input or hit test, and the handler runs
  // inside the call, so the count can be read on the next line.
  Engine::ExecuteEvents::Execute(listener->gameObject(), click, Engine::PointerEvent::Click);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
