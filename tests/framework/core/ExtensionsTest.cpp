/*
 * Checks the helper functions for game objects, transforms, values, collections and layers against
 * results reached independently. Poses are compared with matrices built by glm, parsers and layer
 * masks with tables of cases, and the shuffle with the frequency expected of an unbiased one.
 * Tests on ExtensionsTest start from an empty world and a cleared console. The plain TESTs have no
 * such setup and reset the global state they need themselves.
 */
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CollectionExtensions.h"
#include "framework/core/ComponentExtensions.h"
#include "framework/core/GameObjectExtensions.h"
#include "framework/core/LayerExtensions.h"
#include "framework/core/ValueExtensions.h"

using Engine::GameObject;
using Engine::Vector3;
using GOX = Game::GameObjectExtensions;

namespace {

// Compares component by component within eps, since rotations in float seldom match exactly. The
// text tells which check failed.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Rotation matrix of Euler degrees in the engine's order (Z, then X, then Y), built by glm.
glm::mat4 GlmEuler(const Vector3& deg) {
  // The product is Y * X * Z, and with column vectors the rightmost factor acts first, which gives
  // the order Z, X, Y.
  const Vector3 r = glm::radians(deg);
  return glm::eulerAngleYXZ(r.y, r.x, r.z);
}

// The world and the console outlive a single test, so objects and logged errors of the previous
// one are removed before each test that uses this fixture.
class ExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
};

}  // namespace

TEST_F(ExtensionsTest, PoseOperationsMatchGlm) {
  // Single axes come first, so a wrong sign or axis shows up alone. The mixed rows add angles
  // beyond 180 degrees and a negative one.
  const Vector3 angles[] = {{0, 0, 0},    {30, 0, 0},     {0, 45, 0},    {0, 0, 60},
                            {10, 20, 30}, {80, 170, 250}, {-45, 300, 15}};
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  GOX::SetParent(child, parent, false);
  for (const Vector3& e : angles) {
    GOX::SetLocalPosition(parent, 1, 2, 3);
    GOX::SetEulerAngles(parent, e.x, e.y, e.z);
    // The uneven scale matters: with equal factors, scaling and rotating could be exchanged
    // without the child's position showing it.
    GOX::SetLocalScale(parent, 2, 1, 0.5f);
    GOX::SetLocalPosition(child, 0.5f, -1, 4);
    // The child gets the same three numbers in another order, so in the turned poses mixing up the
    // two objects' rotations would be noticed.
    GOX::SetLocalEulerAngles(child, e.z, e.x, e.y);

    const glm::mat4 parentM = glm::translate(glm::mat4(1), Vector3(1, 2, 3)) * GlmEuler(e) *
                              glm::scale(glm::mat4(1), Vector3(2, 1, 0.5f));
    ExpectNear(GOX::GetForward(parent), Vector3(GlmEuler(e) * glm::vec4(0, 0, 1, 0)), "forward");
    // The last component 1 makes this a point, which the parent's translation moves. The
    // directions use 0, so only the rotation affects them.
    ExpectNear(GOX::GetPosition(child), Vector3(parentM * glm::vec4(0.5f, -1, 4, 1)), "child world position");
    // Scale is left out on purpose: the child's forward is expected to follow the two rotations
    // alone, even under an unevenly scaled parent.
    const glm::mat4 childWorldRot = GlmEuler(e) * GlmEuler({e.z, e.x, e.y});
    ExpectNear(child->transform()->Forward(), Vector3(childWorldRot * glm::vec4(0, 0, 1, 0)),
               "child forward");

    // Euler angles read back give the same rotation (not necessarily the same numbers).
    const Vector3 back = GOX::GetEulerAngles(parent);
    ExpectNear(Vector3(GlmEuler(back) * glm::vec4(0, 1, 0, 0)), Vector3(GlmEuler(e) * glm::vec4(0, 1, 0, 0)),
               "up");

    float x, y, z;
    GOX::GetPositionEx(child, x, y, z);
    // The version with three output numbers must agree with the one returning a vector.
    ExpectNear({x, y, z}, GOX::GetPosition(child), "position as numbers");
  }
}

