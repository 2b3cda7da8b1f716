// Malformed object data is refused with an error that names what is wrong, and nothing
// of it is left behind: trees nested too deep, and numbers no integer field can hold.
#include <cstdint>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ObjectTemplates.h"
#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;
using ::testing::HasSubstr;

// The one-byte underlying type gives enum fields a narrow range to check: 1e10 cannot fit.
enum class Mode : std::int8_t { Off = 0, On = 1 };

// Offers integer fields of different widths and signs, an enum and a quaternion, so that each kind
// of range check has a field to fail on.
class Numbers : public MonoBehaviour {
 public:
  int count = 0;
  std::uint8_t small = 0;
  Mode mode = Mode::Off;
  std::int64_t big = 0;
  // glm's constructor takes w first, so this is the identity rotation.
  glm::quat turn{1, 0, 0, 0};
};

// {"name": "n<depth>", "children": [...]} nested `depth` levels, as text.
std::string Chain(int depth) {
  // Written as text with loops, so the helper itself does not recurse. Chain(2) gives n0 holding
  // n1, whose list of children is empty.
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
  for (int i = 0; i < depth; ++i) s += "]}";
  return s;
}

class ObjectTemplatesTest : public ::testing::Test {
 protected:
  // The registered names are the ones the JSON below uses and the ones the error messages must
  // repeat.
  void SetUp() override {
    World::Reset();
    Console::Clear();
    ComponentRegistry::Register<Numbers>("Numbers")
        .Field("count", &Numbers::count)
        .Field("small", &Numbers::small)
        .Field("mode", &Numbers::mode)
        .Field("big", &Numbers::big)
        .Field("turn", &Numbers::turn);
  }
  void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

  // The text must be valid JSON, since parse throws otherwise; what is tested is refusal of
  // well-formed JSON with bad content. The reason for a null result comes back in error.
  static GameObject* Build(const std::string& text, std::string& error) {
    return BuildObjectTree(nlohmann::json::parse(text), nullptr, nullptr, nullptr, error);
  }
  // Counts root objects, so a half-built tree left in the scene would show up.
  static std::size_t ObjectsInScene() { return SceneManager::GetActiveScene()->GetRootGameObjects().size(); }
};

TEST_F(ObjectTemplatesTest, TreesDeeperThanTheBoundAreRefusedWithoutRecursingThroughThem) {
  std::string error;
  // A tree of exactly the permitted depth still builds, which pins the bound from below.
  GameObject* atBound = Build(Chain(kMaxObjectTreeDepth), error);
  ASSERT_NE(atBound, nullptr) << error;
  EXPECT_EQ(ObjectTreeDepth(nlohmann::json::parse(Chain(kMaxObjectTreeDepth))), kMaxObjectTreeDepth);
  // The roots are counted later in this test, so this tree has to be gone at once.
  Object::DestroyImmediate(atBound);

  // One level too many checks the edge; 20000 is deep enough that handling each level with a
  // nested call could exhaust the stack.
  for (int depth : {kMaxObjectTreeDepth + 1, 20000}) {
    SCOPED_TRACE(depth);
    error.clear();
    EXPECT_EQ(Build(Chain(depth), error), nullptr);
    // Names count from 0, so 'n1000' is the object on level 1001, the first one past the bound.
    // The "1000" in the text is fixed and has to change along with the constant.
    EXPECT_THAT(
        error, HasSubstr("'n" + std::to_string(kMaxObjectTreeDepth) + "' is nested deeper than 1000 levels"));
    EXPECT_EQ(ObjectsInScene(), 0u);
  }
  // Counting stops one past the bound, so a depth of 20000 reads as 1001 and the measuring stays
  // cheap.
  EXPECT_EQ(ObjectTreeDepth(nlohmann::json::parse(Chain(20000))), kMaxObjectTreeDepth + 1);

  // The same data as a bundle's template and as a bundle's scene.
  BundleContents c;
  c.name = "deep";
  c.assets.push_back({"assets/deep.prefab", "deep", AssetKind::Template, Chain(20000)});
  c.scenes.push_back({"Deep", R"({"objects": [)" + Chain(20000) + "]}"});
  AssetBundle* b = AssetBundle::LoadFromMemory(WriteBundle(c));
  // The bundle opens, because its bytes are valid; the depth is noticed only when the asset or the
  // scene is loaded.
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->LoadAsset("deep"), nullptr);
  EXPECT_EQ(Console::Count(LogType::Error, "Failed to load asset 'assets/deep.prefab' from bundle 'deep'"),
            1u);
  ASSERT_TRUE(SceneManager::LoadScene("Deep"));
  World::Step(0.016f);
  // One message comes from the template above and one from the scene, so neither path stays
  // silent.
  EXPECT_EQ(Console::Count(LogType::Error, "is nested deeper than 1000 levels"), 2u);
  EXPECT_EQ(ObjectsInScene(), 0u);
}

