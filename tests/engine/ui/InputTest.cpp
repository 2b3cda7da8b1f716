#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/ui/Input.h"

using namespace Engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    Input::Reset();
  }
};

}  // namespace

TEST_F(InputTest, ButtonsAndKeysAreDownAndUpForExactlyTheNextFrame) {
  World::Step(0.016f);
  Input::SetMouseButton(0, true);
  Input::SetKey(KeyCode::Space, true);
  World::Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  World::Step(0.016f);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));

  Input::SetMouseButton(0, false);
  Input::SetKey(KeyCode::Space, false);
  Input::SetMouseButton(0, false);  // no change: still the same release
  World::Step(0.016f);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButton(0));
  World::Step(0.016f);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButtonDown(5));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputTest, TouchesKeepTheirPhasesAndAnOutOfRangeIndexIsAnError) {
  Input::SetTouches(
      {{3, {10, 20}, {0, 0}, TouchPhase::Began, 1}, {4, {50, 60}, {1, 1}, TouchPhase::Moved, 1}});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
  EXPECT_EQ(Console::Count(LogType::Error, "Index out of bounds: touch 2"), 1u);
  Input::Reset();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, NamedAxesReadTheirValueAndAnUnknownOneIsReported) {
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  Input::SetAxis("Horizontal", -1.0f);
  Input::SetAxis("Zoom", 0.25f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  EXPECT_EQ(Input::GetAxisRaw("Zoom"), 0.25f);
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
  EXPECT_EQ(Console::Count(LogType::Error, "Input Axis Jump is not setup."), 1u);
  Input::Reset();
  EXPECT_FALSE(Input::HasAxis("Zoom"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}
