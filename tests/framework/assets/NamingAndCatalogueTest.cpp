/*
 * Exercises the path from an asset's name to its bytes: ResManager turns paths into AssetIDs,
 * BundleFileInfo reads the catalogue of sizes and hashes, and the cache store and StreamingAssets
 * find the matching files. The naming and catalogue tests work on text alone, while the
 * CacheStoreTest cases write real files under the cache and package folders and then query them.
 * The console log, the path caches and the package map are shared static state. That is why tests
 * clear the console before counting errors, and call Reset or ClearPathMemo after changing files
 * on disk.
 */
#include "engine/assets/AssetObjects.h"
#include "framework/assets/AssetCacheStore.h"
#include "framework/assets/BundleFileInfo.h"
#include "framework/assets/BundleFileWriter.h"
#include "framework/assets/DownloadSource.h"
#include "framework/assets/ResManager.h"
#include "tests/framework/assets/AssetTestEnv.h"

namespace {

using namespace AssetTest;
using Game::ResManager;
using Velmora::AssetID;
using Velmora::BundleFileInfo;

// Either part being empty makes the whole ID empty, so a bundle without an asset name counts as
// nothing. Equality is case-sensitive, and the map lookup needs a hash that agrees with it.
TEST(AssetID, EmptinessTextAndEquality) {
  EXPECT_TRUE(AssetID::Empty.IsEmpty());
  EXPECT_TRUE(AssetID("ui/main", "").IsEmpty());
  EXPECT_TRUE(AssetID("", "Panel").IsEmpty());
  EXPECT_FALSE(AssetID("ui/main", "Panel").IsEmpty());
  EXPECT_EQ(AssetID("ui/main", "Panel").ToString(), "ui/main: Panel");
  EXPECT_EQ(AssetID("a", "b"), AssetID("a", "b"));
  EXPECT_FALSE(AssetID("a", "b") == AssetID("a", "B"));
  std::unordered_map<AssetID, int> m{{AssetID("a", "b"), 1}, {AssetID("a", "c"), 2}};
  EXPECT_EQ(m.at(AssetID("a", "c")), 2);
}

TEST(ResManager, NamingRules) {
  // The bundle name is the whole path in lower case with its extension. The asset name is the last
  // segment without its extension and keeps its case, so "Panel" survives only on that side.
  const AssetID first = ResManager::PathToAssetID("UI/Main/Panel.asset");
  EXPECT_EQ(first, AssetID("ui/main/panel.asset", "Panel"));
  // The path cache is static and may hold entries from elsewhere, so the test compares against
  // this starting count instead of a fixed number.
  const std::size_t cached = ResManager::CachedPathCount();
  EXPECT_EQ(ResManager::PathToAssetID("UI/Main/Panel.asset"), first);
  EXPECT_EQ(ResManager::CachedPathCount(), cached);
  // The cache goes by the path as spelled, not by its lower-case form. This spelling gives the
  // same bundle but the asset name "panel", so sharing the earlier entry would return the wrong
  // case.
  EXPECT_EQ(ResManager::PathToAssetID("ui/main/panel.asset"), AssetID("ui/main/panel.asset", "panel"));
  EXPECT_EQ(ResManager::CachedPathCount(), cached + 1);
  // Backslashes separate folders too, and only the last extension is cut: "c.d.e" becomes "c.d".
  EXPECT_EQ(ResManager::PathToAssetName("a\\b\\c.d.e"), "c.d");
  EXPECT_EQ(ResManager::EffectIdToAssetId(1203), AssetID("effect/1203.prefab", "1203"));
  // The folder part "Hero" goes into the bundle name in lower case and is left out of the asset
  // name.
  EXPECT_EQ(ResManager::SkillAssetIdToAssetId("Hero/Slash"),
            AssetID("actor/skill/hero/slash.asset", "Slash"));
  EXPECT_EQ(ResManager::SceneNameToBundleName("Arena"), "levels/arena");
  EXPECT_EQ(ResManager::NameToAssetBundleName<Engine::Material>("Glow"), "material/glow.mat");
  EXPECT_EQ(ResManager::NameToAssetBundleName<Engine::AnimationClip>("Run"), "anim/run.anim");
  // TextAsset yields an empty bundle name here, where Material and AnimationClip each yield a
  // folder and an extension.
  EXPECT_EQ(ResManager::NameToAssetBundleName<Engine::TextAsset>("x"), "");
  EXPECT_FALSE(ResManager::EditorHasBundle("ui/main"));
}

TEST(BundleFileInfo, JsonFormAndItsFailures) {
  Engine::Console::Clear();
  auto one = BundleFileInfo::FromJson(R"({"datas":[{"bundleName":"ui/main","size":1024,"md5":"ab12"}]})");
  EXPECT_EQ(one.GetSize("ui/main"), 1024);
  EXPECT_EQ(one.GetMd5("ui/main"), "ab12");
  // A bundle the catalogue doesn't list answers size 0 and an empty hash. The error count below
  // also covers these two lookups, so a miss must stay silent.
  EXPECT_EQ(one.GetSize("other"), 0);
  EXPECT_EQ(one.GetMd5("other"), "");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);