TEST_F(ExtensionsTest, RotateSetRotationAndForward) {
  GameObject* go = GameObject::Create("go");
  GOX::SetEulerAngles(go, 0, 90, 0);
  // After the yaw the object faces +X. Turning about its own X axis tips forward to -Y, while a
  // turn about the world's X axis would leave it at +X, so the check tells the two apart.
  GOX::Rotate(go, 1, 0, 0, 90);  // about the object's own X axis
  const glm::mat4 expect = glm::rotate(GlmEuler({0, 90, 0}), glm::radians(90.0f), Vector3(1, 0, 0));
  ExpectNear(GOX::GetForward(go), Vector3(expect * glm::vec4(0, 0, 1, 0)), "axis rotate");

  // The numbers are x, y, z, w, so this is the identity and removes the rotation left from the
  // step above.
  GOX::SetRotation(go, 0, 0, 0, 1);
  // With three numbers instead of four, Rotate takes Euler degrees.
  GOX::Rotate(go, 0, 30, 0);
  ExpectNear(GOX::GetEulerAngles(go), {0, 30, 0}, "euler rotate");

  GOX::SetForward(go, 1, 0, 0);
  ExpectNear(GOX::GetForward(go), {1, 0, 0}, "set forward");
  ExpectNear(GOX::GetEulerAngles(go), {0, 90, 0}, "forward along +X is a quarter turn about Y");

  const glm::quat q = glm::angleAxis(glm::radians(40.0f), glm::normalize(Vector3(1, 1, 0)));
  GOX::SetLocalRotation(go, q.x, q.y, q.z, q.w);
  const glm::quat got = GOX::GetLocalRotation(go);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(got, q)), 1.0f, 1e-5f);
}

TEST_F(ExtensionsTest, ParentingKeepsOrDropsTheWorldPoseAndRefusesCycles) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GOX::SetPosition(a, 10, 0, 0);
  GOX::SetEulerAngles(a, 0, 90, 0);
  GOX::SetPosition(b, 1, 2, 3);

  ASSERT_TRUE(GOX::SetParent(b, a, true));
  // The parent is moved and turned, so the child's local pose must be recalculated for its world
  // position to stay at (1, 2, 3).
  ExpectNear(GOX::GetPosition(b), {1, 2, 3}, "kept world position");
  EXPECT_EQ(GOX::GetParent(b), a);

  GOX::SetParent(b, nullptr, true);
  EXPECT_EQ(GOX::GetParent(b), nullptr);
  GOX::SetLocalPosition(b, 0, 0, 1);
  GOX::SetParent(b, a, false);
  // The parent's quarter turn takes local (0, 0, 1) to (1, 0, 0), and its position adds 10, giving
  // x = 11.
  ExpectNear(GOX::GetPosition(b), {11, 0, 0}, "local pose kept: one unit along a's forward (+X)");

  // b is a child of a at this point, so the request would close a loop. It returns false and
  // leaves a without a parent, and an object can't become its own parent either.
  EXPECT_FALSE(GOX::SetParent(a, b, true)) << "a cycle is refused";
  EXPECT_EQ(GOX::GetParent(a), nullptr);
  EXPECT_FALSE(GOX::SetParent(a, a, true));

  // With false, the copy takes over b's local (0, 0, 1) and therefore lands on the same world
  // position as b.
  GameObject* copy = GOX::Clone(b, a, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(GOX::GetParent(copy), a);
  ExpectNear(GOX::GetPosition(copy), {11, 0, 0}, "clone keeps the local pose under the parent");
  EXPECT_EQ(GOX::Clone(nullptr, a, false), nullptr);
}

