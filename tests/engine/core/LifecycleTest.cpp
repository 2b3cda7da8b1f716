/*
 * Records the order in which component hooks run and compares it with the expected sequence.
 * Recorder appends "tag:hook" to one shared event list, the tests step World or change objects,
 * and Take hands over what was logged since the last call. Further tests cover deferred and
 * immediate destruction, hooks that throw or destroy objects in the middle of a pass, and
 * components found, added or named through their object.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

using Engine::GameObject;
using Engine::World;

// The list lives outside the components, so OnDisable and OnDestroy entries can still be read
// after their recorder is gone.
std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

class Recorder : public Engine::MonoBehaviour {
 public:
  std::string tag = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // The tag is read when the hook runs, so a tag assigned after AddComponent does not show in
  // Awake or OnEnable of an active object.
  void Note(const char* what) { Events().push_back(tag + ":" + what); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes first and the event list is cleared last, so hooks of objects left over from
    // before cannot leak into the test.
    World::Reset();
    Engine::Console::Clear();
    Engine::Time::SetFixedDeltaTime(100.0f);  // no fixed steps unless a test asks
    Events().clear();
  }
  void TearDown() override { World::Reset(); }
  // Copies the list and empties it, so each expectation covers just the events since the previous
  // call. Some tests call it only to discard the start-up hooks.
  static std::vector<std::string> Take() {
    auto e = Events();
    Events().clear();
    return e;
  }
};

TEST_F(LifecycleTest, HooksRunInTheEngineOrder) {
  // Overrides the fixture's long step, so that frames of a few hundredths of a second reach
  // FixedUpdate.
  Engine::Time::SetFixedDeltaTime(0.02f);
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));

  World::Step(0.02f);  // exactly one fixed step; Start comes before any update
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));

  // These 0.01 s are not lost: they are carried over and count towards the next frame's fixed
  // steps.
  World::Step(0.01f);  // no fixed step this frame
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Update", "r:LateUpdate"}));
  World::Step(0.05f);  // two fixed steps (0.01 left over + 0.05 = 0.06)
  // The carried time makes 0.06 s, and 0.06 / 0.02 = 3 FixedUpdate calls, all ahead of the single
  // Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:FixedUpdate", "r:FixedUpdate", "r:FixedUpdate", "r:Update",
                                              "r:LateUpdate"}));

  go->SetActive(false);
  // OnDisable runs inside SetActive, without waiting for a frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable"}));
  World::Step(0.02f);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);  // no second Awake or Start
  World::Step(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable", "r:Update", "r:LateUpdate"}));

  Engine::Object::Destroy(go);
  // Destroy only marks the object; even OnDisable waits for the next step.
  EXPECT_EQ(Take(), (std::vector<std::string>{}));
  World::Step(0.01f);
  const auto end = Take();
  // Only the last two events are fixed here, so the object's final frame may still log updates
  // before them.
  ASSERT_GE(end.size(), 2u);
  EXPECT_EQ(end[end.size() - 2], "r:OnDisable");
  EXPECT_EQ(end.back(), "r:OnDestroy");
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  parent->SetActive(false);
  // The child's own active flag is still set; its inactive parent alone holds Awake back.
  auto* r = child->AddComponent<Recorder>();
  World::Step(0.01f);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(r->WasAwoken());

  parent->SetActive(true);  // the child is active in the hierarchy now
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  World::Step(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
  GameObject* go = GameObject::Create("A");
  // The object is switched off first because AddComponent on an active one would run OnEnable
  // before SetEnabled(false) could take effect.
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake"}));
  World::Step(0.01f);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  World::Step(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
  struct Spawner : Engine::MonoBehaviour {
    bool done = false;
    void Update() override {
      // Without this guard a new Recorder would be added on every frame.
      if (done) return;
      done = true;
      gameObject()->AddComponent<Recorder>()->tag = "late";
    }
  };
  GameObject::Create("A")->AddComponent<Spawner>();
  World::Step(0.01f);
  // The new component gets neither Update nor LateUpdate in the frame that adds it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));  // tag is set after Awake
  World::Step(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsTheObjectUntilFrameEndImmediateDoesNot) {
  GameObject* a = GameObject::Create("A");
  auto* ra = a->AddComponent<Recorder>();
  Engine::Ref<GameObject> refA(a);
  Engine::Ref<Recorder> refRa(ra);
  World::Step(0.01f);
  Take();

  Engine::Object::Destroy(a);
  // A Ref stays true while destruction is pending, but Find already passes over the object.
  EXPECT_TRUE(refA);  // still there until the end of the frame
  EXPECT_TRUE(a->IsDestroying());
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  World::Step(0.01f);
  EXPECT_FALSE(refA);
  EXPECT_TRUE(refA == nullptr);
  EXPECT_FALSE(refRa);
  EXPECT_EQ(refRa.Get(), nullptr);

  GameObject* b = GameObject::Create("B");
  GameObject* child = GameObject::Create("BC");
  child->transform()->SetParent(b->transform());
  Engine::Ref<GameObject> refChild(child);
  Engine::Ref<Engine::Transform> refT(child->transform());
  Engine::Object::DestroyImmediate(b);
  EXPECT_FALSE(refChild);  // the whole tree, at once
  EXPECT_FALSE(refT);
  // "A" went at the end of its frame and "B" took its child along, so nothing is left alive.
  EXPECT_EQ(World::LiveObjectCount(), 0);
}

TEST_F(LifecycleTest, DestroyWithDelayAndComponentDestroy) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Engine::Ref<Recorder> ref(r);
  Engine::Object::Destroy(r, 0.5f);
  // Four frames reach 0.4 s, short of the 0.5 s delay; two more reach 0.6 s and pass it.
  World::StepFrames(4, 0.1f);
  EXPECT_TRUE(ref);
  World::StepFrames(2, 0.1f);
  EXPECT_FALSE(ref);
  Engine::Ref<GameObject> goRef(go);
  EXPECT_TRUE(goRef);  // only the component went
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);

  // An object cannot lose its transform: the call logs one error and the object lives on. The step
  // afterwards matters, since an accepted Destroy would show only at the end of a frame.
  Engine::Object::Destroy(go->transform());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "transform"), 1u);
  World::Step(0.1f);
  EXPECT_TRUE(goRef);
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  struct Bad : Engine::MonoBehaviour {
    void Update() override { throw std::runtime_error("update boom"); }
  };
  GameObject::Create("A")->AddComponent<Bad>();
  GameObject::Create("B")->AddComponent<Recorder>();
  World::Step(0.01f);
  World::Step(0.01f);
  // One exception is logged per frame, so the component keeps being updated after its first throw,
  // and the recorder on "B" still gets both of its updates.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "update boom"), 2u);
  const auto e = Take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "r:Update"), 2);
}

TEST_F(LifecycleTest, UpdateThatDestroysOtherObjectsAtOnceKeepsTheFrameSound) {
  struct Killer : Engine::MonoBehaviour {
    GameObject* victim = nullptr;
    void Update() override {
      // The member is emptied before the call because DestroyImmediate may free this component,
      // after which no member may be touched.
      GameObject* v = std::exchange(victim, nullptr);  // this component may go with it
      if (v) Engine::Object::DestroyImmediate(v);
    }
  };
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  child->transform()->SetParent(parent->transform());
  auto* k = child->AddComponent<Killer>();
  parent->AddComponent<Recorder>()->tag = "p";
  GameObject::Create("Other")->AddComponent<Recorder>()->tag = "o";
  // This frame gets the Start hooks out of the way while victim is still null, so Killer does
  // nothing yet.
  World::Step(0.01f);
  Take();
  k->victim = parent;  // its own parent, and so itself, in the middle of the update pass
  World::Step(0.01f);
  const auto e = Take();
  // The parent's recorder is destroyed during the update pass and gets no LateUpdate, while the
  // unrelated object still finishes its frame. From here on k and parent point at destroyed
  // objects and must not be used.
  EXPECT_NE(std::find(e.begin(), e.end(), "p:OnDestroy"), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), "o:LateUpdate"), e.end());
  EXPECT_EQ(std::find(e.begin(), e.end(), "p:LateUpdate"), e.end());
  EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(LifecycleTest, ComponentsByTypeAndByRegisteredName) {
  // The name has to be registered before AddComponent can create the type from a string.
  Engine::ComponentRegistry::Register<Recorder>("Recorder").Field("tag", &Recorder::tag);
  GameObject* go = GameObject::Create("A");
  Engine::Component* c = go->AddComponent("Recorder");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(go->GetComponent<Recorder>(), c);
  EXPECT_EQ(go->GetComponent("Recorder"), c);
  EXPECT_EQ(Engine::ComponentRegistry::NameOf(*c), "Recorder");
  // An unknown name gives null and one logged error that contains the name.
  EXPECT_EQ(go->AddComponent("NoSuchType"), nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "NoSuchType"), 1u);
}

// A component goes by its object's name, read through the object or the component, and
// renaming either renames the object; the transform and every copy follow.
TEST_F(LifecycleTest, AComponentIsNamedByItsObject) {
  Engine::ComponentRegistry::Register<Recorder>("Recorder").Field("tag", &Recorder::tag);
  GameObject* go = GameObject::Create("Hero");
  auto* r = go->AddComponent<Recorder>();
  // Reading through the base class shows that Name gives the object's name there too.
  const Engine::Object* asObject = r;
  EXPECT_EQ(asObject->Name(), "Hero");
  EXPECT_EQ(go->transform()->Name(), "Hero");
  r->SetName("Knight");
  EXPECT_EQ(go->Name(), "Knight");
  go->SetName("Squire");
  EXPECT_EQ(r->Name(), "Squire");
  EXPECT_EQ(go->transform()->Name(), "Squire");

  GameObject* copy = Engine::Instantiate(go);
  // The clone suffix is put on the copied object's name, and its component reports it without
  // being renamed itself.
  EXPECT_EQ(copy->GetComponent<Recorder>()->Name(), "Squire(Clone)");
  EXPECT_EQ(go->Name(), "Squire");
}

}  // namespace
