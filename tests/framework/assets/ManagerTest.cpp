/*
 * Checks how the asset manager loads, shares and releases bundles, objects and levels once the raw
 * download is taken for granted. Cases boot the manager, issue loads and step frames until handles
 * or callbacks report, then look at errors, reference counts and the number of server requests.
 * Dependencies are resolved through the manifest and loaded along with the bundle that needs them.
 * Reference counts and elapsed time decide when a bundle closes, so the order of loads, unloads
 * and time steps in a case is part of what it tests.
 */
#include "engine/core/GameObject.h"
#include "tests/framework/assets/AssetTestEnv.h"

namespace {

using namespace AssetTest;
using TestSupport::Behaviour;
using Velmora::AssetManager;

class ManagerTest : public Env {};

TEST_F(ManagerTest, NoManifestAtBootIsAnErrorOnTheHandle) {
  auto h = AssetManager::LoadObject("ui/main", "Panel", typeid(Engine::GameObject));
  // No frame has run: without a manifest the failure is known during the call, and the handle
  // comes back already finished.
  EXPECT_FALSE(h->keepWaiting());
  EXPECT_EQ(h->Error(), "Load asset bundle ui/main:Panel failed.");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Assert), 0u);
  EXPECT_EQ(AssetManager::LoadObjectSync("ui/main", "Panel", typeid(Engine::GameObject)), nullptr);
  EXPECT_EQ(AssetManager::LoadLevel("levels/arena", "Arena", 0, false)->Error(),
            "Load Level levels/arena:Arena failed.");
  EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(ManagerTest, UnknownBundlesFailAtOnceWithoutFileAccess) {
  Boot();
  // A non-null marker that is never dereferenced. If the callback did not run, it would still be
  // here and the null check below would fail.
  Engine::Object* got = reinterpret_cast<Engine::Object*>(1);
  std::string error;
  AssetManager::LoadObject("unknown/x", "a", typeid(Engine::Object),
                           [&](Engine::Object* o, const std::string& e) {
                             got = o;
                             error = e;
                           });
  // Checked without stepping a frame, so the callback must have run before LoadObject returned.
  EXPECT_EQ(got, nullptr);
  EXPECT_EQ(error, "Load asset bundle unknown/x:a failed.");
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "The bundle unknown/x is not record in the manifest."),
      1u);
  EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(ManagerTest, DependenciesAndVariantsLoadFirst) {
  Boot();
  // The order is a preference: with hd first, the dependency on tex is resolved to tex.hd, and
  // tex.sd is never requested.
  AssetManager::SetActiveVariants({"hd", "sd"});
  Engine::Object* panel = nullptr;
  std::string error = "unset";
  AssetManager::LoadObject(Velmora::AssetID("ui/main", "Panel"), typeid(Engine::GameObject),
                           [&](Engine::Object* o, const std::string& e) {
                             panel = o;
                             error = e;
                           });
  ASSERT_TRUE(Frames([&] { return error != "unset"; }));
  EXPECT_EQ(error, "");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "Panel");
  // The three are ui/main, shared/common and tex.hd.
  EXPECT_EQ(AssetManager::ABCount(), 3);
  const std::string details = AssetManager::GetABItemDetails();
  // The load has given its own reference back, so ui/main stands at 0. Its two dependencies stand
  // at 1 because ui/main, still open, holds them.
  EXPECT_NE(details.find("ui/main\trefCount=0\n\tshared/common\trefCount=1\n\ttex.hd\trefCount=1\n\n"),
            std::string::npos)
      << details;
  EXPECT_EQ(server.Requests("tex.sd"), 0);
  const auto info = AssetManager::GetBundleInfo("ui/main");
  EXPECT_TRUE(info.IsCached());
  EXPECT_EQ(info.CachedBundles.size(), 3u);

  // With no preference, the first variant in manifest order, with a warning.
  Engine::Console::Clear();
  AssetManager::SetActiveVariants({});
  AssetManager::BundleManager().SetManifest(AssetManager::Manifest());  // forget the choices made
  EXPECT_EQ(AssetManager::BundleManager().MapVariant("tex"), "tex.sd");
  EXPECT_EQ(Engine::Console::Count(
                Engine::LogType::Warning,
                "Ambitious asset bundle variant chosen because there was no matching active variant: tex.sd"),
            1u);
  EXPECT_EQ(AssetManager::BundleManager().MapVariant("shared/common"), "shared/common");
  const auto sd = AssetManager::GetBundleInfo("ui/main");
  // The choice for tex has moved to sd, which was never downloaded. The same bundle therefore
  // stops counting as cached although no file was removed.
  EXPECT_EQ(sd.UnCachedBundles, std::vector<std::string>{"tex.sd"});
  EXPECT_FALSE(sd.IsCached());
}

