/*
 * Drives the asset manager through its Lua bindings and checks that scripts see the same results
 * as C++ callers. A case runs a Lua chunk that starts some work, steps frames until a Lua
 * condition holds, then runs another chunk that looks at the results. Values that must survive
 * from one chunk to the next are kept in Lua globals. There is no content server here, so the
 * loads that succeed use bundles from the fixture package.
 */
#include <gmock/gmock.h>

#include "tests/framework/assets/AssetTestEnv.h"
#include "tests/support/StepUntil.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using namespace AssetTest;
using ::testing::HasSubstr;

// Builds on the Lua binding fixture instead of Env, so it has to point the data folder, the
// package and the cache at test locations itself.
class LuaAssetsTest : public Lua::Testing::LuaBindingTest {
 protected:
  // These settings are static and outlive a case, so they are set again each time. The base class
  // goes first because it prepares the Lua side that Run and Eval use.
  void SetUp() override {
    LuaBindingTest::SetUp();
    root = OwnTempDir("lua_assets_");
    // Wiped before use, so that files from an earlier run cannot count as cached.
    fs::remove_all(root);
    Engine::Application::SetPersistentDataPath((root / "persist").string());
    Engine::Android::SetFailStep(Engine::Android::FailStep::None);
    Engine::Android::SetPackageRoot(Fixture("package"));
    Velmora::StreamingAssets::Reset();
    Velmora::AssetManager::CacheStore().SetCachePath((root / "cache").string());
    Velmora::AssetManager::SetIgnoreHashCheck(false);
    Engine::World::Step(0.016f);
  }
  // Frames until the Lua expression `condition` holds.
  bool FramesUntil(const std::string& condition) {
    // The condition is evaluated afresh at each check and as a chunk of its own, so it can name
    // Lua globals but not locals of an earlier Run.
    return TestSupport::StepUntil([&] { return Eval<bool>(condition); });
  }
  fs::path root;
};