  struct Case {
    const char* json;
    // Entries accepted before the reader stopped. In the repeated-name case the first "a" is kept,
    // the second stops the read, and "b" is never reached, which leaves 1.
    std::size_t kept;
  } cases[] = {
      {"{}", 0},
      {"not json", 0},
      {R"({"datas":[{"bundleName":"a","size":1,"md5":"x"},{"bundleName":"a","size":2,"md5":"y"},{"bundleName":"b"}]})",
       1},
      // Names and hashes end up in cache paths: anything that could leave the cache stops the read.
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"../evil","md5":"2"}]})", 1},
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"a//b","md5":"2"}]})", 1},
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"c:\\x","md5":"2"}]})", 1},
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"x","md5":"../../y"}]})", 1},
      // A size that no int holds is refused, never converted.
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"huge","size":1e300}]})", 1},
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"huge","size":-1e300}]})", 1},
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"huge","size":4294967296}]})", 1},
      {R"({"datas":[{"bundleName":"ok","md5":"1"},{"bundleName":"huge","size":18446744073709551615}]})", 1},
  };
  for (const auto& c : cases) {
    // Without clearing here the errors of earlier cases would add up and the check for exactly one
    // would fail from the second case on.
    Engine::Console::Clear();
    auto info = BundleFileInfo::FromJson(c.json);
    EXPECT_EQ(info.Count(), c.kept) << c.json;
    // Each failed read logs one line with this prefix whatever the reason, and a document without
    // "datas" counts as a failure too.
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "BundleFileInfo new by jsonData Error:"), 1u)
        << c.json;
  }
  Engine::Console::Clear();
  BundleFileInfo::FromJson(R"({"datas":[{"bundleName":"huge","size":1e300}]})");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "\"size\" of bundle huge is out of range"), 1u);
  // The same bad input through the other entry point: TryParseJson answers false and hands the
  // reason back in the string, where FromJson logs it and returns what it has.
  BundleFileInfo strict;
  std::string error;
  EXPECT_FALSE(
      BundleFileInfo::TryParseJson(R"({"datas":[{"bundleName":"huge","size":1e300}]})", strict, error));
  EXPECT_NE(error.find("\"size\" of bundle huge is out of range"), std::string::npos) << error;
  // The largest value a 32-bit int holds is still accepted; the refused 4294967296 above lies
  // beyond it.
  EXPECT_EQ(BundleFileInfo::FromJson(R"({"datas":[{"bundleName":"a","size":2147483647}]})").GetSize("a"),
            2147483647);
  // Exponent notation alone is no reason to refuse a size: 1e3 is in range and reads as 1000.
  EXPECT_EQ(BundleFileInfo::FromJson(R"({"datas":[{"bundleName":"a","size":1e3}]})").GetSize("a"), 1000);
  // Building from a list is stricter than FromJson: a repeated name throws, with no partial
  // catalogue left behind.
  EXPECT_THROW(BundleFileInfo({{"a", 1, "x"}, {"a", 2, "y"}}), std::invalid_argument);
  const BundleFileInfo two({{"a", 1, "x"}, {"b", 2, "y"}});
  EXPECT_EQ(BundleFileInfo::FromBytes(two.ToBytes()).GetMd5("b"), "y");
  // Nine bytes are too few for two entries. FromBytes throws on cut data, while ParseBytes, tested
  // below, returns a status and the entries it managed to read.
  EXPECT_THROW(BundleFileInfo::FromBytes(two.ToBytes().substr(0, 9)), std::invalid_argument);
}