TEST_F(ObjectTemplatesTest, IntegersOutOfTheirFieldsRangeAreRefusedNamingTheField) {
  // Pairs bad data with words its error must contain. Many values sit just past a limit: 256 for
  // one unsigned byte, 2147483648 for 32 bits and 9223372036854775808 for 64. The layer 4294967301
  // is 2^32 + 5 and would pass as 5 if it were cut to 32 bits.
  struct Case {
    const char* json;
    const char* mentions;
  } cases[] = {
      {R"({"name": "R", "layer": 1e300})", R"("layer" of 'R' is out of range: 1e+300)"},
      {R"({"name": "R", "layer": 4294967301})", R"("layer" of 'R' is out of range: 4294967301)"},
      {R"({"name": "R", "layer": -1e19})", R"("layer" of 'R' is out of range)"},
      {R"({"name": "R", "layer": "5"})", R"("layer" of 'R' is not a number)"},
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"count": 1e300}}]})",
       "Template field 'count' of Numbers of 'R': the value is out of range: 1e+300"},
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"count": 2147483648}}]})",
       "Template field 'count' of Numbers of 'R'"},
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"small": 256}}]})",
       "Template field 'small' of Numbers of 'R'"},
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"small": -1}}]})",
       "Template field 'small' of Numbers of 'R'"},
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"mode": 1e10}}]})",
       "Template field 'mode' of Numbers of 'R'"},
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"big": 5e19}}]})",
       "Template field 'big' of Numbers of 'R'"},
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"big": 9223372036854775808}}]})",
       "Template field 'big' of Numbers of 'R'"},
      // Non-numbers where numbers belong are refused naming the field too.
      {R"({"name": "R", "components": [{"type": "Numbers", "fields": {"turn": [0, 0, 0, "b"]}}]})",
       "Template field 'turn' of Numbers of 'R': "},
      {R"({"name": "R", "transform": {"rotation": [0, 0, 0, "b"]}})",
       R"("rotation" of the transform of 'R' holds a non-number: "b")"},
      {R"({"name": "R", "transform": {"position": [0, null]}})",
       R"("position" of the transform of 'R' holds a non-number: null)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_EQ(Build(c.json, error), nullptr);
    EXPECT_THAT(error, HasSubstr(c.mentions));
    // Some cases fail on a component, after the object's name was read, and even then no object
    // may remain.
    EXPECT_EQ(ObjectsInScene(), 0u);
  }

  // The edges of each range still read, fractions cut toward zero.
  std::string error;
  // Each value is the last one its field can hold, apart from the mode, which must arrive as On,
  // and the layer, where 5.9 is cut to 5.
  GameObject* go = Build(R"({"name": "R", "layer": 5.9, "components": [{"type": "Numbers", "fields":
      {"count": -2147483648, "small": 255, "mode": 1, "big": -9223372036854775808}}]})",
                         error);
  ASSERT_NE(go, nullptr) << error;
  EXPECT_EQ(go->Layer(), 5);
  const auto* n = go->GetComponent<Numbers>();
  EXPECT_EQ(n->count, -2147483648);
  EXPECT_EQ(n->small, 255);
  EXPECT_EQ(n->mode, Mode::On);
  EXPECT_EQ(n->big, INT64_MIN);
}

TEST_F(ObjectTemplatesTest, TexturesAndMaterialsWithNumbersOutOfRangeFailToLoadNamingTheField) {
  struct Case {
    AssetKind kind;
    const char* json;
    const char* mentions;
  } cases[] = {
      {AssetKind::Texture, R"({"width": 1e300, "height": 4})", R"("width" is out of range: 1e+300)"},
      {AssetKind::Texture, R"({"width": 4294967396, "height": 4})", R"("width" is out of range: 4294967396)"},
      {AssetKind::Texture, R"({"width": 4, "height": -3e9})", R"("height" is out of range)"},
      {AssetKind::Material, R"({"shader": "UI/Default", "renderQueue": 1e300})",
       R"("renderQueue" is out of range)"},
  };
  // Numbers the bundle names, because the bundles stay open until TearDown and a repeated name
  // would be refused.
  int i = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Clears earlier rounds' errors so that the count of one below belongs to this case.
    Console::Clear();
    BundleContents contents;
    contents.name = "numbers" + std::to_string(i++);
    contents.assets.push_back({"assets/a", "a", c.kind, c.json});
    // A valid neighbour of the same kind shows that one bad asset does not spoil the bundle. Its
    // width is the largest 32-bit integer, and its fractional height must be accepted.
    contents.assets.push_back({"assets/ok", "ok", c.kind,
                               c.kind == AssetKind::Texture
                                   ? R"({"width": 2147483647, "height": 4.5})"
                                   : R"({"shader": "UI/Default", "renderQueue": 3000})"});
    AssetBundle* b = AssetBundle::LoadFromMemory(WriteBundle(contents));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LoadAsset("a"), nullptr);
    EXPECT_EQ(Console::Count(LogType::Error, c.mentions), 1u);
    EXPECT_NE(b->LoadAsset("ok"), nullptr);
  }
}

}  // namespace
