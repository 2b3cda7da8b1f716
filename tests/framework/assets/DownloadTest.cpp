/*
 * Runs asset bundle downloads against a local test server and checks what comes back on handles,
 * in callbacks and in the cache folder. A typical case boots the manager, scripts a reply with
 * server.Set, starts work through AssetManager or its provider, and pumps frames until a handle or
 * callback reports. Results are then compared with the server's request counts and with the files
 * on disk. The manager's state is static, and the cache folder carries over between the steps of
 * one case, so the order of planting files, setting replies and starting loads matters.
 */
#include "engine/web/WebRequest.h"
#include "framework/assets/AssetCacheStore.h"
#include "framework/assets/BundleFileWriter.h"
#include "framework/assets/BundleProvider.h"
#include "tests/framework/assets/AssetTestEnv.h"

namespace {

using namespace AssetTest;
using TestSupport::Behaviour;
using Velmora::AssetManager;
using Velmora::BundleDownloadRequest;

// Adds to Env a blocking text load, for cases that care about the outcome more than the frames in
// between, and a scan for temporary files left in a cache snapshot.
class DownloadTest : public Env {
 protected:
  // Loads one text asset and waits for its handle; returns the handle's error.
  std::string LoadText(const std::string& bundle, const std::string& asset, std::string* text = nullptr) {
    auto h = AssetManager::LoadObject(bundle, asset, typeid(Engine::TextAsset));
    // A timeout is recorded but does not stop the helper, since gtest's ASSERT macros cannot be
    // used in a function that returns a value. The error returned after a timeout is whatever the
    // handle holds at that moment.
    EXPECT_TRUE(Frames([&] { return h->IsDone(); })) << bundle;
    // The caller's string stays untouched when no TextAsset came back, so a caller that compares
    // it should start from an empty one.
    if (text)
      if (auto* t = h->GetObject<Engine::TextAsset>()) *text = t->text();
    return h->Error();
  }
  // Looks at the paths, not the contents. The length test comes first because the size is
  // unsigned: for a three-character path, size minus 5 would wrap to a huge offset and compare
  // would throw.
  static bool HasTempFiles(const std::map<std::string, std::string>& snap) {
    for (const auto& [p, b] : snap)
      if (p.size() > 5 && p.compare(p.size() - 5, 5, ".temp") == 0) return true;
    return false;
  }
};

// Needs no fixture: address building depends on the two static settings alone, the base and the
// default variant, and no request is sent.
TEST(DownloadAddress, BaseHashAndDefaultVariant) {
  BundleDownloadRequest::SetDefualtUrlVariant("v0");
  // Both spellings of the base must give the same addresses, because the trailing slash is dropped
  // when the base is stored and one slash is added on joining. The hash ab12 gives v=ab12; an
  // empty hash falls back to the default variant set above and gives v=v0.
  for (const char* base : {"http://cdn.example/res/", "http://cdn.example/res"}) {
    BundleDownloadRequest::SetDownloadingURL(base);
    EXPECT_EQ(BundleDownloadRequest::DownloadingURL(), "http://cdn.example/res");
    EXPECT_EQ(BundleDownloadRequest::MakeUrl("ui/main", "ab12"), "http://cdn.example/res/ui/main?v=ab12");
    EXPECT_EQ(BundleDownloadRequest::MakeUrl("ui/main", ""), "http://cdn.example/res/ui/main?v=v0");
  }
  // The space becomes %20 while the slash between ui and main stays a slash, so escaping must
  // leave folder separators alone.
  EXPECT_EQ(BundleDownloadRequest::MakeUrl("ui/main menu", "1"), "http://cdn.example/res/ui/main%20menu?v=1");
  // An empty base means there is no server. MakeUrl must then return an empty string, not a
  // relative address such as /ui/main?v=ab12.
  BundleDownloadRequest::SetDownloadingURL("");
  EXPECT_EQ(BundleDownloadRequest::DownloadingURL(), "");
  EXPECT_EQ(BundleDownloadRequest::MakeUrl("ui/main", "ab12"), "");
}

TEST_F(DownloadTest, TwoOpensInOneFrameShareOneDownload) {
  Boot();
  const std::string md5 = Md5Of("shared/common");
  auto& provider = AssetManager::Provider();
  // Both opens are issued before a frame runs, with the same name and hash. They get separate
  // waits over the same request object, which is why one server request is enough to finish both.
  auto a = provider.OpenAsync("shared/common", md5);
  auto b = provider.OpenAsync("shared/common", md5);
  EXPECT_EQ(a->Request(), b->Request());
  EXPECT_TRUE(provider.IsDownloading("shared/common", md5));
  ASSERT_TRUE(Frames([&] { return a->IsDone() && b->IsDone(); }));
  EXPECT_EQ(a->Error(), "");
  EXPECT_NE(b->Bundle(), nullptr);
  EXPECT_EQ(server.Requests("shared/common"), 1);
  EXPECT_EQ(server.LastQuery("shared/common"), md5);
  EXPECT_TRUE(AssetManager::IsVersionCached("shared/common"));
}

// Four downloads run at a time here. Five updates are asked for in a row, and the start and finish
// events are written to one list so that their relative order can be checked afterwards.
TEST_F(DownloadTest, TheFifthDownloadWaitsForAFreeSlot) {
  Boot();
  server.SetGlobalDelay(150);
  std::vector<std::string> events;
  AssetManager::DownloadStartEvent().Add([&](const std::string& url) { events.push_back("start " + url); });
  AssetManager::DownloadFinishEvent().Add([&](const std::string& url) { events.push_back("finish " + url); });
  std::vector<std::shared_ptr<Velmora::WaitUpdateAssetBundle>> updates;
  for (const char* n : {"shared/common", "ui/main", "tex.sd", "tex.hd", "ui/broken"})
    updates.push_back(AssetManager::UpdateBundle(n));
  // No frame has run yet, so these four start events were raised inside the UpdateBundle calls
  // themselves. The fifth download is already counted as live but has not announced a start.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(AssetManager::Provider().LiveCount(), 5u);
  ASSERT_TRUE(Frames([&] {
    for (auto& u : updates)
      if (!u->IsDone()) return false;
    return true;
  }));
  // Five starts and five finishes: a download that has to wait still raises one of each.
  ASSERT_EQ(events.size(), 10u);
  // The bundle ui/broken was asked for last, so its start is the late one. Entries 0 to 3 are the
  // first four starts, which makes events[4] the first thing to happen after them. The search
  // range stops at the fifth start, so finding events[4] inside it proves the order.
  const auto fifth = std::find(events.begin(), events.end(),
                               "start " + BundleDownloadRequest::MakeUrl("ui/broken", Md5Of("ui/broken")));
  ASSERT_NE(fifth, events.end());
  EXPECT_NE(std::find(events.begin(), fifth, events[4]), fifth);  // a finish came before it
  EXPECT_EQ(events[4].rfind("finish ", 0), 0u);
  for (auto& u : updates) EXPECT_EQ(u->Error(), "");
}

// Every failure leaves the cache as it was: no temporary file, no half file, the older
// version still in place, and the handle reports the real reason.
TEST_F(DownloadTest, FailedDownloadsReportTheirReasonAndLeaveTheCacheAlone) {
  Boot();
  // Planted before the loop so that it is part of each case's snapshot; a failure that removed the
  // older version would then show up as a difference.
  Spit(cache / "shared/common-0ld.ab", "older version");
  const std::string good = Slurp(Fixture("server/shared/common"));
  auto body = [](std::string b) {
    Behaviour x;
    x.hasBody = true;
    x.body = std::move(b);
    return x;
  };
  struct Case {
    const char* what;
    Behaviour reply;
    std::string error;  // empty: any transport error
  };
  Behaviour e404;
  e404.status = 404;
  e404.hasBody = true;
  e404.body = "nope";
  Behaviour e500 = e404;
  e500.status = 500;
  // Carries the complete good body but closes the connection partway. The message comes from the
  // transport, so the table leaves the expected text empty.
  Behaviour cut = body(good);
  cut.cutMidBody = true;
  // Changing a single bit keeps the length as it was, so the size check passes and the md5 check
  // has to be the one that refuses the file.
  std::string flipped = good;
  flipped[flipped.size() / 2] ^= 0x20;
  const Case cases[] = {
      {"404", e404, "404"},
      {"500", e500, "500"},
      {"one byte short", body(good.substr(0, good.size() - 1)), "WriterError,file size not equal"},
      {"one byte long", body(good + "x"), "WriterError,file size not equal"},
      {"closed mid-body", cut, ""},
      {"wrong md5", body(flipped), "WriterError,md5 not equal"},
  };
  // How each download ended, as the client prints it.
  std::vector<std::string> outcomes;
  AssetManager::DownloadOutcomeEvent().Add(
      [&](const std::string& url, const std::string& e) { outcomes.push_back(url + " " + e); });
  const std::string url = BundleDownloadRequest::MakeUrl("shared/common", Md5Of("shared/common"));
  for (const auto& c : cases) {
    server.Set("shared/common", c.reply);
    // Taken anew for each case, so the folder is compared with its state just before this failure.
    const auto before = Snapshot(cache);
    outcomes.clear();
    const std::string error = LoadText("shared/common", "common");
    // Exactly one outcome event per attempt, made of the address, a space and the same error the
    // handle gives. For the 404 case the line ends in " 404".
    EXPECT_EQ(outcomes, std::vector<std::string>{url + " " + error}) << c.what;
    if (c.error.empty()) {
      EXPECT_FALSE(error.empty()) << c.what;
      // The transport's own words must come through to the handle; a text that mentions ABItem is
      // not accepted as the reason.
      EXPECT_EQ(error.find("ABItem"), std::string::npos) << c.what;
    } else {
      EXPECT_EQ(error, c.error) << c.what;
    }
    // Gives a late rename or deletion a few frames to happen before the folder is read again.
    Frames(3);
    const auto after = Snapshot(cache);
    EXPECT_EQ(after, before) << c.what;
    EXPECT_FALSE(HasTempFiles(after)) << c.what;
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "AssetBundleProvider ERROR:"), 1u) << c.what;
    // The count above covers everything logged since the last clear. Without this the second case
    // would find two errors and fail.
    Engine::Console::Clear();
  }
  // And the next good reply is taken.
  server.Clear("shared/common");
  std::string text;
  EXPECT_EQ(LoadText("shared/common", "common", &text), "");
  EXPECT_EQ(text, "common\n");
}

