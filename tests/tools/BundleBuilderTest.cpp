/*
 * Runs the bundle builder over small source trees in a temporary folder and checks the files it
 * puts out, or the message it refuses with. The tests write sources below src, hand a build.json
 * text to the fixture's Build, and read the output back with Slurp and ReadBundle; the last one
 * runs the builder's executable and looks at its exit codes. Sources stay on disk between the
 * builds of one test, so a bad file has to be overwritten, put back or written last, or it would
 * fail the builds after it.
 */
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/BundleFormat.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/ObjectTemplates.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "tools/bundle-builder/BundleBuilder.h"

namespace {

namespace fs = std::filesystem;
using BuiltLevel::Spit;

// Reads in binary so that sizes and checksums match the file on disk. A file that cannot be opened
// gives an empty string, which then fails in the caller's parse or comparison.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Holds a source folder and an output folder of its own for each test, and starts with two bundle
// folders: "a" with a plain text file, "b" with a template and a Lua script.
class BundleBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run that was killed leaves its folder behind, and stale sources would be built along with
    // the new ones.
    fs::remove_all(dir);
    Spit(src / "a/x.txt", "x");
    Spit(src / "b/p.prefab.json", R"({"name": "P"})");
    Spit(src / "b/m.lua", "return 1");
  }
  BundleBuilder::Result Build(const std::string& config) {
    // Replaces the configuration on each call, so one test can build many times over the same
    // sources and output.
    Spit(src / "build.json", config);
    // With -1 as the last value the byte offset in build.json holds, as the 4 of the catalogue
    // test shows.
    return BundleBuilder::Build({src.string(), out.string(), -1});
  }
  void TearDown() override { fs::remove_all(dir); }
  // The built bundle holds exactly one data asset: `shortName` at `path`, of kind `type`,
  // its payload the document unchanged.
  void ExpectOneDataAsset(const std::string& bundle, const std::string& shortName, const std::string& path,
                          const std::string& type, const std::string& doc) {
    // Read without a byte offset, so the caller's configuration must not set one.
    const auto read = Engine::ReadBundle(Slurp(out / "server" / bundle));
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(read.ok()) << read.Message("bundle");
    ASSERT_EQ(read.contents.assets.size(), 1u);
    const auto& a = read.contents.assets[0];
    EXPECT_EQ(a.kind, Engine::AssetKind::Data);
    EXPECT_EQ(a.shortName, shortName);
    EXPECT_EQ(a.path, path);
    EXPECT_EQ(a.payload, Engine::DataAssets::Payload(type, doc));
  }
  // The process id keeps runs of other checkouts on the same machine out of each other's folders.
  const fs::path dir =
      fs::path(::testing::TempDir()) /
      (std::string("builder_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
       std::to_string(::getpid()));
  // Built from dir, so both must stay declared after it: members are initialised in order of
  // declaration.
  const fs::path src = dir / "src";
  const fs::path out = dir / "out";
};

