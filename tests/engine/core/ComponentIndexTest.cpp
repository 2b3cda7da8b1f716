#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using Engine::ComponentList;
using Engine::GameObject;

// An interface some components implement, next to a class they derive from.
class Marked {
 public:
  virtual ~Marked() = default;
};

class Plain : public Engine::MonoBehaviour {};
class Mark : public Engine::MonoBehaviour, public Marked {};
class MarkedTransform : public Engine::Transform, public Marked {};

// Only the late-list test names this kind, so its list is made there.
class LateKind : public Engine::MonoBehaviour {};

// What the list holds, as "<object>/<position among the object's components>".
template <class T>
std::vector<std::string> Listed() {
  const ComponentList<T>& list = ComponentList<T>::Get();
  std::vector<std::string> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Engine::Component* c = list[i].component;
    EXPECT_EQ(dynamic_cast<T*>(c), list.At(i));
    const auto& all = c->gameObject()->Components();
    std::size_t at = 0;
    while (at < all.size() && all[at].get() != c) ++at;
    out.push_back(c->gameObject()->Name() + "/" + std::to_string(at));
  }
  return out;
}

// The same found the slow way: every live object in the world's order, every component.
template <class T>
std::vector<std::string> Walked() {
  std::vector<std::string> out;
  Engine::World::ForEachGameObject([&](GameObject* go) {
    const auto& all = go->Components();
    for (std::size_t at = 0; at < all.size(); ++at)
      if (dynamic_cast<T*>(all[at].get())) out.push_back(go->Name() + "/" + std::to_string(at));
  });
  return out;
}

class ComponentIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::World::Reset(); }
  void TearDown() override { Engine::World::Reset(); }
};

TEST_F(ComponentIndexTest, FollowsTheSceneWalkThroughAddsCopiesAndDestroys) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(b->transform());
  b->AddComponent<Mark>();
  a->AddComponent<Plain>();
  a->AddComponent<Mark>();
  child->SetActive(false);
  child->AddComponent<Mark>()->SetEnabled(false);  // listed though asleep and disabled
  Mark* second = a->AddComponent<Mark>();          // an older object gains one
  Mark* destroyedLater = b->AddComponent<Mark>();
  GameObject* withTransform = GameObject::CreateWithTransform<MarkedTransform>("T");
  withTransform->AddComponent<Mark>();
  withTransform->AddComponent<MarkedTransform>();  // the transform replaced again, first on its object

  const std::vector<std::string> expected = {"A/2", "A/3", "B/1", "B/2", "Child/1", "T/0", "T/1"};
  EXPECT_EQ(Listed<Marked>(), expected);
  EXPECT_EQ(Listed<Marked>(), Walked<Marked>());
  EXPECT_EQ(Listed<Mark>(), Walked<Mark>());
  EXPECT_EQ(Listed<Plain>(), (std::vector<std::string>{"A/1"}));

  Engine::Instantiate(b);  // the copy is the newest object: its components come last
  EXPECT_EQ(Listed<Marked>().back(), "Child/1");
  EXPECT_EQ(Listed<Marked>(), Walked<Marked>());

  Engine::Object::DestroyImmediate(second);
  Engine::Object::Destroy(destroyedLater);
  EXPECT_EQ(Listed<Marked>(), Walked<Marked>());  // still there until the frame ends
  Engine::Object::DestroyImmediate(withTransform);
  Engine::World::Step(0.02f);
  EXPECT_EQ(Listed<Marked>(), Walked<Marked>());
  EXPECT_EQ(Listed<Marked>().front(), "A/2");
  EXPECT_EQ(ComponentList<Marked>::Get().size(), 6u);  // A, B, Child, and the copy's three

  Engine::World::Reset();
  EXPECT_TRUE(ComponentList<Marked>::Get().empty());
  EXPECT_TRUE(ComponentList<Plain>::Get().empty());
  GameObject::Create("Fresh")->AddComponent<Mark>();
  EXPECT_EQ(Listed<Marked>(), (std::vector<std::string>{"Fresh/1"}));
}

TEST_F(ComponentIndexTest, AListMadeLateTakesInWhatExists) {
  GameObject* first = GameObject::Create("First");
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<LateKind>();
  first->AddComponent<LateKind>();
  first->AddComponent<Plain>();
  EXPECT_EQ(Listed<LateKind>(), (std::vector<std::string>{"First/1", "Second/1"}));
  // The types seen before the list existed join it from now on.
  second->AddComponent<LateKind>();
  EXPECT_EQ(Listed<LateKind>(), Walked<LateKind>());
  const auto [from, to] = ComponentList<LateKind>::Get().RangeOf(second);
  EXPECT_EQ(from, 1u);
  EXPECT_EQ(to, 3u);
  const auto [none, noneEnd] = ComponentList<LateKind>::Get().RangeOf(GameObject::Create("Empty"));
  EXPECT_EQ(none, noneEnd);
}

}  // namespace