TEST_F(DownloadTest, AJunkBodyIsDeletedAfterItFailsToOpen) {
  Boot();
  const std::string good = Slurp(Fixture("server/shared/common"));
  // A hash that is not an md5 cannot be checked before the file is stored.
  SetFileInfo({{"shared/common", static_cast<int>(good.size()), "ab12"}});
  Behaviour junk;
  junk.hasBody = true;
  // As long as the real bundle, so the size check passes and the body is stored. Opening the
  // stored file is then the first step that can notice the junk, and that failure has to delete
  // it.
  junk.body = std::string(good.size(), 'j');
  server.Set("shared/common", junk);
  EXPECT_EQ(LoadText("shared/common", "common"),
            "The asset at: shared/common with hash ab12 in cache is not an asset bundle.");
  EXPECT_FALSE(fs::exists(cache / "shared/common-ab12.ab"));
  // The next attempt downloads again.
  server.Clear("shared/common");
  SetFileInfo({{"shared/common", static_cast<int>(good.size()), "ab12"}});
  EXPECT_EQ(LoadText("shared/common", "common"), "");
  // One request for the junk and one for the good body. Had the junk file stayed under its hash,
  // it would have counted as cached and the second request would not have been made.
  EXPECT_EQ(server.Requests("shared/common"), 2);
}