TEST_F(ExtensionsTest, SiblingOrderAndChildLookup) {
  GameObject* root = GameObject::Create("root");
  std::vector<GameObject*> kids;
  for (const char* n : {"k0", "k1", "k2"}) {
    kids.push_back(GameObject::Create(n));
    GOX::SetParent(kids.back(), root, false);
  }
  GOX::SetAsFirstSibling(kids[2]);
  EXPECT_EQ(GOX::GetSiblingIndex(kids[2]), 0);
  GOX::SetAsLastSibling(kids[2]);
  EXPECT_EQ(GOX::GetSiblingIndex(kids[2]), 2);
  GOX::SetSiblingIndex(kids[0], 1);
  // The order goes from k2, k0, k1 to k0, k1, k2, and moving k0 to index 1 makes it k1, k0, k2.
  EXPECT_EQ(root->transform()->GetChild(0)->gameObject(), kids[1]);

  GameObject* deep = GameObject::Create("deep");
  GOX::SetParent(deep, kids[1], false);
  EXPECT_EQ(GOX::FindChild(root, "k1/deep"), deep);
  EXPECT_EQ(GOX::FindChild(root, "k0"), kids[0]);
  // "deep" sits under k1, so the path through k0 fails although the name exists elsewhere in the
  // tree.
  EXPECT_EQ(GOX::FindChild(root, "k0/deep"), nullptr);
}

TEST_F(ExtensionsTest, FindHardAndFindByName) {
  using TX = Velmora::TransformExtensions;
  GameObject* root = GameObject::Create("x");
  GameObject* a = GameObject::Create("a");
  GameObject* c = GameObject::Create("c");
  GameObject* nestedA = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // The tree is x with children a and c, then c/a/b. The name "a" occurs twice, and only the
  // nested one has a child b.
  a->transform()->SetParent(root->transform());
  c->transform()->SetParent(root->transform());
  nestedA->transform()->SetParent(c->transform());
  b->transform()->SetParent(nestedA->transform());

  EXPECT_EQ(TX::FindHard(root->transform(), "a/b"), nullptr)
      << "a grandchild named a does not match the first segment";
  EXPECT_EQ(TX::FindHard(root->transform(), "c/a/b"), b->transform());
  EXPECT_EQ(TX::FindHard(root->transform(), "c//a"), nullptr) << "no empty steps";
  // A trailing slash adds an empty last step, which matches no child, so the search fails instead
  // of stopping at b.
  EXPECT_EQ(TX::FindHard(root->transform(), "c/a/b/"), nullptr);
  EXPECT_EQ(TX::FindByName(root->transform(), "x"), root->transform()) << "itself first";
  EXPECT_EQ(TX::FindByName(root->transform(), "a"), a->transform()) << "pre-order, index order";
  EXPECT_EQ(TX::FindByName(root->transform(), "b"), b->transform());
  EXPECT_EQ(TX::FindByName(root->transform(), "none"), nullptr);
}

TEST_F(ExtensionsTest, ResetTransformCentresRectAnchors) {
  GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("panel");
  // Resetting has to treat a RectTransform specially: besides the pose, the stretched anchors from
  // (0, 0) to (1, 1) are brought together at the centre.
  auto* rect = go->TransformAs<Engine::RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  GOX::SetLocalPosition(go, 5, 5, 5);
  GOX::SetLocalScale(go, 2, 2, 2);
  GOX::SetEulerAngles(go, 0, 0, 45);
  GOX::ResetTransform(go);
  EXPECT_EQ(rect->AnchorMin(), Engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->AnchorMax(), Engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect->LocalScale(), Vector3(1));
  // No rotation means w is 1 or -1, and both signs are accepted.
  EXPECT_NEAR(std::abs(rect->LocalRotation().w), 1.0f, 1e-6f);

  GameObject* plain = GameObject::Create("plain");
  GOX::SetLocalPosition(plain, 1, 2, 3);
  GOX::ResetTransform(plain);
  EXPECT_EQ(GOX::GetLocalPosition(plain), Vector3(0));
}

