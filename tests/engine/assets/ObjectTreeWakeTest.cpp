// Objects built from their JSON form wake as a scene read by the engine does: every
// object, pose and field is in place before the first Awake, hooks run in tree order,
// inactive objects sleep, and a failed build leaves nothing that ever woke.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Shared by the hooks and the tests. Tests clear it between phases, so each expectation covers
// only the hooks of its own phase.
std::vector<std::string> g_log;

// %g drops trailing zeros, so a position of 1, 2, 3 gives "(1,2,3)"; the expected log lines rely
// on this form.
std::string Describe(const Vector3& v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%g,%g,%g)", v.x, v.y, v.z);
  return buf;
}

// Records what each hook sees: its field, its pose, its reference and the first child.
class Probe : public MonoBehaviour {
 public:
  // Stays 0 when the JSON gives no fields, which is why the log expects "Deep Awake 0".
  int value = 0;
  Ref<GameObject> peer;

  void Awake() override { Record("Awake"); }
  void OnEnable() override { g_log.push_back(gameObject()->Name() + " OnEnable"); }
  void Start() override { g_log.push_back(gameObject()->Name() + " Start " + std::to_string(value)); }
  void RemapReferences(const RefRemap& remap) override { peer = remap.Remap(peer); }

 private:
  void Record(const char* hook) {
    std::string line = gameObject()->Name() + " " + hook + " " + std::to_string(value) + " " +
                       Describe(transform()->Position());
    // The active state tells whether an object further down the tree, which has not had its own
    // Awake yet, already counts as active in the hierarchy.
    if (peer) line += " peer " + peer->Name() + (peer->ActiveInHierarchy() ? " active" : " inactive");
    g_log.push_back(line);
  }
};

// No copy constructor: Instantiate copies its registered fields one by one.
class Holder : public MonoBehaviour {
 public:
  Holder() = default;
  Holder(const Holder&) = delete;
  Ref<GameObject> held;
  float amount = 0;

  void Awake() override {
    // The cast prints 6 rather than 6.000000. The parent's name tells a clone's Tip from the
    // template's, as both are called "Tip". The held object must have a parent, because its name
    // is read without a check.
    g_log.push_back(gameObject()->Name() + " Holder " + std::to_string(static_cast<int>(amount)) + " " +
                    (held ? held->Name() + " under " + held->transform()->Parent()->gameObject()->Name()
                          : std::string("none")));
  }
  void RemapReferences(const RefRemap& remap) override { held = remap.Remap(held); }
};

// A template: the root's reference points two levels down; "Off" and its child sleep.
constexpr const char* kTree = R"({"name": "Root", "transform": {"position": [1, 2, 3]},
  "components": [{"type": "Probe", "fields": {"value": 1, "peer": "Arm/Hand"}}],
  "children": [
    {"name": "Arm", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "Probe", "fields": {"value": 2}}],
     "children": [{"name": "Hand", "components": [{"type": "Probe", "fields": {"value": 3, "peer": ""}}]}]},
    {"name": "Off", "active": false, "components": [{"type": "Probe", "fields": {"value": 4}}],
     "children": [{"name": "Deep", "components": [{"type": "Probe"}]}]},
    {"name": "Quiet", "components": [{"type": "Probe", "enabled": false, "fields": {"value": 5}}]}]})";

// Gives each test an empty world, console and log, with Probe and Holder registered under the type
// and field names that the JSON uses.
class ObjectTreeWakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    g_log.clear();
    ComponentRegistry::Register<Probe>("Probe").Field("value", &Probe::value).Field("peer", &Probe::peer);
    ComponentRegistry::Register<Holder>("Holder")
        .Field("held", &Holder::held)
        .Field("amount", &Holder::amount);
  }
  // The scene and clone tests leave their bundles loaded, so they are dropped here.
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }
  // Counts root objects only; children are not included.
  static std::size_t ObjectsInScene() { return SceneManager::GetActiveScene()->GetRootGameObjects().size(); }
};

TEST_F(ObjectTreeWakeTest, HooksSeeTheFieldsAndPosesInTreeOrderAndInactiveObjectsSleep) {
  std::string error;
  // The hooks run inside this call: the log is compared before any World::Step. Positions are in
  // world space, so Arm at (0,1,0) under Root at (1,2,3) reports (1,3,3), and Hand, with no
  // transform of its own, reports the same.
  GameObject* root = BuildObjectTree(nlohmann::json::parse(kTree), nullptr, nullptr, nullptr, error);
  ASSERT_NE(root, nullptr) << error;
  // Quiet's component is disabled, so it gets Awake but no OnEnable, and no Start in the step
  // below.
  EXPECT_THAT(g_log,
              ElementsAre("Root Awake 1 (1,2,3) peer Hand active", "Root OnEnable", "Arm Awake 2 (1,3,3)",
                          "Arm OnEnable", "Hand Awake 3 (1,3,3) peer Root active", "Hand OnEnable",
                          "Quiet Awake 5 (1,2,3)"));
  g_log.clear();
  World::Step(0.016f);
  EXPECT_THAT(g_log, ElementsAre("Root Start 1", "Arm Start 2", "Hand Start 3"));

  g_log.clear();
  // Activation wakes the whole subtree before SetActive returns, parent first, so no step is
  // needed before the log is compared.
  root->transform()->Find("Off")->gameObject()->SetActive(true);
  EXPECT_THAT(g_log,
              ElementsAre("Off Awake 4 (1,2,3)", "Off OnEnable", "Deep Awake 0 (1,2,3)", "Deep OnEnable"));
}

