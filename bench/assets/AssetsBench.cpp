// Two figures of the asset system, each against the plainest way to do the same job:
//   1. opening a cached bundle and loading one asset from it, against reading the
//      same file's bytes with plain file I/O (goal: within 1.5x);
//   2. 50 bundle downloads through the download queue (4 at once) from a local server
//      that adds 20 ms to every request, against libcurl's easy interface fetching the
//      same files one after another (goal: at least 2x faster, a ratio of 0.5 or less).

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "bench/support/BenchReport.h"
#include "engine/assets/AndroidAssets.h"
#include "engine/assets/BundleFormat.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/web/WebRequest.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleFileWriter.h"
#include "framework/assets/StreamingAssets.h"
#include "tests/engine/web/TestServer.h"

namespace {

namespace fs = std::filesystem;
using Velmora::AssetManager;

const fs::path kRoot = fs::temp_directory_path() / "velmora_bench_assets";

// Bundle names hold slashes, as "ui/bench" or "dl/b0", so the parent folders are made first. The
// file is opened in binary mode to keep the bytes equal to those the md5 was taken over.
void Spit(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh world and asset stack over a cache in kRoot/cache.
void FreshStack() {
  Engine::World::Reset();
  Engine::Application::SetPersistentDataPath((kRoot / "persist").string());
  Engine::Android::SetPackageRoot((kRoot / "package").string());
  Velmora::StreamingAssets::Reset();
  // This has to be the folder CachedBundle writes into and the download benchmark empties; with
  // another path the prepared bundle would not be found.
  AssetManager::CacheStore().SetCachePath((kRoot / "cache").string());
  Engine::World::Step(0.016f);
}

// ---- 1. open a cached bundle and load one asset

struct CachedBundle {
  std::string name = "ui/bench";
  std::string md5;
  fs::path path;
  std::string manifestJson;
  CachedBundle() {
    Engine::BundleContents c;
    c.name = name;
    // A typical interface bundle: a few dozen scripts and tables of a few KiB.
    for (int i = 0; i < 40; ++i)
      c.assets.push_back({"assets/ui/bench/t" + std::to_string(i) + ".txt", "t" + std::to_string(i),
                          Engine::AssetKind::Text, std::string(4096, static_cast<char>('a' + i % 26))});
    // The payload is 40 texts of 4096 bytes, 163,840 bytes in all. The name, the md5 and the size
    // derived here have to agree in three places: the file's own name, the manifest and the file
    // list.
    const std::string bytes = Engine::WriteBundle(c);
    md5 = Velmora::BundleFileWriter::Md5Hex(bytes);
    // The cached name joins bundle name and content hash, giving cache/ui/bench-<md5>.ab.
    path = kRoot / "cache" / (name + "-" + md5 + ".ab");
    Spit(path, bytes);
    Engine::BundleContents m;
    m.name = "AssetBundle";
    // The extra pair of braces makes "bundles" an array holding one object, not an object itself;
    // "datas" below is built the same way.
    nlohmann::json j = {{"bundles", {{{"name", name}, {"hash", md5}}}}};
    m.assets.push_back({"assetbundlemanifest", "AssetBundleManifest", Engine::AssetKind::Manifest, j.dump()});
    Spit(kRoot / "cache" / "AssetBundle", Engine::WriteBundle(m));
    nlohmann::json info = {{"datas", {{{"bundleName", name}, {"size", bytes.size()}, {"md5", md5}}}}};
    Spit(kRoot / "cache" / "file_json.txt", info.dump());
  }
};

// Built on the first call and shared by both benchmarks of the pair, so they read the same file.
// main makes that first call, which keeps the writing out of the timings.
CachedBundle& Cached() {
  static CachedBundle b;
  return b;
}

void BM_PlainFileRead(benchmark::State& state) {
  const fs::path path = Cached().path;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream was opened at its end, so tellg gives the file size. The buffer is allocated anew
    // in each iteration and counts towards the time.
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    // Without going back to the start the read would begin at the end of the file and get nothing.
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["units"] = 1;
}

void BM_OpenCachedBundleAndLoadAsset(benchmark::State& state) {
  CachedBundle& b = Cached();
  FreshStack();
  // The manifest and the file list are loaded once, before the timed loop, so only the bundle's
  // opening and the asset's load are measured. The manifest load finishes over frames, hence the
  // stepping.
  auto m = AssetManager::LoadLocalManifest("AssetBundle");
  while (m && !m->IsDone()) Engine::World::Step(0.016f);
  AssetManager::LoadLocalBundleFileInfo();
  for (auto _ : state) {
    // "t7" is the short name the fixture gave its eighth text.
    auto* text = AssetManager::LoadObjectSync(b.name, "t7", typeid(Engine::TextAsset));
    if (!text) {
      state.SkipWithError("load failed");
      break;
    }
    benchmark::DoNotOptimize(text);
    AssetManager::UnloadAsseBundleImmediate(b.name);  // so every iteration opens the file
  }
  state.counters["units"] = 1;
}

// ---- 2. 50 downloads, 20 ms each on the server

constexpr int kDownloads = 50;

// Writes 50 bundles with 16 KiB of text each under the server's folder and gathers the matching
// file list, which the queue benchmark hands to the bundle manager.
struct DownloadSet {
  std::vector<std::string> names;
  std::string fileInfo;
  DownloadSet() {
    nlohmann::json info = {{"datas", nlohmann::json::array()}};
    for (int i = 0; i < kDownloads; ++i) {
      Engine::BundleContents c;
      c.name = "dl/b" + std::to_string(i);
      c.assets.push_back({"assets/x.txt", "x", Engine::AssetKind::Text,
                          std::string(std::size_t{16} * 1024, static_cast<char>('A' + i % 26))});
      const std::string bytes = Engine::WriteBundle(c);
      // Stored under the bare bundle name, without hash or extension, because the curl benchmark
      // requests base URL, slash, name.
      Spit(kRoot / "server" / c.name, bytes);
      info["datas"].push_back({{"bundleName", c.name},
                               {"size", bytes.size()},
                               {"md5", Velmora::BundleFileWriter::Md5Hex(bytes)}});
      names.push_back(c.name);
    }
    fileInfo = info.dump();
  }
};

DownloadSet& Downloads() {
  static DownloadSet d;
  return d;
}

TestSupport::TestServer& Server() {
  static TestSupport::TestServer* s = [] {
    // The files are written before the server over their folder is created. The server is never
    // deleted, so it serves both benchmarks and no destructor runs at exit.
    Downloads();
    auto* server = new TestSupport::TestServer((kRoot / "server").string());
    // One after another, 50 requests wait at least 50 x 20 = 1000 ms. Four at once need 13 rounds,
    // about 260 ms, so the delay alone allows a ratio near 0.26.
    server->SetGlobalDelay(20);
    return server;
  }();
  return *s;
}

// libcurl takes any return value other than the full byte count as a write error and aborts the
// transfer, so the count is returned although the data is dropped.
size_t Discard(char*, size_t size, size_t n, void* user) {
  *static_cast<size_t*>(user) += size * n;
  return size * n;
}

void BM_CurlEasyOneAfterAnother(benchmark::State& state) {
  DownloadSet& d = Downloads();
  TestSupport::TestServer& server = Server();
  // One handle serves all the files, which lets libcurl keep its connection open between requests.
  CURL* easy = curl_easy_init();
  for (auto _ : state) {
    for (const auto& n : d.names) {
      size_t got = 0;
      const std::string url = server.BaseUrl() + "/" + n;
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
      // The counter is a new variable for each file, so its address is set again before each
      // transfer. An empty body leaves it at 0 and counts as a failure.
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &got);
      if (curl_easy_perform(easy) != CURLE_OK || got == 0) state.SkipWithError("download failed");
    }
  }
  curl_easy_cleanup(easy);
  state.counters["units"] = kDownloads;
}

void BM_DownloadQueueFourAtOnce(benchmark::State& state) {
  DownloadSet& d = Downloads();
  TestSupport::TestServer& server = Server();
  FreshStack();
  AssetManager::SetDownloadingURL(server.BaseUrl());
  AssetManager::SetDownloadWorkerCount(4);
  AssetManager::BundleManager().SetBundleFileInfo(d.fileInfo);
  for (auto _ : state) {
    state.PauseTiming();
    // Each iteration must download everything again, so the files of the last one are removed, and
    // then the store's path memo is cleared so that it does not answer for deleted files. This
    // happens with the clock paused.
    fs::remove_all(kRoot / "cache" / "dl");
    AssetManager::CacheStore().ClearPathMemo();
    state.ResumeTiming();
    std::vector<std::shared_ptr<Velmora::WaitUpdateAssetBundle>> updates;
    // All 50 updates are requested up front; the worker count set above is what limits how many
    // run together.
    for (const auto& n : d.names) updates.push_back(AssetManager::UpdateBundle(n));
    auto allDone = [&] {
      for (auto& u : updates)
        if (u->keepWaiting()) return false;
      return true;
    };
    // The frame loop of a game at full speed: a frame whenever the network has news.
    while (!allDone()) {
      // Network and frames are both driven from this loop, so the updates get their chance to
      // advance here.
      Engine::WebRequest::PumpAll(2);
      Engine::World::Step(0.005f);
    }
    // Errors are read only once no update is waiting any more.
    for (auto& u : updates)
      if (!u->Error().empty()) state.SkipWithError(u->Error().c_str());
  }
  // One iteration covers 50 downloads, the same unit count as the curl benchmark, so the two
  // results compare directly.
  state.counters["units"] = kDownloads;
}

BENCHMARK(BM_PlainFileRead);
BENCHMARK(BM_OpenCachedBundleAndLoadAsset);
// A fixed iteration count becomes part of the benchmark's reported name, as "/iterations:3". main
// looks the pair up by those names, so a change of the count here has to be made there too.
BENCHMARK(BM_CurlEasyOneAfterAnother)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DownloadQueueFourAtOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  try {
    std::error_code ec;
    // Leftovers of an earlier run go first; after Cached() this would delete the bundle just
    // written. With the error code, a failed removal does not throw.
    fs::remove_all(kRoot, ec);
    Cached();
    return velmora_bench::RunAndReport(
        argc, argv,
        {{"open cached bundle + load one asset vs plain file read (goal <= 1.5x)",
          "BM_PlainFileRead",
          "BM_OpenCachedBundleAndLoadAsset",
          "ns",
          {}},
         {"50 downloads via queue (4 at once, 20 ms server) vs curl easy one by one (goal <= 0.5x)",
          "BM_CurlEasyOneAfterAnother/iterations:3",
          "BM_DownloadQueueFourAtOnce/iterations:3",
          "ns",
          {}}});
  } catch (const std::exception& e) {
    // Exceptions from preparing the files, such as a folder that cannot be created, end up here
    // and give exit code 1.
    std::fprintf(stderr, "bench_assets: %s\n", e.what());
    return 1;
  }
}