TEST_F(BundleBuilderTest, CatalogueMatchesTheFilesAndTheManifestHoldsTheClosure) {
  // c reads a's folder under another name, depends on a only through b, and is kept out of the
  // package.
  auto r = Build(R"({"version": "3", "byteOffset": 4, "usePathMap": true, "bundles": [
      {"name": "a", "dir": "a"}, {"name": "b", "dir": "b", "dependencies": ["a"]},
      {"name": "c", "dir": "a", "dependencies": ["b"], "packaged": false}]})");
  ASSERT_TRUE(r.ok) << r.error;
  const auto info = nlohmann::json::parse(Slurp(out / "server/file_json.txt"));
  // c is in the server's catalogue although it is not packaged.
  ASSERT_EQ(info["datas"].size(), 3u);
  for (const auto& d : info["datas"]) {
    const std::string bytes = Slurp(out / "server" / d["bundleName"].get<std::string>());
    // Size and checksum are taken over the whole file, the four offset bytes included.
    EXPECT_EQ(d["size"].get<std::int64_t>(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_EQ(d["md5"], BundleBuilder::Md5Hex(bytes));
  }
  // Bundle contents: Lua scripts carry the bytes suffix; templates drop ".json".
  const auto b = Engine::ReadBundle(Slurp(out / "server/b"), 4);
  // The 4 passed to ReadBundle must match the byteOffset of the configuration above.
  ASSERT_TRUE(b.ok());
  ASSERT_EQ(b.contents.assets.size(), 2u);
  // The script comes before the template, so the indices below rest on the assets' order in the
  // bundle.
  EXPECT_EQ(b.contents.assets[0].path, "assets/b/m.lua.bytes");
  EXPECT_EQ(b.contents.assets[0].shortName, "m.lua");
  EXPECT_EQ(b.contents.assets[1].path, "assets/b/p.prefab");
  EXPECT_EQ(b.contents.assets[1].kind, Engine::AssetKind::Template);

  const auto m = Engine::ReadBundle(Slurp(out / "server/AssetBundle"), 4);
  ASSERT_TRUE(m.ok());
  const auto manifest = nlohmann::json::parse(m.contents.assets.at(0).payload);
  // Entry 2 is c: it names b itself and gets a through b, with the direct dependency first.
  EXPECT_EQ(manifest["bundles"][2]["allDependencies"], nlohmann::json::array({"b", "a"}));

  // The package: a path map to physical names, every file behind the byte offset.
  const auto map = nlohmann::json::parse(Slurp(out / "package/StreamAssetsFile.txt"));
  EXPECT_TRUE(map["usePathMap"].get<bool>());
  EXPECT_EQ(map["byteOffset"], 4);
  // Keys and values are two parallel lists: the file of key i is value i.
  ASSERT_EQ(map["_pathMapKeys"].size(), map["_pathMapValues"].size());
  bool sawVersion = false;
  for (size_t i = 0; i < map["_pathMapKeys"].size(); ++i) {
    const std::string key = map["_pathMapKeys"][i];
    // A packaged bundle's key is its name followed by a dash, so c's would hold "AssetBundle/c-".
    EXPECT_EQ(key.find("AssetBundle/c-"), std::string::npos) << "c is not packaged";
    if (key == "AssetBundle/version.txt") {
      sawVersion = true;
      // Even the version file is shifted: four zero bytes, then the text "3".
      EXPECT_EQ(Slurp(out / "package" / map["_pathMapValues"][i].get<std::string>()),
                std::string(4, '\0') + "3");
    }
  }
  // Without this the loop would pass when the version file is missing from the map.
  EXPECT_TRUE(sawVersion);
}

TEST_F(BundleBuilderTest, BadSourcesAreRefusedWithTheirName) {
  // Each row is a configuration and a word its refusal must hold. The folder '../src/a' leads back
  // into the sources and is refused all the same, for the way it takes. The offset 4294967300 is
  // 2^32 + 4, which would pass for 4 if it were cut to 32 bits.
  struct Case {
    const char* config;
    const char* mentions;
  } cases[] = {
      {R"({"bundles": [{"name": "a", "dependencies": ["zz"]}]})", "zz"},
      {R"({"bundles": [{"name": "a", "dependencies": ["b"]}, {"name": "b", "dependencies": ["a"]}]})",
       "depends on itself"},
      {R"({"bundles": [{"name": "../a", "dir": "a"}]})", "../a"},
      {R"({"bundles": [{"name": "a"}, {"name": "a"}]})", "twice"},
      {R"({"bundles": [{"name": "missing"}]})", "missing"},
      {R"({"bundles": [{"name": "AssetBundle", "dir": "a"}]})", "manifest"},
      // A bundle's folder is read whole: none outside the sources.
      {R"({"bundles": [{"name": "up", "dir": "../src/a"}]})", "bundle 'up': folder '../src/a' is outside"},
      {R"({"bundles": [{"name": "root", "dir": "/"}]})", "bundle 'root': folder '/' is outside"},
      {R"({"bundles": [{"name": "deep", "dir": "a/../../src/a"}]})", "folder 'a/../../src/a' is outside"},
      {"{not json", "build.json"},
      {R"({"byteOffset": 4294967300, "bundles": [{"name": "a"}]})",
       R"(build.json "byteOffset" is out of range)"},
      {R"({"byteOffset": 1e300, "bundles": [{"name": "a"}]})", R"(build.json "byteOffset" is out of range)"},
  };
  for (const auto& c : cases) {
    auto r = Build(c.config);
    EXPECT_FALSE(r.ok) << c.config;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.config << " -> " << r.error;
  }
  // Written after the table, because it would fail every row that builds folder "a".
  Spit(src / "a/broken.prefab.json", "{");
  // A bundle without "dir" is read from the folder of its own name.
  auto r = Build(R"({"bundles": [{"name": "a"}]})");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("broken.prefab.json"), std::string::npos) << r.error;
}