TEST_F(ObjectTreeWakeTest, AFailedBuildLeavesNothingAndNothingOfItWoke) {
  auto bad = nlohmann::json::parse(kTree);
  // Valid JSON, but far beyond the range of an int. Root and Arm sit above the failing field, so a
  // build that woke objects as it went would have logged them.
  bad["children"][0]["children"][0]["components"][0]["fields"]["value"] = 1e300;
  std::string error;
  EXPECT_EQ(BuildObjectTree(bad, nullptr, nullptr, nullptr, error), nullptr);
  EXPECT_THAT(error, HasSubstr("Template field 'value' of Probe of 'Hand'"));
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(ObjectsInScene(), 0u);

  // In a scene of several trees, a later tree's failure takes the earlier ones too.
  const auto trees = nlohmann::json::array({nlohmann::json::parse(kTree), bad});
  std::vector<GameObject*> roots;
  EXPECT_FALSE(BuildObjectTrees(trees, nullptr, nullptr, nullptr, roots, error));
  // The first tree is valid, so this shows that the caller is not left with a pointer to a root
  // that was taken down.
  EXPECT_TRUE(roots.empty());
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(ObjectsInScene(), 0u);
}

TEST_F(ObjectTreeWakeTest, ASceneWakesOnceAllItsTreesAreBuilt) {
  // The first tree's reference cannot reach the second, but its hooks see it active.
  class Seeker : public MonoBehaviour {
   public:
    // First comes before Second, so this lookup runs while Second has yet to log its own Awake.
    void Awake() override {
      GameObject* other = GameObject::Find("Second");
      g_log.push_back(std::string("Seeker sees ") + (other ? other->Name() : "nothing"));
    }
  };
  // Registered here and not in SetUp because the class is local to this test.
  ComponentRegistry::Register<Seeker>("Seeker");
  BundleContents c;
  c.name = "wake";
  c.scenes.push_back({"Wake", R"({"objects": [{"name": "First", "components": [{"type": "Seeker"}]},
      {"name": "Second", "components": [{"type": "Probe", "fields": {"value": 7}}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}]})"});
  ASSERT_NE(AssetBundle::LoadFromMemory(WriteBundle(c)), nullptr);
  ASSERT_TRUE(SceneManager::LoadScene("Wake"));
  World::Step(0.016f);
  // A second step would show a Start that ran twice; "Second Start 7" is expected once. Hidden
  // stays out of the log throughout.
  World::Step(0.016f);
  EXPECT_THAT(g_log, ElementsAre("Seeker sees Second", "Second Awake 7 (0,0,0)", "Second OnEnable",
                                 "Second Start 7"));
}

TEST_F(ObjectTreeWakeTest, ClonesOfATemplateSeeTheirCopiedFieldsAtAwake) {
  BundleContents c;
  c.name = "clones";
  c.assets.push_back({"assets/t.prefab", "t", AssetKind::Template,
                      R"({"name": "T", "transform": {"position": [4, 0, 0]},
      "components": [{"type": "Probe", "fields": {"value": 9, "peer": "Tip"}},
                     {"type": "Holder", "fields": {"held": "Tip", "amount": 6}}],
      "children": [{"name": "Tip"}]})"});
  AssetBundle* b = AssetBundle::LoadFromMemory(WriteBundle(c));
  ASSERT_NE(b, nullptr);
  auto* t = b->LoadAsset<GameObject>("t");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(g_log.empty());  // a template is an asset: it never wakes

  // Only the root's name gains "(Clone)"; Tip keeps its own.
  GameObject* clone = Instantiate(t);
  ASSERT_NE(clone, nullptr);
  // Probe gets both Awake and OnEnable before Holder's Awake, so the hooks go component by
  // component, not all Awakes first.
  EXPECT_THAT(g_log, ElementsAre("T(Clone) Awake 9 (4,0,0) peer Tip active", "T(Clone) OnEnable",
                                 "T(Clone) Holder 6 Tip under T(Clone)"));
}

}  // namespace