// The readers answer why and where they stopped, log nothing, and keep what they read.
TEST(BundleFileInfo, ReadersAnswerTheReasonAndTheBundle) {
  using Velmora::FileInfoError;
  // Cleared once only, so the zero count at the end of the test covers all the reads in between.
  Engine::Console::Clear();
  struct Case {
    const char* json;
    FileInfoError error;
    // The bundle the reader was at when it stopped. It stays empty when the trouble is in the
    // document itself, before any entry was reached.
    const char* name;
    std::size_t kept;
  } cases[] = {
      {R"({"datas":[{"bundleName":"a","size":1,"md5":"x"}]})", FileInfoError::None, "", 1},
      {"not json", FileInfoError::BadJson, "", 0},
      {"{}", FileInfoError::BadJson, "", 0},
      {R"({"datas":{}})", FileInfoError::NotAnArray, "", 0},
      {R"({"datas":[{"bundleName":"a"},{"bundleName":"b","md5":7}]})", FileInfoError::BadJson, "b", 1},
      {R"({"datas":[{"bundleName":"a"},{"bundleName":"big","size":1e300}]})", FileInfoError::BadNumber, "big",
       1},
      {R"({"datas":[{"bundleName":"a"},{"bundleName":"../x"}]})", FileInfoError::UnsafeName, "../x", 1},
      {R"({"datas":[{"bundleName":"a"},{"bundleName":"b","md5":"../y"}]})", FileInfoError::UnsafeHash, "b",
       1},
      {R"({"datas":[{"bundleName":"a"},{"bundleName":"a"}]})", FileInfoError::RepeatedName, "a", 1},
  };
  for (const auto& c : cases) {
    const auto parsed = BundleFileInfo::ParseJson(c.json);
    EXPECT_EQ(parsed.status.error, c.error) << c.json;
    EXPECT_EQ(parsed.status.name, c.name) << c.json;
    // The message must be present for each failure and absent on success, so callers may use
    // either one to tell them apart.
    EXPECT_EQ(parsed.status.message.empty(), c.error == FileInfoError::None) << c.json;
    EXPECT_EQ(parsed.info.Count(), c.kept) << c.json;
  }
  const BundleFileInfo two({{"a", 1, "x"}, {"b", 2, "y"}});
  const std::string bytes = two.ToBytes();
  EXPECT_TRUE(BundleFileInfo::ParseBytes(bytes).status.ok());
  // Losing a single byte at the end damages only the last entry: "b" is named as the place of the
  // failure and "a" remains readable.
  const auto cut = BundleFileInfo::ParseBytes(bytes.substr(0, bytes.size() - 1));
  EXPECT_EQ(cut.status.error, FileInfoError::Truncated);
  EXPECT_EQ(cut.status.name, "b");
  EXPECT_EQ(cut.info.GetMd5("a"), "x");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
}