TEST_F(ExtensionsTest, ActiveFlagsAndComponentLookups) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  // The null in the middle must be skipped without ending the loop, or b would stay active.
  std::vector<GameObject*> objs{a, nullptr, b};
  Game::GameObjectStaticExtensions::SetGameObjectsActive(&objs, false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  Game::GameObjectStaticExtensions::SetGameObjectsActive(nullptr, true);  // no list: nothing

  b->transform()->SetParent(a->transform());
  b->SetActive(true);
  Game::ComponentExtensions::SetObjActive(a->transform(), true);
  a->SetActive(false);
  EXPECT_TRUE(Game::ComponentExtensions::GetObjActive(b->transform()));
  // b's own flag is on, but its parent a is off. GetObjActive reads the object's own flag, and
  // GetObjActiveInScene takes the parents into account.
  EXPECT_FALSE(Game::ComponentExtensions::GetObjActiveInScene(b->transform()));

  using VX = Velmora::GameObjectExtensions;
  EXPECT_FALSE(VX::HasComponent<Engine::RectTransform>(a));
  Engine::Transform* t = VX::GetOrAddComponent<Engine::Transform>(a);
  EXPECT_EQ(t, a->transform()) << "an existing component is returned, not a new one";
  // An unknown type name gives null and one error naming the type, with nothing added.
  EXPECT_EQ(Velmora::ComponentExtensions::GetOrAddComponent(t, "NoSuchType"), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "NoSuchType"), 1u);

  VX::SetLayerRecursively(a, 9);
  EXPECT_EQ(a->Layer(), 9);
  // The layer set on a reaches its child b, although b's own flag and a's inactive state differ.
  EXPECT_EQ(b->Layer(), 9);
}