// A cached file that cannot be opened goes, so the next update downloads it again;
// a good file refused only because its bundle is open already stays.
TEST_F(DownloadTest, ASynchronousOpenDeletesAnUnreadableCachedFile) {
  Boot();
  const fs::path file = cache / ("shared/common-" + Md5Of("shared/common") + ".ab");
  Spit(file, "junk, not a bundle");
  // The junk counts as cached, so the check does not look into the file. A failed open therefore
  // has to remove it, or the version would go on looking present and never be fetched again.
  ASSERT_TRUE(AssetManager::IsVersionCached("shared/common"));
  EXPECT_EQ(AssetManager::LoadBundleSync("shared/common"), nullptr);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(AssetManager::IsVersionCached("shared/common"));

  auto update = AssetManager::UpdateBundle("shared/common");
  ASSERT_TRUE(Frames([&] { return update->IsDone(); }));
  EXPECT_EQ(update->Error(), "");
  EXPECT_EQ(server.Requests("shared/common"), 1);
  Engine::AssetBundle* opened = AssetManager::LoadBundleSync("shared/common");
  ASSERT_NE(opened, nullptr);

  // The engine refuses a second open of the same bundle; the file is fine.
  AssetManager::UnloadAsseBundleImmediate("shared/common");
  // Opened behind the manager's back, after the manager has closed its own copy. The manager then
  // has to try the file itself and is refused although the contents are good, which must not be
  // taken as a reason to delete it.
  Engine::AssetBundle* direct = Engine::AssetBundle::LoadFromFile(file.string(), 0, 8);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(AssetManager::LoadBundleSync("shared/common"), nullptr);
  EXPECT_TRUE(fs::exists(file));
  // The manager does not own this bundle, so the test has to close it.
  direct->Unload(false);
}

