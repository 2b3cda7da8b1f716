// Buff documents through the bundle builder: a well-formed one becomes a data asset the
// client reads back from the bundle; a malformed one stops the build, naming the file
// and the field.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "battle/buff/BuffAsset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/World.h"
#include "tools/bundle-builder/BundleBuilder.h"

namespace {

namespace fs = std::filesystem;

// Each test writes a small source tree into its own temporary directory, runs the real builder on
// it and looks at the result or the error. The build description is written in the set-up, so a
// test adds just its buff document.
class BuffBundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Game::BuffAsset::RegisterDataAssetType();
    // Leftovers from an earlier run under the same name would otherwise become part of the build.
    fs::remove_all(dir);
    // The bundle takes its content from the folder "buff", which is why the tests write their
    // documents below it.
    Write("build.json", R"({"bundles": [{"name": "actor/buff/burn.asset", "dir": "buff"}]})");
  }
  void TearDown() override {
    // Bundles are unloaded first, so that no loaded bundle still depends on files in the directory
    // being deleted.
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    std::error_code ec;
    // With an error code the removal reports failure without throwing, so a clean-up problem does
    // not fail the test.
    fs::remove_all(dir, ec);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / "src" / rel).parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the builder reads it. Truncation lets a later case replace the document of an earlier
    // one.
    std::ofstream(dir / "src" / rel, std::ios::binary | std::ios::trunc) << text;
  }
  BundleBuilder::Result Build() {
    return BundleBuilder::Build({(dir / "src").string(), (dir / "out").string(), -1});
  }

  // The test name and the process id are both part of the path, so tests running in parallel
  // processes do not delete each other's files.
  const fs::path dir =
      fs::path(::testing::TempDir()) /
      (std::string("buffs_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
       std::to_string(::getpid()));
};

// The asset name is the file name without ".buff.json", so Burn.buff.json is loaded as "Burn",
// while the bundle's path comes from build.json.
TEST_F(BuffBundleTest, ABuffDocumentIsStoredAsABuffAssetNamedByItsStem) {
  Write("buff/Burn.buff.json", R"({"buffStages": [{"key": "fire", "hasEffect": true, "effectId": 11,
      "anchorType": 2, "animSpeedScale": 0.5}]})");
  const auto r = Build();
  ASSERT_TRUE(r.ok) << r.error;
  Engine::AssetBundle* bundle =
      Engine::AssetBundle::LoadFromFile((dir / "out/server/actor/buff/burn.asset").string());
  ASSERT_NE(bundle, nullptr) << Engine::AssetBundle::LastOpenError();
  auto* buff = bundle->LoadAsset<Game::BuffAsset>("Burn");
  ASSERT_NE(buff, nullptr);
  ASSERT_EQ(buff->buffStages.size(), 1u);
  EXPECT_EQ(buff->buffStages[0].key, "fire");
  EXPECT_EQ(buff->buffStages[0].effectId, 11);
  EXPECT_EQ(buff->buffStages[0].anchorType, Game::BuffAnchorType::Bottom);
  EXPECT_FLOAT_EQ(buff->buffStages[0].animSpeedScale, 0.5f);
}

TEST_F(BuffBundleTest, AMalformedBuffDocumentStopsTheBuildByName) {
  struct Case {
    const char* doc;
    const char* error;
  };
  const Case cases[] = {
      {R"({"buffStages": [{"effectId": 1e300}]})", "buffStages[0].effectId is out of range"},
      {R"({"buffStages": [{"anchorType": -1e300}]})", "buffStages[0].anchorType is out of range"},
      {R"({"buffStages": [{}, {"hasAnim": "yes"}]})", "buffStages[1].hasAnim is not a boolean"},
      {R"({"buffStages": 1})", "\"buffStages\" is not an array"},
      {"{\"buffStages\": [", "not a JSON object"},
  };
  for (const Case& c : cases) {
    Write("buff/Burn.buff.json", c.doc);
    const auto r = Build();
    EXPECT_FALSE(r.ok) << c.doc;
    // The three checks cover the parts of one message: the kind of document, the file with the
    // parser's prefix, and the parser's own reason.
    EXPECT_NE(r.error.find("buff document "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("Burn.buff.json: BuffAsset: "), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.doc << " gave " << r.error;
  }
}

}  // namespace