// The version is calculated from the manifest and the catalogue together, with one plain bundle
// and one variant bundle, so that both kinds are covered.
TEST(BundleFileInfo, VersionFollowsEveryHashAndTagsAreExact) {
  Engine::AssetBundleManifest m("AssetBundleManifest");
  std::string error;
  ASSERT_TRUE(m.FromJson(
      nlohmann::json::parse(R"({"bundles":[{"name":"a"},{"name":"t.hd","variant":"hd"}]})"), error));
  const BundleFileInfo v1({{"a", 1, "11"}, {"t.hd", 1, "22"}});
  // Only the sizes differ from v1, 9 instead of 1, and that must not change the version.
  const BundleFileInfo same({{"a", 9, "11"}, {"t.hd", 9, "22"}});
  // One digit of the variant bundle's hash differs, 23 instead of 22. If variants were left out of
  // the calculation, the version would not move.
  const BundleFileInfo changed({{"a", 1, "11"}, {"t.hd", 1, "23"}});
  const std::string version = Velmora::CalculateVersion(&m, &v1);
  EXPECT_GE(version.size(), 4u);
  // No character outside digits and capital A to F may occur in the version text.
  EXPECT_EQ(version.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(Velmora::CalculateVersion(&m, &same), version);
  EXPECT_NE(Velmora::CalculateVersion(&m, &changed), version);
  EXPECT_TRUE(Game::VersionTag::HasTag("FileInfoJson"));
  EXPECT_FALSE(Game::VersionTag::HasTag("fileinfojson"));
  // Pins the number of tags, so adding or removing one means updating this line.
  EXPECT_EQ(Game::VersionTag::Tags().size(), 12u);
}

TEST(CacheNames, SafetyAndEscaping) {
  for (const char* good : {"ui/main", "tex.hd", "a-b_c/d"})
    EXPECT_TRUE(Velmora::IsSafeBundleName(good)) << good;
  // The rule is broader than refusing parent folders: "a..b" fails although it climbs nowhere.
  // Empty segments, a leading or trailing slash, a single-dot segment, backslashes and colons fail
  // as well.
  for (const char* bad : {"", "../x", "a/../b", "a//b", "/abs", "a/", "a\\b", "c:x", "..", "a/.", "a..b"})
    EXPECT_FALSE(Velmora::IsSafeBundleName(bad)) << bad;
  // The explicit length 3 keeps the zero byte inside the string. Built from the bare literal, the
  // name would end after "a" and the case would test nothing.
  EXPECT_FALSE(Velmora::IsSafeBundleName(std::string("a\0b", 3)));
  EXPECT_TRUE(Velmora::IsSafeHash("9f0cAB12"));
  for (const char* bad : {"", "9f-0", "a/b", "a.b", "ab?x"}) EXPECT_FALSE(Velmora::IsSafeHash(bad)) << bad;
  // The slash stays as the path separator, while a blank, "?" and "#" are escaped. Left as they
  // are, the last two would start a query or a fragment and cut the path short.
  EXPECT_EQ(Velmora::EscapeUrlPath("ui/main menu?x#y"), "ui/main%20menu%3Fx%23y");
  // A version file is the bundle's name, a hyphen, a hash and ".ab". "main-menu-9f0c.ab" also
  // begins with "main-", but what follows contains a hyphen and so is no hash. A plain prefix test
  // would mix up the two bundles.
  EXPECT_TRUE(Velmora::BundleFileWriter::IsVersionOf("main-9f0c.ab", "main"));
  EXPECT_FALSE(Velmora::BundleFileWriter::IsVersionOf("main-menu-9f0c.ab", "main"));
  EXPECT_FALSE(Velmora::BundleFileWriter::IsVersionOf("main-9f0c.ab.temp", "main"));
  EXPECT_FALSE(Velmora::BundleFileWriter::IsVersionOf("main-.ab", "main"));
}

// Adds nothing to Env; it only gives the tests below a suite name of their own.
class CacheStoreTest : public Env {};

TEST_F(CacheStoreTest, PathsPreferTheCacheAndFollowNewVersions) {
  auto& store = Velmora::AssetManager::CacheStore();
  EXPECT_EQ(fs::path(store.PathInCache("ui/main-9f0c.ab")), cache / "ui" / "main-9f0c.ab");
  // A name that climbs out of the cache finds nothing and gets no writer, and a slash inside the
  // hash is refused the same way.
  EXPECT_TRUE(store.FindVersioned("../x", "1").empty());
  EXPECT_TRUE(store.CreateWriter("ui/../../x", 0, "1") == nullptr);
  EXPECT_TRUE(store.CreateWriter("ui/main", 0, "a/b") == nullptr);

  // The hash is part of the packaged file's name, so an exact lookup has to use the one belonging
  // to the test bundle.
  const std::string hash = Md5Of("lua/bundle_map");
  auto packaged = store.FindVersioned("lua/bundle_map", hash);
  ASSERT_FALSE(packaged.empty());
  EXPECT_FALSE(packaged.inCache);
  // A cached copy of the same version wins over the packaged one, even after the lookup
  // was memoised.
  Spit(cache / ("lua/bundle_map-" + hash + ".ab"), Slurp(packaged.path));
  // Spit put the copy into the cache without the store's knowledge, so the packaged path
  // remembered from the first lookup is dropped before asking again.
  store.ClearPathMemo();
  auto cached = store.FindVersioned("lua/bundle_map", hash);
  EXPECT_TRUE(cached.inCache);
  // Any version: the exact one, else a cached one of exactly this bundle.
  Spit(cache / "ui/main-menu-1a.ab", "x");
  Spit(cache / "ui/main-2b.ab.temp", "x");
  // Neither file counts as a version of ui/main: one belongs to ui/main-menu, the other carries
  // the ".temp" suffix.
  EXPECT_TRUE(store.FindAnyVersion("ui/main", "9f0c").empty());
  Spit(cache / "ui/main-3c.ab", "x");
  EXPECT_EQ(fs::path(store.FindAnyVersion("ui/main", "9f0c").path), cache / "ui/main-3c.ab");

  EXPECT_EQ(store.LoadVersion(), "7.0.1");  // packaged, byte offset skipped
  store.SaveVersion("7.0.2");
  // Once a version has been saved, it takes precedence over the packaged one.
  EXPECT_EQ(store.LoadVersion(), "7.0.2");
  EXPECT_NE(store.ReadFileInfoText().find("\"datas\""), std::string::npos);
}

// The local files and the download address answer through one interface: where the
// file is, its size and its bytes, or the reason and the name they failed on.
TEST_F(CacheStoreTest, SourcesAnswerWithTheReasonAndTheName) {
  using Velmora::BundleKey;
  using Velmora::BundleLookup;
  using Velmora::SourceError;
  auto& store = Velmora::AssetManager::CacheStore();
  const std::string hash = Md5Of("lua/bundle_map");
  // The cached hash is 3c while the table asks for 9f0c, so the lookup can succeed only through
  // AnyVersion.
  Spit(cache / "ui/main-3c.ab", "cached");
  struct Case {
    BundleKey key;
    SourceError error;
    // Stays false for failures too, because the location handed back is then empty. The hash "0ld"
    // is well formed but matches no file: Exact answers NotFound, and AnyVersion falls back to the
    // packaged bundle.
    bool inCache;
  } cases[] = {
      {{"lua/bundle_map", hash, BundleLookup::Exact}, SourceError::None, false},
      {{"lua/bundle_map", "0ld", BundleLookup::Exact}, SourceError::NotFound, false},
      {{"lua/bundle_map", "0ld", BundleLookup::AnyVersion}, SourceError::None, false},
      {{"ui/main", "9f0c", BundleLookup::AnyVersion}, SourceError::None, true},
      {{"version.txt", "", BundleLookup::Unversioned}, SourceError::None, false},
      {{"ui/main", "", BundleLookup::Unversioned}, SourceError::NotFound, false},
      {{"../x", "1", BundleLookup::Exact}, SourceError::InvalidName, false},
      {{"ui/main", "a/b", BundleLookup::Exact}, SourceError::InvalidName, false},
      {{"a//b", "", BundleLookup::Unversioned}, SourceError::InvalidName, false},
  };
  for (const auto& c : cases) {
    const auto found = store.Exists(c.key);
    EXPECT_EQ(found.error, c.error) << c.key.name << " " << c.key.hash;
    // The name comes back on success as well as on failure, so a caller can report it without
    // keeping the key.
    EXPECT_EQ(found.name, c.key.name);
    EXPECT_EQ(found.value.empty(), !found.ok()) << c.key.name;
    EXPECT_EQ(found.value.inCache, c.inCache) << c.key.name << " " << c.key.hash;
    // Reading has to fail for the same reason as looking up, so callers may skip the separate
    // Exists call.
    EXPECT_EQ(store.Read(c.key).error, c.error) << c.key.name << " " << c.key.hash;
  }

  // The package's leading bytes belong to no file; a cached copy wins over a packaged one.
  const BundleKey version{"version.txt", "", BundleLookup::Unversioned};
  EXPECT_EQ(store.Read(version).value, "7.0.1");
  // Five is the length of "7.0.1" alone; the package's leading bytes are not counted.
  EXPECT_EQ(store.Size(version).value, 5u);
  Spit(cache / "version.txt", "7.0.2-local");
  EXPECT_EQ(store.Read(version).value, "7.0.2-local");
  EXPECT_EQ(store.Size(version).value, 11u);

  // The download address: the file's address, the size the catalogue announces.
  const std::function<int(const std::string&)> sizeOf = [](const std::string& n) {
    // Zero stands for a bundle the catalogue doesn't announce, which the source turns into
    // NotFound for ui/other below.
    return n == "ui/main" ? 77 : 0;
  };
  Velmora::DownloadSource download(store, sizeOf);
  const BundleKey main{"ui/main", "ab12", BundleLookup::AnyVersion};
  EXPECT_EQ(download.Exists(main).value.path, Velmora::DownloadSource::MakeUrl("ui/main", "ab12"));
  EXPECT_EQ(download.Size(main).value, 77u);
  EXPECT_EQ(download.Size({"ui/other", "ab12", BundleLookup::AnyVersion}).error, SourceError::NotFound);
  // Without a hash no versioned address can be formed, so an unversioned key isn't found here even
  // though the name is known.
  EXPECT_EQ(download.Size({"ui/main", "", BundleLookup::Unversioned}).error, SourceError::NotFound);
  // This source gives an address and a size but no bytes, and says so with Unreadable instead of
  // NotFound.
  EXPECT_EQ(download.Read(main).error, SourceError::Unreadable);
  EXPECT_EQ(download.Exists({"../x", "ab12", BundleLookup::AnyVersion}).error, SourceError::InvalidName);
  // With no base address even a valid, announced key has nowhere to point, and the answer is
  // NotFound.
  Velmora::AssetManager::SetDownloadingURL("");
  EXPECT_EQ(download.Exists(main).error, SourceError::NotFound);
}

TEST_F(CacheStoreTest, PackageMapAndReaderFailures) {
  EXPECT_TRUE(Velmora::StreamingAssets::Existed("AssetBundle\\file_json.txt"));
  EXPECT_EQ(Velmora::StreamingAssets::FileByteOffset(), 8);
  // A prefix search finds a packaged bundle whose hash the caller doesn't know.
  EXPECT_EQ(Velmora::StreamingAssets::FindFileStartWith("AssetBundle/lua/bundle_map-"),
            "AssetBundle/lua/bundle_map-" + Md5Of("lua/bundle_map") + ".ab");
  EXPECT_FALSE(Velmora::StreamingAssets::ReadAllBytes("AssetBundle/none").has_value());

  // A map with three keys and two values has two entries.
  const fs::path pkg = root / "pkg";
  Spit(pkg / "StreamAssetsFile.txt",
       R"({"usePathMap":true,"byteOffset":2,"_pathMapKeys":["a","b","c"],"_pathMapValues":["pa","pb"]})");
  // The two dots stand for the leading bytes that "byteOffset":2 skips, so "a" must read as
  // "hello". Later maps leave the offset out or set it to 0, and the dots show up again.
  Spit(pkg / "pa", "..hello");
  Engine::Android::SetPackageRoot(pkg.string());
  // The package map is kept after loading, so each change to the map file or the package root is
  // followed by Reset before the next query.
  Velmora::StreamingAssets::Reset();
  EXPECT_EQ(Velmora::StreamingAssets::Keys().size(), 2u);
  EXPECT_FALSE(Velmora::StreamingAssets::Existed("c"));
  EXPECT_EQ(Velmora::StreamingAssets::ReadAllText("a"), "hello");
  EXPECT_EQ(fs::path(Velmora::StreamingAssets::GetPhysicPath("a")), pkg / "pa");

  // Keys written with '\\' are found by either separator; one that repeats another so is logged.
  Spit(pkg / "StreamAssetsFile.txt",
       R"({"usePathMap":true,"_pathMapKeys":["x\\a","x/a"],"_pathMapValues":["pa","pb"]})");
  Velmora::StreamingAssets::Reset();
  Engine::Console::Clear();
  // The first key, x\a, is stored as x/a. The second key then repeats it and is dropped, so the
  // name keeps pointing to "pa".
  EXPECT_EQ(Velmora::StreamingAssets::Keys(), std::vector<std::string>{"x/a"});
  EXPECT_EQ(Velmora::StreamingAssets::ReadAllText("x/a"), "..hello");
  EXPECT_TRUE(Velmora::StreamingAssets::Existed("x\\a"));
  EXPECT_EQ(Velmora::StreamingAssets::FindFileStartWith("x\\"), "x/a");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "StreamAssetsFile.txt: repeated key x/a"), 1u);

  // A map entry naming a folder, and an offset no int holds: errors naming them.
  fs::create_directories(pkg / "folder");
  Spit(pkg / "StreamAssetsFile.txt",
       R"({"usePathMap":true,"byteOffset":0,"_pathMapKeys":["d","a"],"_pathMapValues":["folder","pa"]})");
  Velmora::StreamingAssets::Reset();
  Engine::Console::Clear();
  EXPECT_FALSE(Velmora::StreamingAssets::ReadAllBytes("d").has_value());
  EXPECT_EQ(Velmora::StreamingAssets::ReadAllText("d"), "");
  // Two lines, because ReadAllBytes and ReadAllText each tried the folder once. The bad entry
  // doesn't spoil the map: "a" is still readable below.
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "StreamAssetsFile.txt: d (folder) can not be read"), 2u);
  EXPECT_EQ(Velmora::StreamingAssets::ReadAllText("a"), "..hello");
  Spit(pkg / "StreamAssetsFile.txt",
       R"({"usePathMap":true,"byteOffset":5e19,"_pathMapKeys":["a"],"_pathMapValues":["pa"]})");
  Velmora::StreamingAssets::Reset();
  Engine::Console::Clear();
  // A bad offset rejects the whole map, so even the well-formed key "a" is gone and the offset
  // reads as 0. The error is logged once although two queries follow, so the failed load isn't
  // repeated for each query.
  EXPECT_FALSE(Velmora::StreamingAssets::Existed("a"));
  EXPECT_EQ(Velmora::StreamingAssets::FileByteOffset(), 0);
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error,
                             "StreamAssetsFile.txt is not valid: \"byteOffset\" is out of range: 5e+19"),
      1u);

  struct Case {
    Engine::Android::FailStep step;
    const char* line;
  } cases[] = {{Engine::Android::FailStep::PlayerClass, "Can not get player class."},
               {Engine::Android::FailStep::Activity, "Can not get currentActivity."},
               {Engine::Android::FailStep::AssetManager, "Can not get assetManager."}};
  for (const auto& c : cases) {
    Engine::Console::Clear();
    // The failing step is set before Reset, so that the reload triggered by the next query runs
    // into it. The query then answers false after logging the line for that step.
    Engine::Android::SetFailStep(c.step);
    Velmora::StreamingAssets::Reset();
    EXPECT_FALSE(Velmora::StreamingAssets::Existed("a"));
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, c.line), 1u) << c.line;
    EXPECT_EQ(Velmora::StreamingAssets::GetPhysicPath("a"), "");
  }
}

}  // namespace