TEST_F(DownloadTest, ANewVersionReplacesExactlyItsOwnOlderVersions) {
  Boot();
  // Of these three neighbours just the first is an older version of shared/common. The second
  // belongs to a bundle named shared/common-menu with hash 1a, so deleting whatever starts with
  // "shared/common-" would remove too much. The third does not end in .ab and has to stay as well.
  Spit(cache / "shared/common-0ld.ab", "older version");
  Spit(cache / "shared/common-menu-1a.ab", "another bundle sharing the prefix");
  Spit(cache / "shared/common-zz9.ab.temp", "another download in flight");
  std::string text;
  ASSERT_EQ(LoadText("shared/common", "common", &text), "");
  EXPECT_EQ(text, "common\n");
  // Leaves room for clean-up that runs after the handle has completed.
  Frames(2);
  const auto snap = Snapshot(cache);
  EXPECT_FALSE(snap.count("shared/common-0ld.ab"));
  EXPECT_TRUE(snap.count("shared/common-" + Md5Of("shared/common") + ".ab"));
  EXPECT_TRUE(snap.count("shared/common-menu-1a.ab"));
  EXPECT_TRUE(snap.count("shared/common-zz9.ab.temp"));
}

TEST_F(DownloadTest, SlowTrickleReportsProgressThatNeverFalls) {
  Boot();
  Behaviour slow;
  slow.trickleChunks = 6;
  slow.trickleDelayMs = 40;
  // Held through a shared pointer so that the progress callback can open the very gate that the
  // scripted reply waits on.
  slow.trickleGate = std::make_shared<TestSupport::Gate>();  // a piece goes once the last one was seen
  server.Set("ui/main", slow);
  std::vector<float> progress;
  std::vector<int> bytes;
  int seen = 0;
  bool done = false;
  std::string error = "unset";
  AssetManager::UpdateBundle(
      "ui/main",
      [&](float p, int, int b, int length) {
        // Progress may be reported again with no new bytes. Opening the gate on growth alone ties
        // the release of the next piece to the sight of the last one, so the pieces cannot all
        // arrive within a single frame.
        if (b > seen) {
          seen = b;
          slow.trickleGate->Open();
        }
        progress.push_back(p);
        bytes.push_back(b);
        // The fourth argument is expected to be 0 in each call of this download, so a caller
        // cannot work out a percentage from it; the first argument is the one to show.
        EXPECT_EQ(length, 0);
      },
      [&](const std::string& e) {
        done = true;
        error = e;
      });
  ASSERT_TRUE(Frames([&] { return done; }));
  EXPECT_EQ(error, "");
  // Rules out a body that arrived in one step, for which sorted lists would prove nothing. Equal
  // neighbours are allowed: 0.2, 0.2, 0.5 passes, while 0.5, 0.2 does not.
  ASSERT_GT(progress.size(), 3u);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_TRUE(std::is_sorted(bytes.begin(), bytes.end()));
  EXPECT_GT(std::set<int>(bytes.begin(), bytes.end()).size(), 2u);
  EXPECT_TRUE(AssetManager::IsVersionCached("ui/main"));
  EXPECT_EQ(AssetManager::ABCount(), 0);  // an update opens nothing
}