TEST_F(ManagerTest, ASyncLoadDuringAnOpenTakesNoReference) {
  Boot();
  auto h = AssetManager::LoadObject("shared/common", "common", typeid(Engine::TextAsset));
  // The bundle is still being opened and a synchronous call cannot wait for it, so both calls
  // return null. Had either kept a reference on its way out, the count at the end would be above
  // 0.
  EXPECT_EQ(AssetManager::LoadObjectSync("shared/common", "common", typeid(Engine::TextAsset)), nullptr);
  EXPECT_EQ(AssetManager::LoadBundleSync("shared/common"), nullptr);
  ASSERT_TRUE(Frames([&] { return h->IsDone(); }));
  EXPECT_EQ(h->Error(), "");
  // The handle's reference was given back; nothing else holds the bundle.
  EXPECT_EQ(AssetManager::BundleManager().FindItem("shared/common")->refCount, 0);
}

TEST_F(ManagerTest, AFailedDependencyFailsItsDependentsWithItsReason) {
  Boot();
  Behaviour gone;
  gone.status = 404;
  gone.hasBody = true;
  server.Set("shared/common", gone);
  // Two loads of the same asset, to see that the failure reaches both waiting handles. The text is
  // the dependency's own error followed by its name: 404, then |DEP:shared/common.
  auto a = AssetManager::LoadObject("ui/broken", "b", typeid(Engine::TextAsset));
  auto b = AssetManager::LoadObject("ui/broken", "b", typeid(Engine::TextAsset));
  ASSERT_TRUE(Frames([&] { return a->IsDone() && b->IsDone(); }));
  EXPECT_EQ(a->Error(), "404|DEP:shared/common");
  EXPECT_EQ(b->Error(), "404|DEP:shared/common");
  EXPECT_EQ(a->GetObject(), nullptr);
}

TEST_F(ManagerTest, ReleasedBundlesCloseAfterTheDelayUnlessAcquiredAgain) {
  Boot();
  auto& mgr = AssetManager::BundleManager();
  ASSERT_NE(AssetManager::LoadBundleSync("lua/bundle_map"), nullptr);  // packaged, no download
  // Loading again returns the open bundle and adds a second reference, so two unloads are needed
  // before the delay starts.
  ASSERT_NE(AssetManager::LoadBundleSync("lua/bundle_map"), nullptr);
  EXPECT_EQ(server.TotalRequests(), 0);
  EXPECT_TRUE(AssetManager::UnloadAsseBundle("lua/bundle_map"));
  EXPECT_TRUE(AssetManager::UnloadAsseBundle("lua/bundle_map"));
  // Just inside the delay: the count is 0, but the bundle must still be open.
  Engine::World::StepSeconds(29.0f, 0.1f);
  ASSERT_NE(mgr.FindItem("lua/bundle_map"), nullptr);
  EXPECT_TRUE(mgr.FindItem("lua/bundle_map")->IsLoaded());
  // A third user within the delay keeps it.
  ASSERT_NE(AssetManager::LoadBundleSync("lua/bundle_map"), nullptr);
  // Together with the 29 seconds above this makes 34 since the release, longer than the delay. The
  // bundle survives because it was acquired in between.
  Engine::World::StepSeconds(5.0f, 0.1f);
  ASSERT_NE(mgr.FindItem("lua/bundle_map"), nullptr);
  EXPECT_TRUE(AssetManager::UnloadAsseBundle("lua/bundle_map"));
  // The delay counts from this latest release, and 30.5 seconds is past it. Unloading a bundle
  // that has already gone then returns false.
  Engine::World::StepSeconds(30.5f, 0.1f);
  EXPECT_EQ(mgr.FindItem("lua/bundle_map"), nullptr);
  EXPECT_FALSE(AssetManager::UnloadAsseBundle("lua/bundle_map"));

  // Resident bundles stay, whatever the count says.
  AssetManager::AddResidentBundlePrefix("lua/");
  auto* text = AssetManager::LoadObjectSync("lua/bundle_map", "bundle_map.txt", typeid(Engine::TextAsset));
  ASSERT_NE(text, nullptr);
  Engine::World::StepSeconds(40.0f, 0.5f);
  ASSERT_NE(mgr.FindItem("lua/bundle_map"), nullptr);
  // The immediate form closes the bundle in spite of the resident prefix and without waiting for
  // the delay.
  EXPECT_TRUE(AssetManager::UnloadAsseBundleImmediate("lua/bundle_map"));
  EXPECT_EQ(AssetManager::ABCount(), 0);
}

TEST_F(ManagerTest, AThrowingCallbackIsLoggedOnceAndTheOthersStillRun) {
  Boot();
  int calls = 0;
  AssetManager::LoadObject("lua/bundle_map", "main", typeid(Engine::Object),
                           [&](Engine::Object*, const std::string&) {
                             ++calls;
                             throw std::runtime_error("script error");
                           });
  bool second = false;
  AssetManager::LoadObject("lua/bundle_map", "bundle_map", typeid(Engine::TextAsset),
                           [&](Engine::Object* o, const std::string&) { second = o != nullptr; });
  ASSERT_TRUE(Frames([&] { return second; }));
  // Further frames, so that a callback left in the queue after throwing would run again and raise
  // the count above 1.
  Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "script error"), 1u);

  // Disposing from inside a callback ends the walk safely; later callbacks never run.
  bool late = false, disposed = false;
  AssetManager::LoadObject("lua/bundle_map", "bundle_map", typeid(Engine::TextAsset),
                           [&](Engine::Object*, const std::string&) {
                             AssetManager::Dispose();
                             disposed = true;
                           });
  AssetManager::LoadObject("lua/bundle_map", "bundle_map", typeid(Engine::TextAsset),
                           [&](Engine::Object*, const std::string&) { late = true; });
  ASSERT_TRUE(Frames([&] { return disposed; }));
  Frames(20);  // a late callback would show
  EXPECT_FALSE(AssetManager::HasManifest());
  EXPECT_EQ(AssetManager::YieldActionCount(), 0u);
  EXPECT_FALSE(late);
}