// A cut-scene timeline is read as the director reads it: a bad one names its file and part.
TEST_F(BundleBuilderTest, TimelinesAreCheckedAsTheDirectorReadsThem) {
  Spit(src / "a/intro.timeline.json",
       R"({"tracks": [{"type": "FadeTextureTrack", "name": "Fade", "clips": [{"duration": 1}]}]})");
  // The sound timeline is built first, so the refusal below can only come from the clip that is
  // changed in it.
  EXPECT_TRUE(Build(R"({"bundles": [{"name": "a"}]})").ok);
  Spit(
      src / "a/intro.timeline.json",
      R"({"tracks": [{"type": "FadeTextureTrack", "name": "Fade", "clips": [{"asset": {"StartColor": 1}}]}]})");
  auto r = Build(R"({"bundles": [{"name": "a"}]})");
  EXPECT_FALSE(r.ok);
  // Tracks and clips are counted from 0, and the clip has no name, so its quotes are empty.
  EXPECT_NE(r.error.find("intro.timeline.json: track 0 'Fade', clip 0 ''"), std::string::npos) << r.error;
}

TEST_F(BundleBuilderTest, SkillDocumentsAreCheckedAndStoredAsDataAssetsNamedByTheirStem) {
  const std::string doc = R"({"time": 1, "anims": [{"animName": "cast"}]})";
  Spit(src / "skill/Fireball.skill.json", doc);
  // The bundle's name holds slashes and becomes a path below the server folder; it need not match
  // the folder it is read from.
  auto r = Build(R"({"bundles": [{"name": "actor/skill/fireball.asset", "dir": "skill"}]})");
  ASSERT_TRUE(r.ok) << r.error;
  // The path loses only ".json", while the short name loses ".skill" as well.
  ExpectOneDataAsset("actor/skill/fireball.asset", "Fireball", "assets/skill/Fireball.skill",
                     "Game.SkillAsset", doc);

  // The good document stays beside the bad one: a single bad file refuses the whole bundle.
  Spit(src / "skill/Broken.skill.json", R"({"effects": [{"effectId": "seven"}]})");
  r = Build(R"({"bundles": [{"name": "actor/skill/fireball.asset", "dir": "skill"}]})");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("Broken.skill.json: effects[0].effectId: integer expected"), std::string::npos)
      << r.error;
}