// The count ends at the file's size, whether the body came within one frame or in
// pieces over many, on the handle and in the last progress call.
TEST_F(DownloadTest, BytesDownloadedEndsAtTheFileSize) {
  Boot();
  Behaviour slow;
  slow.trickleChunks = 4;
  slow.trickleDelayMs = 30;
  // Slows ui/main alone; shared/common keeps its plain reply, so the loop covers a quick body and
  // one spread over time.
  server.Set("ui/main", slow);
  for (const char* name : {"shared/common", "ui/main"}) {
    const int size = static_cast<int>(Slurp(Fixture(std::string("server/") + name)).size());
    // Two updates of the same bundle are started together: this one to read the count from the
    // handle, the one below to collect the last progress call.
    auto handle = AssetManager::UpdateBundle(name);
    // No real call reports -1, so finding it at the end would mean that progress was never called.
    int lastBytes = -1;
    float lastProgress = -1;
    bool done = false;
    AssetManager::UpdateBundle(
        name,
        [&](float p, int, int b, int) {
          lastProgress = p;
          lastBytes = b;
        },
        [&](const std::string& e) {
          EXPECT_EQ(e, "") << name;
          done = true;
        });
    ASSERT_TRUE(Frames([&] { return done && handle->IsDone(); })) << name;
    EXPECT_EQ(handle->BytesDownloaded(), size) << name;
    EXPECT_EQ(lastBytes, size) << name;
    EXPECT_FLOAT_EQ(lastProgress, 1.0f) << name;
  }
}

