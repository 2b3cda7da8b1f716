/*
 * Builds small object trees, copies them with Engine::Instantiate and compares the copy with its
 * source. Holder covers components copied by their copy constructor and references remapped
 * afterwards, while NoCopy covers those whose fields go through ComponentRegistry. The tests also
 * pin down the parent and pose options, when a copy wakes, and what a null source gives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;

// The implicit copy constructor brings every field across, including the two references, which at
// first still point at the source's objects. RemapReferences then swaps those that lie inside the
// copied tree.
class Holder : public Engine::MonoBehaviour {
 public:
  int count = 0;
  std::vector<std::string> names;
  Engine::Ref<GameObject> target;   // inside the tree: follows the copy
  Engine::Ref<GameObject> outside;  // outside the tree: stays
  // This counter is copied like any other field, so a copy of an active source starts at 1 and
  // reaches 2 on its own Awake.
  int awakes = 0;
  void Awake() override { ++awakes; }
  void RemapReferences(const Engine::RefRemap& map) override {
    target = map.Remap(target);
    outside = map.Remap(outside);
  }
};

// Not copyable: the registry copies its registered fields onto a fresh instance.
class NoCopy : public Engine::MonoBehaviour {
 public:
  // Declaring the deleted copy constructor suppresses the implicit default one, and a fresh
  // instance needs it.
  NoCopy() = default;
  NoCopy(const NoCopy&) = delete;
  float speed = 1;
  std::string label;
};

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
  void TearDown() override { Engine::World::Reset(); }
};

TEST_F(InstantiateTest, CopiesTheTreeComponentsAndFields) {
  // The registration has to come before Instantiate, as NoCopy's values can reach the copy only
  // through the fields named here.
  Engine::ComponentRegistry::Register<NoCopy>("NoCopy")
      .Field("speed", &NoCopy::speed)
      .Field("label", &NoCopy::label);
  // It stays outside Hero's tree, so a reference to it must come through the copy unchanged.
  GameObject* other = GameObject::Create("Other");
  GameObject* root = GameObject::Create("Hero");
  GameObject* arm = GameObject::Create("Arm");
  GameObject* hand = GameObject::Create("Hand");
  arm->transform()->SetParent(root->transform());
  hand->transform()->SetParent(arm->transform());
  arm->transform()->SetLocalPosition({0, 1, 0});
  arm->SetLayer(5);
  arm->SetTag("Limb");
  auto* h = root->AddComponent<Holder>();
  h->count = 7;
  h->names = {"a", "b"};
  h->target = hand;
  h->outside = other;
  // Placed two levels down, so the registry path is tested on a descendant and not just on the
  // root.
  auto* n = hand->AddComponent<NoCopy>();
  n->speed = 3.5f;
  n->label = "fast";
  root->transform()->SetPosition({10, 0, 0});

  GameObject* copy = Engine::Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Hero(Clone)");
  ASSERT_EQ(copy->transform()->ChildCount(), 1);
  Engine::Transform* copyArm = copy->transform()->GetChild(0);
  EXPECT_EQ(copyArm->gameObject()->Name(), "Arm");  // only the root is renamed
  EXPECT_EQ(copyArm->gameObject()->Layer(), 5);
  EXPECT_EQ(copyArm->gameObject()->Tag(), "Limb");
  ASSERT_NE(copy->transform()->Find("Arm/Hand"), nullptr);
  GameObject* copyHand = copy->transform()->Find("Arm/Hand")->gameObject();
  EXPECT_NE(copyHand, hand);
  // The arm's local (0, 1, 0) under the copied root at (10, 0, 0) gives (10, 1, 0).
  EXPECT_EQ(copyArm->Position(), Vector3(10, 1, 0));

  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_NE(hc, h);
  EXPECT_EQ(hc->count, 7);
  EXPECT_EQ(hc->names, h->names);
  EXPECT_EQ(hc->target.Get(), copyHand);
  EXPECT_EQ(hc->outside.Get(), other);
  EXPECT_EQ(hc->awakes, h->awakes + 1);  // fields come across, then the copy wakes once
  auto* nc = copyHand->GetComponent<NoCopy>();
  ASSERT_NE(nc, nullptr);
  EXPECT_FLOAT_EQ(nc->speed, 3.5f);
  EXPECT_EQ(nc->label, "fast");

  // The copy is independent of the original.
  hc->count = 1;
  EXPECT_EQ(h->count, 7);
  // Destroying the source at once must not take the copy along; a Ref tests false once its object
  // is gone.
  Engine::Object::DestroyImmediate(root);
  EXPECT_TRUE(Engine::Ref<GameObject>(copy));
}

TEST_F(InstantiateTest, UnderAParentWithAndWithoutKeepingTheWorldPose) {
  GameObject* tmpl = GameObject::Create("T");
  tmpl->transform()->SetPosition({1, 2, 3});
  GameObject* parent = GameObject::Create("P");
  parent->transform()->SetPosition({100, 0, 0});

  // With false the template's position is reused as the local one, so the world x becomes 100 + 1
  // = 101.
  GameObject* local = Engine::Instantiate(tmpl, parent->transform(), false);
  EXPECT_EQ(local->transform()->Parent(), parent->transform());
  EXPECT_EQ(local->transform()->LocalPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(local->transform()->Position(), Vector3(101, 2, 3));

  // With true the world position is kept instead, which means a local x of 1 - 100 = -99.
  GameObject* world = Engine::Instantiate(tmpl, parent->transform(), true);
  EXPECT_EQ(world->transform()->Position(), Vector3(1, 2, 3));
}

TEST_F(InstantiateTest, InactiveTemplateGivesAnInactiveCopyThatWakesOnActivation) {
  GameObject* tmpl = GameObject::Create("T");
  tmpl->SetActive(false);
  // The object is already inactive, so adding the component does not run Awake and the copy
  // inherits a count of 0.
  auto* h = tmpl->AddComponent<Holder>();
  EXPECT_EQ(h->awakes, 0);
  GameObject* copy = Engine::Instantiate(tmpl);
  auto* hc = copy->GetComponent<Holder>();
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_EQ(hc->awakes, 0);
  copy->SetActive(true);
  EXPECT_EQ(hc->awakes, 1);
  EXPECT_EQ(h->awakes, 0);

  // A null source returns null and logs one error rather than throwing.
  EXPECT_EQ(Engine::Instantiate(nullptr), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "instantiate is null"), 1u);
}

}  // namespace
