/*
 * Moves a capsule-shaped character against a floor and a wall and checks where it stops and which
 * sides it reports. Move takes a displacement and returns collision flags, while SimpleMove takes
 * a speed, adds falling and uses the time of the last World::Step. The grounded state follows from
 * the latest move, so the order of moves and steps matters.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ComponentTypes.h"

using namespace Engine;

namespace {

class CharacterControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
    ground->SetSize({20, 1, 20});
    ground->transform()->SetPosition({0, -0.5f, 0});  // top face at y = 0
    wall = GameObject::Create("Wall")->AddComponent<BoxCollider>();
    wall->SetSize({1, 4, 20});
    wall->transform()->SetPosition({5.5f, 2, 0});  // face at x = 5
    hero = GameObject::Create("Hero")->AddComponent<CharacterController>();
    hero->transform()->SetPosition({0, 1.2f, 0});  // capsule of height 2: feet 0.2 above ground
  }
  // Also clears afterwards, so the colliders made here do not stay in the shared world.
  void TearDown() override { World::Reset(); }
  BoxCollider* ground = nullptr;
  BoxCollider* wall = nullptr;
  CharacterController* hero = nullptr;
};

TEST_F(CharacterControllerTest, MovesStopShortOfSolidCollidersAndTellTheSide) {
  struct Case {
    const char* what;
    Vector3 motion;
    Vector3 end;
    CollisionFlags flags;
  };
  // Read from the controller, so the expected ends hold for whatever default skin it has. In the
  // wall case 9 units are asked for, and the centre stops at 4.5 less the skin.
  const float skin = hero->SkinWidth();
  const Case cases[] = {
      {"free move", {1, 0, 0}, {1, 1.2f, 0}, CollisionFlags::None},
      {"into the wall: stops a radius and the skin short",
       {9, 0, 0},
       {5 - 0.5f - skin, 1.2f, 0},
       CollisionFlags::Sides},
      {"down onto the ground: stops half the height and the skin above",
       {0, -3, 0},
       {0, 1 + skin, 0},
       CollisionFlags::Below},
      {"no motion", {0, 0, 0}, {0, 1.2f, 0}, CollisionFlags::None},
  };
  for (const Case& c : cases) {
    // Move changes the transform, so each case starts again from the same place.
    hero->transform()->SetPosition({0, 1.2f, 0});
    EXPECT_EQ(hero->Move(c.motion), c.flags) << c.what;
    const Vector3 p = hero->transform()->Position();
    EXPECT_NEAR(p.x, c.end.x, 1e-4f) << c.what;
    EXPECT_NEAR(p.y, c.end.y, 1e-4f) << c.what;
    EXPECT_EQ(hero->isGrounded(), c.flags == CollisionFlags::Below) << c.what;
  }
  // A trigger in the way does not block.
  auto* gate = GameObject::Create("Gate")->AddComponent<BoxCollider>();
  gate->SetIsTrigger(true);
  // The gate stands across the path from x = 0 to 3, so a solid box here would stop the hero
  // early.
  gate->transform()->SetPosition({2, 1, 0});
  hero->transform()->SetPosition({0, 1.2f, 0});
  EXPECT_EQ(hero->Move({3, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(hero->transform()->Position().x, 3, 1e-4f);
}

TEST_F(CharacterControllerTest, SimpleMoveFallsUntilGroundedThenWalks) {
  // The feet start 0.2 above the ground, and 100 frames of 0.02 give 2 seconds to fall. The limit
  // keeps a hero that never lands from looping forever.
  for (int frame = 0; frame < 100 && !hero->isGrounded(); ++frame) {
    World::Step(0.02f);
    hero->SimpleMove({0, 0, 0});
  }
  ASSERT_TRUE(hero->isGrounded());
  EXPECT_NEAR(hero->transform()->Position().y, 1 + hero->SkinWidth(), 1e-3f);
  // Sets the frame time for the next SimpleMove: speed 2 over 0.5 seconds gives x = 1.
  World::Step(0.5f);
  EXPECT_TRUE(hero->SimpleMove({2, 0, 0}));
  EXPECT_NEAR(hero->transform()->Position().x, 1, 1e-4f);
  EXPECT_NEAR(hero->velocity().x, 2, 1e-3f);
}

TEST_F(CharacterControllerTest, ContentFieldsReadBack) {
  // Find looks the type up by name, so the registration has to come first.
  RegisterPhysicsComponentTypes();
  const auto* type = ComponentRegistry::Find("CharacterController");
  ASSERT_NE(type, nullptr);
  for (const char* field : {"center", "radius", "height", "slopeLimit", "stepOffset", "skinWidth"})
    EXPECT_NE(type->FindField(field), nullptr) << field;
}

}  // namespace