TEST_F(DownloadTest, BadFileInformationRepliesNeverReplaceTheGoodCopy) {
  Boot();
  const std::string goodText = Slurp(Fixture("server/file_json.txt"));
  Spit(cache / "file_json.txt", goodText);
  // From here the good copy exists twice, on disk and in memory. Each bad reply below must leave
  // both alone, which is why the file text and the md5 lookup are checked separately.
  AssetManager::LoadLocalBundleFileInfo();
  const std::string md5 = AssetManager::GetBundleMd5("ui/main");
  ASSERT_FALSE(md5.empty());
  Behaviour notFound;
  notFound.status = 404;
  notFound.hasBody = true;
  auto reply = [](std::string b) {
    Behaviour x;
    x.hasBody = true;
    x.body = std::move(b);
    return x;
  };
  // The error is a prefix, so "WriterError,bad file information" also accepts further detail after
  // it. The name ../../x would lead out of the cache folder, and that one entry is enough to
  // refuse the reply.
  struct Case {
    const char* what;
    Behaviour reply;
    std::string error;
  } cases[] = {
      {"404", notFound, "404"},
      {"empty", reply(""), "WriterError,bad file information"},
      {"not json", reply("<html>"), "WriterError,bad file information"},
      {"no datas", reply("{}"), "WriterError,bad file information"},
      {"no bundles", reply(R"({"datas":[]})"), "WriterError,bad file information: no bundles"},
      {"unsafe name", reply(R"({"datas":[{"bundleName":"../../x","size":1,"md5":"1"}]})"),
       "WriterError,bad file information"},
  };
  for (const auto& c : cases) {
    server.Set("file_json.txt", c.reply);
    // The placeholder marks a callback that has not run yet. An empty string would not do, because
    // that is what success reports.
    std::string error = "unset";
    AssetManager::LoadBundleFileInfo([&](const std::string& e) { error = e; });
    ASSERT_TRUE(Frames([&] { return error != "unset"; })) << c.what;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(Slurp(cache / "file_json.txt"), goodText) << c.what;
    EXPECT_EQ(AssetManager::GetBundleMd5("ui/main"), md5) << c.what;
    EXPECT_FALSE(fs::exists(cache / "file_json.txt.temp")) << c.what;
  }
  // A good reply is installed.
  server.Set("file_json.txt", reply(R"({"datas":[{"bundleName":"ui/main","size":5,"md5":"feed"}]})"));
  std::string error = "unset";
  AssetManager::LoadBundleFileInfo([&](const std::string& e) { error = e; });
  ASSERT_TRUE(Frames([&] { return error != "unset"; }));
  EXPECT_EQ(error, "");
  // The value feed differs from the md5 read at the start, so getting it back shows that the table
  // in memory was replaced too.
  EXPECT_EQ(AssetManager::GetBundleMd5("ui/main"), "feed");
  // No hash goes with the file information, so its query carries the default variant.
  EXPECT_EQ(server.LastQuery("file_json.txt"), "default");
}

TEST_F(DownloadTest, DisposeDuringADownloadStoresButNeverOpens) {
  Boot();
  Behaviour slow;
  slow.delayMs = 200;
  server.Set("shared/common", slow);
  auto wait = AssetManager::Provider().OpenAsync("shared/common", Md5Of("shared/common"));
  bool called = false;
  // Since ui/broken depends on shared/common, this load cannot finish before the slow reply
  // arrives, and its callback is still pending when Dispose runs.
  AssetManager::LoadObject("ui/broken", "b", typeid(Engine::TextAsset),
                           [&](Engine::Object*, const std::string&) { called = true; });
  Frames(2);
  auto disposal = AssetManager::Dispose();
  // The manifest and the pending loads are gone as soon as Dispose returns, before another frame.
  // The open wait and the disposal itself need frames to end.
  EXPECT_FALSE(AssetManager::HasManifest());
  EXPECT_EQ(AssetManager::PendingLoadCount(), 0u);
  ASSERT_TRUE(Frames([&] { return wait->IsDone() && disposal->IsDone(); }));
  EXPECT_EQ(wait->Error(), "AssetManager Disposed");
  EXPECT_EQ(wait->Bundle(), nullptr);
  // The running download still ends and stores its file.
  EXPECT_TRUE(Frames([&] { return AssetManager::IsVersionCached("shared/common", Md5Of("shared/common")); }));
  Frames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(AssetManager::ABCount(), 0);
}

TEST_F(DownloadTest, AWriterThreadFailureEndsTheRequest) {
  Boot();
  // A folder where the temporary file should go: the writer cannot create it.
  fs::create_directories(cache / ("shared/common-" + Md5Of("shared/common") + ".ab.temp"));
  const std::string error = LoadText("shared/common", "common");
  // The part after the comma is left open; what matters is that the thread's failure reaches the
  // handle instead of leaving it waiting.
  EXPECT_EQ(error.rfind("WriterError,", 0), 0u) << error;
}

