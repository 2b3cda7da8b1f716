/*
 * Steps a world of colliders and checks the trigger and collision events, the shape overlap tests,
 * the raycasts and the layer names. Contacts are worked out in World::Step and reach the
 * components on both objects of a pair as enter, stay and exit calls, which Recorder turns into
 * strings. Raycasts need no step and see colliders as soon as they are placed. The world, the
 * console, the trigger setting and the layer names are shared by the whole process, so tests set
 * or restore them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

using namespace Engine;

namespace {

// Records trigger and collision events by the other object's name.
class Recorder : public MonoBehaviour {
 public:
  // Entries stay in order of arrival, so a test can compare a whole sequence of events at once.
  std::vector<std::string> log;
  void OnTriggerEnter(Collider* c) override { log.push_back("enter " + c->gameObject()->Name()); }
  void OnTriggerStay(Collider* c) override { log.push_back("stay " + c->gameObject()->Name()); }
  // The collider may be gone by the time the exit arrives. The pointer is then null and the entry
  // reads "exit ?".
  void OnTriggerExit(Collider* c) override { log.push_back("exit " + (c ? c->gameObject()->Name() : "?")); }
  void OnCollisionEnter(const Collision& c) override { log.push_back("center " + c.gameObject->Name()); }
  void OnCollisionExit(const Collision& c) override { log.push_back("cexit " + c.gameObject->Name()); }
};

class Thrower : public MonoBehaviour {
 public:
  // Its exception must be caught by the event dispatch, or it would end the test.
  void OnTriggerEnter(Collider*) override { throw std::runtime_error("handler failed"); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    // Some raycasts below rely on triggers being hit without asking for it, so the setting is
    // fixed here.
    Physics::SetQueriesHitTriggers(true);
  }
  // Advancing the world by exactly this much is meant to run one physics step, which lets tests
  // count events per call.
  static float Step() { return Time::FixedDeltaTime(); }
};

// Position and layer are set before the collider is added, so it starts out in its final place.
template <class C>
C* Make(const std::string& name, Vector3 pos, int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->SetLayer(layer);
  return go->AddComponent<C>();
}

}  // namespace

TEST_F(PhysicsTest, TriggerVolumeEnteredAndLeftOverSeveralFixedSteps) {
  auto* volume = Make<BoxCollider>("volume", {0, 0, 0});
  volume->SetIsTrigger(true);
  volume->SetSize({2, 2, 2});
  auto* rec = volume->gameObject()->AddComponent<Recorder>();

  auto* mover = Make<SphereCollider>("mover", {-3, 0, 0});
  mover->SetRadius(0.5f);
  auto* body = mover->gameObject()->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  body->SetVelocity({50, 0, 0});  // 1 unit per fixed step
  auto* moverRec = mover->gameObject()->AddComponent<Recorder>();

  // Touching while |x| <= 1.5: steps put it at x = -2 (out), -1 (in), 0, 1 (in), 2, 3 (out).
  for (int i = 0; i < 6; ++i) World::Step(Step());
  // Enter comes at x = -1, the stays at 0 and 1, the exit at 2. The first and last steps touch
  // nothing and add nothing.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter mover", "stay mover", "stay mover", "exit mover"}));
  EXPECT_EQ(moverRec->log.front(), "enter volume");
  EXPECT_EQ(moverRec->log.back(), "exit volume");
}

TEST_F(PhysicsTest, PairEndsWithExitWhenAColliderGoesAway) {
  auto* volume = Make<SphereCollider>("volume", {0, 0, 0});
  volume->SetIsTrigger(true);
  auto* rec = volume->gameObject()->AddComponent<Recorder>();
  auto* a = Make<CapsuleCollider>("a", {0, 0.5f, 0});
  auto* b = Make<BoxCollider>("b", {0.2f, 0, 0});
  World::Step(Step());
  // Both shapes overlap the volume from the start, so the first step gives one enter for each.
  ASSERT_EQ(rec->log.size(), 2u);

  rec->log.clear();
  // Two ways to leave: disabling ends the pair in the next step with the collider still at hand,
  // while Destroy waits for the end of the frame. So b still gets a stay in the first step and its
  // exit, with a null collider, in the second.
  a->SetEnabled(false);
  Object::Destroy(b->gameObject());
  World::Step(Step());  // b goes at the end of this frame
  World::Step(Step());
  EXPECT_EQ(rec->log, (std::vector<std::string>{"exit a", "stay b", "exit ?"}));
}

TEST_F(PhysicsTest, SolidPairsCollideOnlyWithARigidBody) {
  auto* floor = Make<BoxCollider>("floor", {0, 0, 0});
  floor->SetSize({10, 1, 10});
  auto* rec = floor->gameObject()->AddComponent<Recorder>();
  // The rock's lowest point is at 0.4 and the floor's top at 0.5, so they overlap by 0.1 from the
  // start.
  auto* rock = Make<SphereCollider>("rock", {0, 0.9f, 0});
  World::Step(Step());
  EXPECT_TRUE(rec->log.empty()) << "static scenery reports nothing";

  // A kinematic body is enough to make the pair report, although nothing pushes it. The overlap
  // itself has not changed since the silent step.
  rock->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
  World::Step(Step());
  // Moving the rock by hand ends the contact, and the next step reports the exit.
  rock->transform()->SetPosition({0, 5, 0});
  World::Step(Step());
  EXPECT_EQ(rec->log, (std::vector<std::string>{"center rock", "cexit rock"}));
}

TEST_F(PhysicsTest, ExceptionInOneHandlerDoesNotStopTheOthers) {
  auto* volume = Make<SphereCollider>("volume", {0, 0, 0});
  volume->SetIsTrigger(true);
  // Added before the recorder on the same object, so the recorder's entry shows that the dispatch
  // went on after the throw.
  volume->gameObject()->AddComponent<Thrower>();
  auto* rec = volume->gameObject()->AddComponent<Recorder>();
  Make<SphereCollider>("x", {0.1f, 0, 0});
  World::Step(Step());
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter x"}));
  EXPECT_EQ(Console::Count(LogType::Exception, "handler failed"), 1u);
}

TEST_F(PhysicsTest, ShapeOverlapTable) {
  // The distances sit just on either side of contact. A box turned by 45 degrees reaches 0.707
  // along x, and with the other's 0.5 that makes 1.207: 1.2 touches and 1.25 does not. The sphere
  // at the corner is 0.3 away on each axis, which gives 0.52, more than its radius of 0.5.
  struct Case {
    const char* name;
    Collider::Kind other;
    Vector3 pos;
    Vector3 euler;
    bool touches;
  };
  // A unit box at the origin against shapes placed around it.
  const Case cases[] = {
      {"sphere beside face", Collider::Kind::Sphere, {0.99f, 0, 0}, {}, true},
      {"sphere past face", Collider::Kind::Sphere, {1.01f, 0, 0}, {}, false},
      {"sphere near corner", Collider::Kind::Sphere, {0.8f, 0.8f, 0.8f}, {}, false},  // corner distance 0.52
      {"box rotated 45 reaches", Collider::Kind::Box, {1.2f, 0, 0}, {0, 45, 0}, true},  // half diagonal 0.707
      {"box rotated 45 short", Collider::Kind::Box, {1.25f, 0, 0}, {0, 45, 0}, false},
      {"capsule lying over top", Collider::Kind::Capsule, {0, 0.99f, 0}, {0, 0, 90}, true},
      {"capsule tip below", Collider::Kind::Capsule, {0, -1.49f, 0}, {}, true},  // tip at -0.49
      {"capsule tip short", Collider::Kind::Capsule, {0, -1.52f, 0}, {}, false},
  };
  for (const Case& c : cases) {
    // Shapes and recorder of the last case must go, or their contacts would count in this one.
    World::Reset();
    auto* box = Make<BoxCollider>("box", {0, 0, 0});
    box->SetIsTrigger(true);
    auto* rec = box->gameObject()->AddComponent<Recorder>();
    Collider* other = nullptr;
    if (c.other == Collider::Kind::Sphere)
      other = Make<SphereCollider>("o", c.pos);
    else if (c.other == Collider::Kind::Box)
      other = Make<BoxCollider>("o", c.pos);
    else
      other = Make<CapsuleCollider>("o", c.pos);
    other->transform()->SetEulerAngles(c.euler);
    World::Step(Step());
    // An entry of whatever kind counts as touching, since one step on a fresh world can only begin
    // a contact.
    EXPECT_EQ(!rec->log.empty(), c.touches) << c.name;
  }
}

TEST_F(PhysicsTest, RaycastHitsNearestOnMaskAndSkipsWhatItShould) {
  LayerMask::SetLayerName(10, "ColliderScene");
  auto* nearBox = Make<BoxCollider>("near", {0, 0, 5}, 10);
  Make<SphereCollider>("far", {0, 0, 10}, 0);
  auto* trig = Make<SphereCollider>("trigger", {0, 0, 2}, 0);
  trig->SetIsTrigger(true);
  // This is the nearest shape on the ray, so it would be hit first if the default mask let its
  // layer through.
  Make<CapsuleCollider>("ignored", {0, 0, 1}, Physics::kIgnoreRaycastLayer);

  RaycastHit hit;
  // Default mask skips "Ignore Raycast"; triggers are hit by default.
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), &hit));
  EXPECT_EQ(hit.collider, trig);
  // The trigger's centre is at z = 2 and its radius is 0.5, so the ray enters at 1.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);

  // The direction has length 3, yet the distance below is 4.5 in world units, so the ray's
  // direction is normalised.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 3}), &hit, Physics::kInfinity,
                               Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit.transform(), nearBox->transform());

  const int sceneOnly = LayerMask::GetMask({"ColliderScene"});
  EXPECT_EQ(sceneOnly, 1 << 10);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -1), Vector3(0, 0, 1), &hit, 100, sceneOnly));
  EXPECT_EQ(hit.collider, nearBox);
  // From z = -1 the near face at 4.5 is 5.5 away, so 100 reaches it and 5 does not.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -1), Vector3(0, 0, 1), &hit, 5, sceneOnly))
      << "beyond max distance";
  EXPECT_TRUE(
      Physics::Raycast(Vector3(0, 0, -1), Vector3(0, 0, 1), &hit, 100, 1 << Physics::kIgnoreRaycastLayer));
  EXPECT_EQ(hit.collider->gameObject()->Name(), "ignored");

  // With all layers the list holds ignored, trigger, near and far, nearest first.
  const auto all = Physics::RaycastAll(Ray({0, 0, -1}, {0, 0, 1}), 100, Physics::kAllLayers);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all.back().collider->gameObject()->Name(), "far");

  // A ray starting inside a collider does not hit it; an inactive object is invisible.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vector3(0, 0, 1), &hit));
  EXPECT_EQ(hit.collider->gameObject()->Name(), "far");
  // The start is inside the near box, so with the far sphere inactive nothing is left to hit.
  GameObject::Find("far")->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 5), Vector3(0, 0, 1), &hit));
  // The name given to layer 10 is shared state and would otherwise be seen by later tests.
  LayerMask::ResetLayerNames();
}

TEST_F(PhysicsTest, RaycastAgainstScaledAndRotatedShapes) {
  auto* cap = Make<CapsuleCollider>("cap", {0, 0, 0});
  cap->transform()->SetEulerAngles({0, 0, 90});  // lies along X, from -1 to 1
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.9f, 5, 0), Vector3(0, -1, 0), &hit));
  // Over the cap sphere at x = 0.5: height sqrt(0.25 - 0.16) = 0.3.
  EXPECT_NEAR(hit.point.y, 0.3f, 1e-3f);
  // The rounded end reaches x = 1, so a ray at 1.1 passes beside it.
  EXPECT_FALSE(Physics::Raycast(Vector3(1.1f, 5, 0), Vector3(0, -1, 0), &hit));

  auto* ball = Make<SphereCollider>("ball", {10, 0, 0});
  ball->transform()->SetLocalScale({3, 1, 1});  // radius scales by the largest axis
  ASSERT_TRUE(Physics::Raycast(Vector3(10, 5, 0), Vector3(0, -1, 0), &hit));
  // The radius of 0.5 grows to 1.5 with the scale of 3, so from y = 5 the ray travels 3.5.
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
}

TEST(LayerMaskTest, NamesAndMasks) {
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_FALSE(LayerMask::SetLayerName(5, "Other")) << "built-in names are fixed";
  EXPECT_TRUE(LayerMask::SetLayerName(31, "Top"));
  // "Top" gives bit 31 and "Default" bit 0, while the unknown name adds nothing. Bit 31 is the
  // sign bit of an int, hence the cast.
  EXPECT_EQ(LayerMask::GetMask({"Top", "Default", "missing"}), static_cast<int>(0x80000001u));
  EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Top"})).Has(31));
  // The mask -1 has all 32 bits set, so the false results come from the range check on the layer
  // number, not from a missing bit.
  EXPECT_FALSE(LayerMask(-1).Has(-1));
  EXPECT_FALSE(LayerMask(-1).Has(32));
  LayerMask::ResetLayerNames();
}