TEST(ValueExtensionsTest, ParseTable) {
  using V3X = Velmora::Vector3Extensions;
  struct Case {
    const char* text;
    bool ok;
    Vector3 value;
  };
  // The first and last characters are dropped whatever they are, and the rest is split at commas:
  // "x 7 , -8 ,9.25 y" leaves 7, -8 and 9.25. A number too large for a float is refused, but one
  // too small is kept as a subnormal or becomes 0.
  const Case cases[] = {
      {"(1.5,2,3)", true, {1.5f, 2, 3}},
      {"[4,5,6]", true, {4, 5, 6}},                // any brackets
      {"x 7 , -8 ,9.25 y", true, {7, -8, 9.25f}},  // blanks accepted, first/last char dropped
      {"(1,2,3,4,5)", true, {1, 2, 3}},            // extra parts ignored
      {"(1,2)", false, {}},
      {"(1,,3)", false, {}},
      {"(1,a,3)", false, {}},
      {"(1,2,3e99)", false, {}},  // out of float range
      {"(1,2,-3e39)", false, {}},
      {"(1e-40,1,1)", true, {1e-40f, 1, 1}},        // subnormal
      {"(1,-1.4e-45,1)", true, {1, -1.4e-45f, 1}},  // the smallest subnormal
      {"(1,1,1e-50)", true, {1, 1, 0}},             // rounds to zero
      {"", false, {}},
      {"(", false, {}},
      {"()", false, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto v = V3X::Parse(c.text, &error);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // The value is read only if there is one. A missing result has been reported by the check
    // above, and reading it here would be undefined.
    if (v && c.ok) {
      EXPECT_EQ(*v, c.value) << c.text;
    }
    if (!c.ok) {
      EXPECT_NE(error.find(c.text), std::string::npos) << "the error names the text: " << error;
    }
  }
  // Two parts are enough for a Vector2, and the third is ignored like the extra parts in the
  // table.
  EXPECT_EQ(*Velmora::Vector2Extensions::Parse("(1,2,3)"), Engine::Vector2(1, 2));
  // The other parsers read their parts the same way.
  EXPECT_EQ(*Velmora::Vector2Extensions::Parse("(1e-40,2)"), Engine::Vector2(1e-40f, 2));
  EXPECT_EQ(*Velmora::Vector4Extensions::Parse("(1,2,3,1e-40)"), Engine::Vector4(1, 2, 3, 1e-40f));
  EXPECT_FLOAT_EQ(Velmora::QuaternionExtensions::Parse("(1e-40,0,0,1)")->x, 1e-40f);
  EXPECT_FALSE(Velmora::Vector2Extensions::Parse("(1e39,2)"));
  // Missing parts are not filled in: three numbers don't make a Vector4.
  EXPECT_FALSE(Velmora::Vector4Extensions::Parse("(1,2,3)"));
  const auto q = Velmora::QuaternionExtensions::Parse("(0.1,0.2,0.3,0.9)");
  ASSERT_TRUE(q);
  EXPECT_FLOAT_EQ(q->x, 0.1f);
  EXPECT_FLOAT_EQ(q->w, 0.9f);
}

TEST(ValueExtensionsTest, Colours) {
  using CX = Velmora::ColorExtensions;
  const float inf = std::numeric_limits<float>::infinity();
  const auto c = CX::Clamp({2, -1, std::nanf(""), inf});
  // A NaN becomes 0 and positive infinity becomes 1. NaN fails every ordered comparison, so a
  // clamp has to handle it deliberately or it may slip through.
  EXPECT_EQ(c, Engine::Color(1, 0, 0, 1));
  EXPECT_EQ(CX::Clamp({0.5f, -inf, 0.25f, 0}), Engine::Color(0.5f, 0, 0.25f, 0));
  // Alpha is 0 here and the result is still 1, so it plays no part in the luminance.
  EXPECT_FLOAT_EQ(CX::Luminance({1, 1, 1, 0}), 1.0f);
  EXPECT_FLOAT_EQ(CX::Luminance({0, 1, 0, 1}), 0.59f);
  // The factor 2 is limited to 1, and alpha comes from the first colour instead of being blended.
  EXPECT_EQ(CX::LerpRGB({0, 0, 0, 0.3f}, {1, 1, 1, 1}, 2), Engine::Color(1, 1, 1, 0.3f));
  EXPECT_EQ(CX::LerpRGB({0, 0, 0, 0.3f}, {1, 0.5f, 1, 1}, 0.5f), Engine::Color(0.5f, 0.25f, 0.5f, 0.3f));
  std::vector<Engine::Color> list{{1, 0, 0, 1}, {0, 1, 0, 0.5f}};
  // The list form changes the colours in place and returns the same list, so calls can be chained.
  // The form taking one colour returns the changed colour.
  EXPECT_EQ(&CX::SetAlpha(list, 0.2f), &list);
  EXPECT_FLOAT_EQ(list[1].a, 0.2f);
  EXPECT_EQ(CX::SetAlpha(Engine::Color(1, 1, 1, 1), 0), Engine::Color(1, 1, 1, 0));
}

TEST(CollectionExtensionsTest, ShuffleIsUniformOverAllOrders) {
  // Exchanging each element with one drawn from the whole range favours some of the six
  // orders of three elements (5/27 against 4/27); an unbiased shuffle gives each 1/6.
  std::mt19937 rng(12345);
  std::map<std::vector<int>, int> counts;
  // An even spread gives 10000 per order, and the allowed 4 percent is 400. The biased method
  // would give about 11111 or 8889, far outside that, while the fixed seed keeps the result
  // repeatable.
  const int trials = 60000;
  for (int i = 0; i < trials; ++i) {
    std::vector<int> v{0, 1, 2};
    Velmora::ListExtensions::Shuffle(v, rng);
    ++counts[v];
  }
  // All six orders must occur. This is an ASSERT because the loop below visits only the orders
  // that were counted and would not notice a missing one.
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, n] : counts)
    EXPECT_NEAR(n, trials / 6, trials / 6 * 0.04) << order[0] << order[1] << order[2];

  std::vector<int> empty, one{7};
  // With no elements or just one there is nothing to exchange, and the index arithmetic must not
  // go below zero.
  Velmora::ArrayExtensions::Shuffle(empty);
  Velmora::ArrayExtensions::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(CollectionExtensionsTest, RemoveDuplicateAndCast) {
  std::vector<std::string> list{"b", "a", "b", "c", "a"};
  const auto copy = Velmora::ArrayExtensions::RemoveDuplicate(list);
  // The first occurrence of each value stays and the original order is kept, so this is no
  // sort-and-unique.
  EXPECT_EQ(copy, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(list.size(), 5u) << "the array form leaves its input alone";
  Velmora::ListExtensions::RemoveDuplicate(list);
  EXPECT_EQ(list, (std::vector<std::string>{"b", "a", "c"}));

  // A plain TEST has no fixture setup, so the world is emptied here before objects are created.
  Engine::World::Reset();
  GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("r");
  GameObject* plain = GameObject::Create("p");
  std::vector<Engine::Component*> comps{go->transform(), plain->transform(), nullptr};
  const auto rects = Velmora::ArrayExtensions::Cast<Engine::RectTransform>(comps);
  // The result has one slot per input: a component of another type and a null both give null, so
  // indices still match the source.
  EXPECT_EQ(rects, (std::vector<Engine::RectTransform*>{go->TransformAs<Engine::RectTransform>(), nullptr,
                                                        nullptr}));
}

TEST(LayerExtensionsTest, MasksAndNames) {
  using LX = Orlith::LayerMaskExtension;
  struct Case {
    int mask, layer;
    bool in;
  };
  // Non-negative layers wrap at 32, so 40 tests bit 8 and 63 tests bit 31, the sign bit. Negative
  // layers are never contained, not even in the mask -1 with all its bits set.
  const Case cases[] = {
      {1 << 8, 8, true},
      {1 << 8, 40, true},  // 40 mod 32 = 8
      {1 << 8, 9, false},
      {-1, 31, true},
      {-1, -1, false},
      {-1, -33, false},
      {static_cast<int>(0x80000000u), 63, true},
  };
  for (const Case& c : cases) EXPECT_EQ(LX::Contains(c.mask, c.layer), c.in) << c.mask << " " << c.layer;

  Engine::LayerMask::ResetLayerNames();
  // Layers without a name are left out of the mask, so only bits 0 and 5 remain, which is 33.
  EXPECT_EQ(Game::Layers::GetMask(std::vector<int>{0, 5, 8}), 1 | (1 << 5)) << "layer 8 has no name yet";
  Game::Layers::InstallProjectLayerNames();
  EXPECT_EQ(Game::Layers::NameToLayer("ColliderRole"), Game::Layers::ColliderRole);
  EXPECT_EQ(Game::Layers::LayerToName(Game::Layers::TramsparentFX), "TransparentFX");
  EXPECT_EQ(Game::Layers::NameToLayer("Undefined"), -1);
  // Once the project names are installed, layer 8 counts too: 1 + 32 + 256 = 289. The numbers 99
  // and -1 are no layers and are skipped without shifting by them.
  EXPECT_EQ(Game::Layers::GetMask(std::vector<int>{0, 5, 8, 99, -1}), 1 | (1 << 5) | (1 << 8));
  // A name that isn't known adds no bit and doesn't spoil the others.
  EXPECT_EQ(Game::Layers::GetMask(std::vector<std::string>{"QualityRole", "Nope"}), 1 << 9);
  // The name table is global, so the project names are taken out again for the tests that run
  // afterwards.
  Engine::LayerMask::ResetLayerNames();
}