// Data assets of any kind the client reads: stored under their kind, refused by name when
// the kind is unknown or its reader refuses the document.
TEST_F(BundleBuilderTest, DataAssetDocumentsAreCheckedByTheirKindsReader) {
  // The "type" member picks the reader and is stored as the kind, yet it also stays in the
  // payload, which is the document as written.
  const std::string doc = R"({"type": "Game.BattlePosCoreData", "F2CDis": 2.5})";
  Spit(src / "battle/PosCore.asset.json", doc);
  auto r = Build(R"({"bundles": [{"name": "battle/poscore.asset", "dir": "battle"}]})");
  ASSERT_TRUE(r.ok) << r.error;
  ExpectOneDataAsset("battle/poscore.asset", "PosCore", "assets/battle/PosCore.asset",
                     "Game.BattlePosCoreData", doc);

  // The value 1e300 is a valid JSON number but lies beyond the largest float, about 3.4e38, so it
  // is refused like a word.
  const struct {
    const char* document;
    const char* error;
  } refused[] = {
      {R"({"F2CDis": 2.5})", "Bad.asset.json: no \"type\" naming its kind"},
      {R"([1, 2])", "Bad.asset.json: no \"type\" naming its kind"},
      {R"({"type": "Game.NoSuchData"})", "Bad.asset.json: unknown kind 'Game.NoSuchData'"},
      {R"({"type": "Game.BattlePosCoreData", "SideDis": "wide"})",
       "\"SideDis\" is not a number a float holds"},
      {R"({"type": "Game.BattlePosCoreData", "SideDis": 1e300})",
       "\"SideDis\" is not a number a float holds"},
      {R"({"type": "Game.BattleCamTranData", "CamPos": [1, 2]})", "\"CamPos\" is not three numbers"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.document);
    // Each row overwrites the same file, so one bad document is present at a time; PosCore stays
    // valid beside it.
    Spit(src / "battle/Bad.asset.json", c.document);
    r = Build(R"({"bundles": [{"name": "battle/poscore.asset", "dir": "battle"}]})");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

// Trees the engine would refuse to build are refused here, templates and scenes alike.
TEST_F(BundleBuilderTest, ObjectsNestedDeeperThanTheEngineTakesAreRefused) {
  // Writes a chain of single children as text: chain(2) is an object n whose only child is an
  // object n with an empty list.
  auto chain = [](int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
  };
  const int bound = Engine::kMaxObjectTreeDepth;
  // A tree of exactly the bound must still build, so a check that is off by one fails here.
  Spit(src / "a/deep.prefab.json", chain(bound));
  // The flat object comes first, so the depth has to be measured in every root and not just in the
  // first.
  Spit(src / "a/deep.scene.json", R"({"objects": [{"name": "flat"}, )" + chain(bound) + "]}");
  auto r = Build(R"({"bundles": [{"name": "a"}]})");
  ASSERT_TRUE(r.ok) << r.error;
  for (const char* file : {"deep.prefab.json", "deep.scene.json"}) {
    SCOPED_TRACE(file);
    // The scene goes one level over the bound and the template far over it, and both must end in
    // the same message rather than in a crash.
    const std::string text = std::string(file) == "deep.prefab.json"
                                 ? chain(20000)
                                 : R"({"objects": [{"name": "flat"}, )" + chain(bound + 1) + "]}";
    // The accepted text is kept and written back below, so that the next round has one bad file
    // and the message can name only that one.
    const std::string keep = Slurp(src / "a" / file);
    Spit(src / "a" / file, text);
    r = Build(R"({"bundles": [{"name": "a"}]})");
    EXPECT_FALSE(r.ok);
    // The 1000 is written out in the expected text, so a change of kMaxObjectTreeDepth has to be
    // made here too.
    EXPECT_NE(r.error.find(std::string(file) + ": objects are nested deeper than 1000 levels"),
              std::string::npos)
        << r.error;
    Spit(src / "a" / file, keep);
  }
}

TEST_F(BundleBuilderTest, CommandLineExitsWithTheOutcome) {
  Spit(src / "build.json", R"({"bundles": [{"name": "a"}]})");
  // BUILDER_EXE is a macro that the build must define as the path of the builder's executable.
  const std::string cmd =
      std::string(BUILDER_EXE) + " --source " + src.string() + " --output " + out.string() + " >/dev/null";
  // system() returns a wait status, which is 0 only when the command ended normally with exit code
  // 0.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_TRUE(fs::exists(out / "server/a"));
  // An option without its value is an error too.
  EXPECT_NE(std::system((std::string(BUILDER_EXE) + " --source 2>/dev/null").c_str()), 0);
  // An offset an int cannot hold is a bad command line, not a wrapped number.
  for (const char* offset : {"4294967300", "-1", "4x"})
    EXPECT_EQ(WEXITSTATUS(std::system((cmd + " --byte-offset " + offset + " 2>/dev/null").c_str())), 2)
        << offset;
  // There is no folder "nope": a failed build has to show in the exit code, since scripts see
  // nothing else of it.
  Spit(src / "build.json", R"({"bundles": [{"name": "nope"}]})");
  EXPECT_NE(std::system((cmd + " 2>/dev/null").c_str()), 0);
}

}  // namespace
