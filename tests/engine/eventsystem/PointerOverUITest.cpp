/*
 * Asks an EventSystem whether the mouse or a given finger lies over a canvas graphic, with one
 * panel on a raycasting canvas and positions fed in through Input.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

using namespace Engine;

TEST(PointerOverUITest, MouseAndFingersAreOverAGraphicOnlyWhereItLies) {
  World::Reset();
  Input::Reset();
  GameObject* canvas = GameObject::CreateWithTransform<RectTransform>("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<GraphicRaycaster>();
  auto* system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* panel = GameObject::CreateWithTransform<RectTransform>("panel");
  panel->transform()->SetParent(canvas->transform(), false);
  panel->AddComponent<Graphic>();
  panel->TransformAs<RectTransform>()->SetSizeDelta({100, 100});
  // The hits below lie at most 10 units from this position on either axis, while the misses are
  // 180 or more away, beyond the panel's whole size of 100.
  panel->TransformAs<RectTransform>()->SetPosition({200, 200, 0});
  World::Step(0.016f);

  Input::SetMousePosition({210, 190, 0});
  EXPECT_TRUE(system->IsPointerOverGameObject());
  Input::SetMousePosition({400, 400, 0});
  // The mouse goes by the id -1, the same pointer the call without an argument asks about.
  EXPECT_FALSE(system->IsPointerOverGameObject(-1));

  Input::SetTouches(
      {{0, {205, 205}, {0, 0}, TouchPhase::Began, 1}, {1, {20, 20}, {0, 0}, TouchPhase::Began, 1}});
  EXPECT_TRUE(system->IsPointerOverGameObject(0));
  EXPECT_FALSE(system->IsPointerOverGameObject(1));
  EXPECT_FALSE(system->IsPointerOverGameObject(7));  // no such finger
  Input::Reset();
}