// Web requests are main-thread only: a writer lets go of its request on the main thread
// (when it takes the body, or is abandoned), so the writer thread never releases one.
TEST_F(DownloadTest, AWriterHoldsNoWebRequestOnceItHasTakenTheBody) {
  const fs::path out = root / "out.ab";
  auto web = Engine::WebRequest::Get(server.BaseUrl() + "/shared/common?v=1");
  auto writer = std::make_shared<Velmora::BundleFileWriter>("shared/common", out.string(), 0, "", "");
  writer->SetWebRequest(web);
  web->SendWebRequest();
  // Nothing else drives this request, so the test pumps it by hand until the reply is in.
  ASSERT_TRUE(TestSupport::WaitUntil([&] {
    if (!web->isDone()) Engine::WebRequest::PumpAll(5);
    return web->isDone();
  }));
  // Tells whether somebody still owns the request without keeping it alive. Once web is reset, an
  // expired watch means that the writer gave up its share in Check, before its thread is done with
  // the file.
  std::weak_ptr<Engine::WebRequest> watch = web;
  writer->Check();
  web.reset();
  EXPECT_TRUE(watch.expired());
  ASSERT_TRUE(Frames([&] { return writer->Finished(); }));
  EXPECT_EQ(writer->Error(), "");
  EXPECT_EQ(Slurp(out), Slurp(Fixture("server/shared/common")));

  // This request is never sent, so there is no body to take. The test drops its own share first,
  // which leaves the writer as last owner, and Abandon has to be the call that destroys the
  // request.
  auto unsent = Engine::WebRequest::Get(server.BaseUrl() + "/shared/common?v=2");
  auto abandoned = std::make_shared<Velmora::BundleFileWriter>("shared/common", out.string(), 0, "", "");
  abandoned->SetWebRequest(unsent);
  watch = unsent;
  unsent.reset();
  abandoned->Abandon();
  EXPECT_TRUE(watch.expired());
}

TEST_F(DownloadTest, AnUpdateSharedWithALaterOpenStillOpens) {
  Boot();
  const std::string md5 = Md5Of("shared/common");
  auto update = AssetManager::UpdateBundle("shared/common");
  // An update by itself stores the file and opens nothing. When an open joins the same download,
  // the file must still be opened for the one who asked, without a second request.
  auto open = AssetManager::Provider().OpenAsync("shared/common", md5);
  ASSERT_TRUE(Frames([&] { return update->IsDone() && open->IsDone(); }));
  EXPECT_EQ(update->Error(), "");
  EXPECT_EQ(open->Error(), "");
  EXPECT_NE(open->Bundle(), nullptr);
  EXPECT_EQ(server.Requests("shared/common"), 1);
}

// Boot is left out because the case relies on there being no manifest at the start.
TEST_F(DownloadTest, RemoteManifestRepliesAreCheckedBeforeTheyReplaceTheCache) {
  const std::string good = Slurp(Fixture("server/AssetBundle"));
  Spit(cache / "AssetBundle", good);
  Behaviour junk;
  junk.hasBody = true;
  junk.body = "<html>maintenance</html>";
  server.Set("AssetBundle", junk);
  std::string error = "unset";
  AssetManager::LoadRemoteManifest("AssetBundle", [&](const std::string& e) { error = e; });
  ASSERT_TRUE(Frames([&] { return error != "unset"; }));
  EXPECT_EQ(error.rfind("WriterError,", 0), 0u) << error;
  EXPECT_EQ(Slurp(cache / "AssetBundle"), good);
  // The good copy on disk survives but does not stand in for the refused reply: a failed remote
  // load leaves the manager without a manifest.
  EXPECT_FALSE(AssetManager::HasManifest());

  server.Clear("AssetBundle");
  // Without this reset the wait below would end at once on the first attempt's error.
  error = "unset";
  AssetManager::LoadRemoteManifest("AssetBundle", [&](const std::string& e) { error = e; });
  ASSERT_TRUE(Frames([&] { return error != "unset"; }));
  EXPECT_EQ(error, "");
  EXPECT_TRUE(AssetManager::HasManifest());
  EXPECT_EQ(AssetManager::ABCount(), 0);  // the manifest bundle is closed at once
}

}  // namespace