TEST_F(LuaAssetsTest, IdsNamingTagsAndSettings) {
  // An id with a bundle but no asset name counts as empty. PathToAssetID lower-cases the path for
  // the bundle and takes the asset name from the last part, with its case kept and its extension
  // dropped: UI/Main/Panel.asset gives ui/main/panel.asset and Panel. The tag list is edited as a
  // table and then assigned back, and HasTag must follow each assignment.
  Run(R"(
    local id = Velmora.AssetID.New("ui/main", "Panel")
    assert(tostring(id) == "ui/main: Panel", tostring(id))
    assert(id.BundleName == "ui/main" and not id:IsEmpty())
    assert(Velmora.AssetID.New("ui/main", ""):IsEmpty())
    local p = Game.ResManager.PathToAssetID("UI/Main/Panel.asset")
    assert(p.BundleName == "ui/main/panel.asset" and p.AssetName == "Panel")
    assert(p:Equals(Game.ResManager.PathToAssetID("UI/Main/Panel.asset")))
    assert(Game.ResManager.EffectIdToAssetId(1203):ToString() == "effect/1203.prefab: 1203")
    assert(Game.VersionTag.HasTag("FileInfoJson") and not Game.VersionTag.HasTag("fileinfojson"))
    assert(#Game.VersionTag.vesionTag == 12)
    local tags = Game.VersionTag.vesionTag
    table.insert(tags, "Extra")
    Game.VersionTag.vesionTag = tags
    assert(Game.VersionTag.HasTag("Extra"))
    table.remove(tags)
    Game.VersionTag.vesionTag = tags
    assert(not Game.VersionTag.HasTag("Extra"))
    local am = Velmora.AssetManager
    am.DownloadingURL = "http://cdn.example/res/"
    assert(am.DownloadingURL == "http://cdn.example/res")
    am.DownloadWorkerCount = 2
    assert(am.DownloadWorkerCount == 2)
    am.ActiveVariants = {"hd", "sd"}
    assert(am.ActiveVariants[1] == "hd")
    assert(am.HasManifest == false and am.ABCount == 0)
    assert(Velmora.StreamingAssets.FileByteOffset == 8)
    assert(Velmora.StreamingAssets.Existed("AssetBundle/file_json.txt"))
    assert(type(Velmora.AssetManager.UpdateDelegate) == "function")
  )");
  // A wrong type name and a wrong argument count must both raise a Lua error with a readable text,
  // not return nil quietly.
  EXPECT_THAT(Error("Velmora.AssetManager.LoadObject(Velmora.AssetID.New('a', 'b'), 'Sprite')"),
              HasSubstr("unknown asset type: Sprite"));
  EXPECT_THAT(Error("Velmora.AssetManager.GetBundleMd5()"),
              HasSubstr("no overload for method takes '0' arguments"));
  // The script set the count to 2 and SetUp does not reset it, so it is put back by hand for the
  // cases that follow.
  Velmora::AssetManager::SetDownloadWorkerCount(4);
}

TEST_F(LuaAssetsTest, LoadsThroughHandlesAndCallbacks) {
  // The variables failed and manifest are globals on purpose: the wait below and the later chunks
  // could not see locals of this one.
  Run(R"(
    failed = nil
    -- No manifest yet: the callback reports at once. Forms told apart by type take a
    -- typed callback.
    Velmora.AssetManager.LoadObject("lua/bundle_map", "bundle_map", "TextAsset",
                                    System.Action_Engine_Object_string(function(o, e) failed = e end))
    assert(failed == "Load asset bundle lua/bundle_map:bundle_map failed.", failed)
    manifest = Velmora.AssetManager.LoadLocalManifest("AssetBundle")
  )");
  ASSERT_TRUE(FramesUntil("not manifest.keepWaiting"));
  // Asks for the same asset in two ways: by AssetID and plain name with a handle, and by bundle
  // name and "bundle_map.txt" with a callback. The name must be found with and without its
  // extension.
  Run(R"(
    assert(manifest.Error == "", manifest.Error)
    assert(Velmora.AssetManager.HasManifest)
    local m = Velmora.AssetManager.Manifest
    assert(#m:GetAllAssetBundles() == 7)
    Velmora.AssetManager.LoadLocalBundleFileInfo()
    assert(Velmora.AssetManager.GetBundleMd5("lua/bundle_map") ~= "")
    assert(Velmora.AssetManager.IsVersionCached("lua/bundle_map"))
    local info = Velmora.AssetManager.GetBundleInfo("lua/bundle_map")
    assert(info.IsCached and info.CachedBundles[1] == "lua/bundle_map")
    handle = Velmora.AssetManager.LoadObject(Velmora.AssetID.New("lua/bundle_map", "bundle_map"), "TextAsset")
    text = nil
    Velmora.AssetManager.LoadObject("lua/bundle_map", "bundle_map.txt", "TextAsset",
                                    System.Action_Engine_Object_string(function(o, e)
      assert(e == "", e)
      text = Engine.TextAsset.Cast(o).text
    end))
  )");
  // Waits for both forms, since the callback and the handle need not finish in the same frame.
  ASSERT_TRUE(FramesUntil("text ~= nil and not handle.keepWaiting"));
  // The bundle has been opened by now, so the synchronous load is expected to give the object at
  // once. Dispose returns a handle too, kept in a global so that its end can be awaited.
  Run(R"(
    assert(handle.Error == "")
    assert(Engine.TextAsset.Cast(handle:GetObject()).text:find("_mapKeys"))
    assert(text:find("_mapValues"), text)
    local sync = Velmora.AssetManager.LoadObjectSync("lua/bundle_map", "bundle_map", "TextAsset")
    assert(sync ~= nil)
    assert(Velmora.AssetManager.GetABItemDetails():find("lua/bundle_map"))
    done = Velmora.AssetManager.Dispose()
  )");
  ASSERT_TRUE(FramesUntil("not done.keepWaiting"));
  EXPECT_FALSE(Eval<bool>("Velmora.AssetManager.HasManifest"));
}

// The update of a given version, and the bundle lists that read as nil when empty.
TEST_F(LuaAssetsTest, UpdateOfAGivenVersionAndEmptyListsReadAsNil) {
  // A new info lists nothing, yet IsCached is true: it means that no bundle is missing, not that
  // some bundle is present.
  Run(R"(
    local empty = Velmora.AssetBundleInfo.New()
    assert(empty.CachedBundles == nil and empty.UnCachedBundles == nil and empty.DownloadingBundles == nil)
    assert(empty.IsCached)
    manifest = Velmora.AssetManager.LoadLocalManifest("AssetBundle")
  )");
  ASSERT_TRUE(FramesUntil("not manifest.keepWaiting"));
  // Nothing of ui/main is in the package, so its three uncached entries are the bundle and its two
  // dependencies. The hash becomes part of the cached file's name, where the slash in "a/b" would
  // start a new folder, so it is refused at once with an error on the handle.
  Run(R"(
    assert(manifest.Error == "", manifest.Error)
    local am = Velmora.AssetManager
    am.LoadLocalBundleFileInfo()
    local info = am.GetBundleInfo("lua/bundle_map")
    assert(#info.CachedBundles == 1 and info.CachedBundles[1] == "lua/bundle_map")
    assert(info.UnCachedBundles == nil and info.DownloadingBundles == nil)
    local remote = am.GetBundleInfo("ui/main")
    assert(remote.CachedBundles == nil and #remote.UnCachedBundles == 3 and remote.DownloadingBundles == nil)

    -- The packaged version is at hand: nothing to download.
    local update = am.UpdateBundle("lua/bundle_map", am.GetBundleMd5("lua/bundle_map"))
    assert(not update.keepWaiting and update.Error == "", update.Error)
    assert(am.UpdateBundle("lua/bundle_map", "a/b").Error == "Bundle hash is invalid")
    -- The file information: a handle without arguments; the completion form takes a
    -- plain function (its argument count is its own).
    am.DownloadingURL = ""
    fileInfo = am.LoadBundleFileInfo()
  )");
  ASSERT_TRUE(FramesUntil("not fileInfo.keepWaiting"));
  EXPECT_NE(Eval<std::string>("fileInfo.Error"), "");  // no content server is set
  // Repeats the failing request in its callback form; both forms must report the same text.
  Run("Velmora.AssetManager.LoadBundleFileInfo(function(e) fileInfoError = e end)");
  ASSERT_TRUE(FramesUntil("fileInfoError ~= nil"));
  EXPECT_EQ(Eval<std::string>("fileInfoError"), Eval<std::string>("fileInfo.Error"));
}

}  // namespace