TEST_F(ManagerTest, SingleLevelsRunInTurnAndSupersedeAdditiveOnes) {
  Boot();
  std::vector<std::string> order;
  // The third argument is 0 for a single level and 1 for an additive one. A path with folder and
  // extension is accepted as a level name just as the bare Arena is below.
  AssetManager::LoadLevel("levels/arena", "Levels/Arena.unity", 0, false,
                          [&](const std::string& e) { order.push_back("Arena:" + e); });
  AssetManager::LoadLevel("levels/arena", "ArenaProps", 0, false,
                          [&](const std::string& e) { order.push_back("ArenaProps:" + e); });
  ASSERT_TRUE(Frames([&] { return order.size() == 2; }));
  // Neither load cancels the other: both finish without error, in the order they were asked for.
  EXPECT_EQ(order, (std::vector<std::string>{"Arena:", "ArenaProps:"}));
  EXPECT_NE(Engine::GameObject::Find("ArenaProps"), nullptr);

  // An additive load issued before a single one waits for it, then is superseded.
  order.clear();
  auto additive = AssetManager::LoadLevel("levels/arena", "Arena", 1, false);
  auto single = AssetManager::LoadLevel("levels/arena", "ArenaProps", 0, false);
  ASSERT_TRUE(Frames([&] { return additive->IsDone() && single->IsDone(); }));
  EXPECT_EQ(single->Error(), "");
  // The superseded handle still ends, with an error naming its own level and bundle, so whoever
  // waits on it is released.
  EXPECT_EQ(additive->Error(), "Single level changed \"Arena\" in \"levels/arena\"");
}

TEST_F(ManagerTest, ASynchronousLevelReportsAFrameAfterItLoaded) {
  Boot();
  auto h = AssetManager::LoadLevel("levels/arena", "Arena", 0, true);
  int frame = 0, loadedAt = -1, doneAt = -1;
  // Asked before each frame: `frame` frames have run.
  ASSERT_TRUE(Frames([&] {
    // Records the first check at which the level's object exists and the first at which the handle
    // is done. If the object shows up at check 1, the handle must still be waiting there and be
    // done at check 2.
    if (loadedAt < 0 && Engine::GameObject::Find("ArenaGround")) loadedAt = frame;
    if (!h->keepWaiting()) doneAt = frame;
    ++frame;
    return doneAt >= 0;
  }));
  ASSERT_GE(loadedAt, 0);
  EXPECT_EQ(h->Error(), "");
  EXPECT_EQ(doneAt, loadedAt + 1);
}

// With the hash check off, a packaged bundle the file information does not list opens
// from whatever version is at hand: asynchronously as it does synchronously.
TEST_F(ManagerTest, WithoutTheHashCheckAnUnlistedPackagedBundleOpensInEveryForm) {
  Boot();
  AssetManager::SetIgnoreHashCheck(true);
  SetFileInfo({{"shared/common", 1, "ab12"}});  // no entry for levels/arena
  ASSERT_EQ(AssetManager::GetBundleMd5("levels/arena"), "");

  // The empty hash is what the lookup above gives for an unlisted bundle, so the provider has to
  // find the packaged file by name.
  auto open = AssetManager::Provider().OpenAsync("levels/arena", "");
  ASSERT_TRUE(Frames([&] { return open->IsDone(); }));
  EXPECT_EQ(open->Error(), "");
  ASSERT_NE(open->Bundle(), nullptr);
  // This bundle came straight from the provider and the manager keeps no item for it. It must be
  // closed here, because the engine refuses a second open of the same bundle and the level load
  // below would fail.
  open->Bundle()->Unload(false);

  std::string error = "unset";
  AssetManager::LoadLevel("levels/arena", "Arena", 0, false, [&](const std::string& e) { error = e; });
  ASSERT_TRUE(Frames([&] { return error != "unset"; }));
  EXPECT_EQ(error, "");
  EXPECT_NE(Engine::GameObject::Find("ArenaGround"), nullptr);
  // Closes the manager's copy, so that the synchronous load below has to open the file again
  // instead of returning a bundle that is already open.
  AssetManager::UnloadAsseBundleImmediate("levels/arena");

  EXPECT_NE(AssetManager::LoadBundleSync("levels/arena"), nullptr);
  EXPECT_EQ(server.TotalRequests(), 0);
}

}  // namespace
