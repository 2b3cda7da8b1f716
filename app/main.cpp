// The client: boots the example content through the start-up sequence and runs the
// engine's frame loop until the scripts stop the game or a bound is reached.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "binding/LuaBinder.h"
#include "binding/components/AllComponentTypes.h"
#include "device/diagnostics/DiagnosticsSystem.h"
#include "engine/assets/AndroidAssets.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/assets/AssetManager.h"
#include "framework/core/LayerExtensions.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/AssetFieldLoader.h"
#include "platform/channelagent/ChannelAgentLibrary.h"
#include "shell/boot/ClientOptions.h"
#include "shell/boot/GameManager.h"
#include "shell/boot/GameStart.h"
#include "shell/scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;

// The engine's frame rate on a phone while the game has set none: the loop never spins.
constexpr int kDefaultFrameRate = 30;

// The bundle name in a download address "{base}/{name}?v={hash}".
std::string BundleOfUrl(const std::string& url) {
  std::string rest = url;
  const std::string base = Velmora::AssetManager::DownloadingURL();
  if (!base.empty() && rest.rfind(base, 0) == 0) rest = rest.substr(base.size());
  if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
  const auto q = rest.find('?');
  return q == std::string::npos ? rest : rest.substr(0, q);
}

// Download progress on the console while bundles are fetched: a line when a bundle
// starts and one when it ends, with its size or with why it failed (the scripts print
// the percentages of the updates they wait on).
void WatchDownloads(bool quiet) {
  if (quiet) return;
  Velmora::AssetManager::DownloadStartEvent().Add(
      [](const std::string& url) { std::printf("[download] %s: started\n", BundleOfUrl(url).c_str()); });
  Velmora::AssetManager::DownloadOutcomeEvent().Add([](const std::string& url, const std::string& error) {
    const std::string name = BundleOfUrl(url);
    const int size = Velmora::AssetManager::GetBundleSize(name);
    if (!error.empty())
      std::printf("[download] %s: failed: %s\n", name.c_str(), error.c_str());
    else if (size > 0)
      std::printf("[download] %s: finished, %d bytes, 100%%\n", name.c_str(), size);
    else
      std::printf("[download] %s: finished\n", name.c_str());
  });
}

// The module of the client's own records (ClientLog below).
constexpr const char* kClientModule = "Client";

// Hands the records of at least `floor` to `inner`: the console shows debug records
// (raw server bytes) only when asked to, the diagnosis log keeps every record. The
// client's own records stay out of the console, which has its own lines for them.
class SeverityFloor final : public Velmora::ILogAppender {
 public:
  SeverityFloor(Velmora::LogSeverity floor, std::shared_ptr<Velmora::ILogAppender> inner)
      : floor_(floor), inner_(std::move(inner)) {}
  void AppendLog(const Velmora::LogItem& item) override {
    if (item.Severity >= floor_ && item.ModuleName != kClientModule) inner_->AppendLog(item);
  }

 private:
  Velmora::LogSeverity floor_;
  std::shared_ptr<Velmora::ILogAppender> inner_;
};

// The client's own records in the diagnosis log: how the run was set up, how far the
// boot got and why the run ended, so a log read later tells what happened.
const Velmora::Logger& ClientLog() { return Velmora::LogSystem::GetLogger(kClientModule); }

// What the boot needs from the package folder, for the failure's reason.
std::string PackageFolderState(const std::string& packageDir) {
  if (packageDir.empty()) return "no package folder was given (--package-dir)";
  std::error_code ec;
  const fs::path dir = fs::absolute(packageDir, ec);
  const auto status = fs::status(dir, ec);
  if (!fs::exists(status)) return "the package folder " + dir.string() + " does not exist";
  if (!fs::is_directory(status)) return "the package folder " + dir.string() + " is not a folder";
  fs::directory_iterator it(dir, ec);
  if (ec) return "the package folder " + dir.string() + " cannot be read: " + ec.message();
  if (it == fs::directory_iterator()) return "the package folder " + dir.string() + " is empty";
  return "the package folder " + dir.string() + " holds no readable manifest";
}

// The boot scene "Start": the start-up component with the first level's names.
void RegisterBootScene(const Client::Options& o) {
  Engine::SceneManager::RegisterSceneSource("Start", [o](Engine::Scene& scene, std::string&) {
    auto* go = Engine::GameObject::Create("GameStart", &scene);
    auto* start = go->AddComponent<Game::GameStart>();
    start->firstLevelBundleName = o.firstLevelBundle;
    start->firstLevelAssetName = o.firstLevel;
    return true;
  });
}

void RegisterComponentTypes() {
  Game::RegisterAllComponentTypes();
  Game::RegisterAllDataAssetTypes();
  // Lazy texture and material fields (a level's light maps) load from the bundles.
  Orlith::InstallBundleAssetFieldLoader();
}

// The command line; an exit code when the run ends here (a bad option, or --help).
std::optional<int> ReadOptions(int argc, char** argv, Client::Options& o) {
  if (auto err = Client::ParseOptions(argc, argv, o)) {
    std::fprintf(stderr, "velmora-client: %s\n%s", err->c_str(), Client::UsageText());
    return 2;
  }
  if (o.help) {
    std::fputs(Client::UsageText(), stdout);
    return 0;
  }
  return std::nullopt;
}

void PrintEngineLog(bool quiet) {
  // Each line reaches a pipe when it is written, so the scripts' prints, the engine's log
  // and the errors on stderr keep their order.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // What the engine prints goes to the terminal; with --quiet only warnings and errors.
  static std::mutex printMutex;
  Engine::Console::AddListener([quiet](const Engine::LogEntry& e) {
    if (quiet && e.type == Engine::LogType::Log) return;
    std::lock_guard lock(printMutex);
    std::FILE* out = e.type == Engine::LogType::Log ? stdout : stderr;
    std::fprintf(out, "%s%s\n", e.type == Engine::LogType::Log ? "" : "[error] ", e.text.c_str());
    std::fflush(out);
  });
}

// The data, package and content places, for the engine and for the scripts.
void SetPaths(const Client::Options& o) {
  std::error_code ec;
  fs::create_directories(o.dataDir, ec);
  Engine::World::Reset();
  Engine::Application::SetPersistentDataPath(fs::absolute(o.dataDir).string());
  Engine::Application::SetDataPath(fs::absolute(o.dataDir).string());
  if (!o.packageDir.empty()) {
    Engine::Application::SetStreamingAssetsPath(fs::absolute(o.packageDir).string());
    Engine::Android::SetPackageRoot(fs::absolute(o.packageDir).string());
  }
  if (!o.contentUrl.empty()) Velmora::AssetManager::SetDownloadingURL(o.contentUrl);
  Game::ClientOptions::Set("contentUrl", o.contentUrl);
  Game::ClientOptions::Set("gameServer", o.gameServer);
  Game::ClientOptions::Set("dataDir", Engine::Application::PersistentDataPath());
}

// The console and the diagnosis log, which opens with how the run was set up.
void OpenLogs(const Client::Options& o) {
  std::error_code ec;
  Velmora::LogSystem::AddAppender(
      std::make_shared<SeverityFloor>(o.verbose ? Velmora::LogSeverity::Debug : Velmora::LogSeverity::Info,
                                      std::make_shared<Velmora::LogConsole>()));
  fs::create_directories(fs::path(Engine::Application::PersistentDataPath()) / "Log", ec);
  try {
    auto file = std::make_shared<Velmora::LogFile>(
        (fs::path(Engine::Application::PersistentDataPath()) / "Log" / "DiagnosisLog.txt").string());
    Velmora::LogSystem::AddAppender(file);
    if (!o.quiet) std::printf("diagnosis log: %s\n", file->Path().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "velmora-client: %s (going on without the diagnosis log)\n", e.what());
  }
  ClientLog().LogInfo("start: data folder " + Engine::Application::PersistentDataPath() +
                      ", package folder " +
                      (o.packageDir.empty() ? std::string("(none)") : fs::absolute(o.packageDir).string()) +
                      ", content server " + (o.contentUrl.empty() ? std::string("(none)") : o.contentUrl) +
                      ", game server " + (o.gameServer.empty() ? std::string("(none)") : o.gameServer) +
                      ", first level " + o.firstLevelBundle + ":" + o.firstLevel);
}

// What the first level's scripts find in place: the Lua surface, the layer names and
// every component and data asset type.
void InstallGameSurface(const Client::Options& o) {
  // The Lua host that the first level brings binds the whole Lua surface.
  LuaBinder::Install();
  // The project's layer names, as its settings give them (the ground's "ColliderScene").
  Game::Layers::InstallProjectLayerNames();
  RegisterComponentTypes();
  WatchDownloads(o.quiet);
}

// The channel agent a phone would carry: a desktop stand-in that logs a guest in and
// answers purchases from its own thread, as the phone's library does.
void SetUpChannelAgent(Platform::ChannelAgent::Library& channelAgent) {
  channelAgent.SetRecordLimit(0);  // its call records are for tests; a long session would pile them up
  Platform::ChannelAgent::Replies replies;
  replies.login = Platform::ChannelAgent::MakeLoginReport(
      "guest-1001", "example-login-token-7f3a", {{"AccountType", "guest"}, {"LoginSpId", "example"}});
  replies.platInfo.zoneId = std::string("zone-1");
  replies.platInfo.ready = true;
  channelAgent.SetReplies(replies);
}

using Clock = std::chrono::steady_clock;
using BootStage = Game::BootStatus::Stage;

// Waits for the next frame and gives its time step: the fixed step, else the time since
// the last frame at the game's frame rate.
float WaitForNextFrame(const Client::Options& o, Clock::time_point& last) {
  float dt;
  if (o.fixedStep > 0) {
    dt = static_cast<float>(o.fixedStep);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the network and writer threads run
  } else {
    const int target = Engine::Application::TargetFrameRate();
    const int fps = target > 0 ? target : kDefaultFrameRate;
    std::this_thread::sleep_until(last + std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    dt = std::chrono::duration<float>(now - last).count();
    last = now;
  }
  return dt;
}

// Why the boot failed; empty while it has not.
std::string BootFailure(const Game::BootStatus& boot, const Client::Options& o) {
  std::string failure;
  if (boot.stage == BootStage::LevelFailed) {
    failure = Game::GameStart::kLevelErrorText + boot.error;
    // Without the manifest nothing can load: say what the package folder lacks.
    if (boot.manifestFailed)
      failure += std::string(" (the local manifest \"") + Game::GameStart::kManifestName +
                 "\" did not load: " + PackageFolderState(o.packageDir) + ")";
  } else if (boot.stage == BootStage::EntryScriptFailed) {
    failure = "the entry script did not run: " + boot.error;
  }
  return failure;
}

// The run's exit code once it ends after this frame (the boot failed, the game quit, or
// the bound is reached); none while it goes on.
std::optional<int> RunEnd(const Client::Options& o, const Game::BootStatus& boot, int frames) {
  const std::string failure = BootFailure(boot, o);
  if (!failure.empty()) {
    std::fprintf(stderr, "velmora-client: boot failed: %s\n", failure.c_str());
    ClientLog().LogError("boot failed: " + failure);
    return 1;
  }
  if (Engine::Application::QuitRequested()) {
    const int exitCode = Engine::Application::ExitCode();
    if (!o.quiet) std::printf("stopped by the game after %d frames\n", frames);
    ClientLog().LogInfo("stopped by the game after " + std::to_string(frames) + " frames, exit code " +
                        std::to_string(exitCode));
    return exitCode;
  }
  if ((o.frames >= 0 && frames >= o.frames) ||
      (o.seconds >= 0 && Engine::Time::UnscaledTime() >= o.seconds)) {
    if (boot.stage != BootStage::ScriptsHandedOver) {
      std::fprintf(stderr, "velmora-client: boot failed: the first level did not start within the bound\n");
      ClientLog().LogError("boot failed: the first level did not start within the bound of " +
                           std::to_string(frames) + " frames");
      return 1;
    }
    if (!o.quiet) std::printf("bound reached after %d frames\n", frames);
    ClientLog().LogInfo("bound reached after " + std::to_string(frames) + " frames");
    return 0;
  }
  return std::nullopt;
}

// With --diagnostics: the overlay over every scene, its bench open and its frame-rate line
// docked top right and printed once a second of game time, so a headless run shows it.
class DiagnosticsPrinter {
 public:
  explicit DiagnosticsPrinter(const Client::Options& o) : on_(o.diagnostics) {
    if (!on_) return;
    auto* go = Engine::GameObject::Create("Diagnostics");
    system_ = go->AddComponent<Velmora::DiagnosticsSystem>();
    system_->fpsProfiler.dockAnchor = Velmora::DiagnosticsDockAnchor::TopRight;
    system_->Open();
  }
  void AfterFrame() {
    if (!on_ || !system_) return;
    const float now = Engine::Time::UnscaledTime();
    if (now < nextPrint_) return;
    nextPrint_ = now + 1.0f;
    std::printf("[diagnostics] %s\n", system_->fpsProfiler.BuildDockText().c_str());
  }

 private:
  bool on_;
  Engine::Ref<Velmora::DiagnosticsSystem> system_;
  float nextPrint_ = 1.0f;  // the first sample closes after a second
};

// Loads the boot scene and steps frames until the run ends; its exit code.
int RunFrameLoop(const Client::Options& o) {
  RegisterBootScene(o);
  Game::GameStart::ResetBoot();
  const Game::BootStatus& boot = Game::GameStart::Boot();

  Engine::World::RunStartupHooks();
  Engine::SceneManager::LoadScene("Start");
  DiagnosticsPrinter diagnostics(o);

  auto last = Clock::now();
  int frames = 0;
  BootStage lastStage = boot.stage;
  for (;;) {
    Engine::World::Step(WaitForNextFrame(o, last));
    ++frames;
    diagnostics.AfterFrame();

    if (boot.stage != lastStage) {
      lastStage = boot.stage;
      if (boot.stage == BootStage::ScriptsHandedOver)
        ClientLog().LogInfo("boot: the first level " + o.firstLevelBundle + ":" + o.firstLevel +
                            " started the entry script after " + std::to_string(frames) + " frames");
    }
    if (std::optional<int> exitCode = RunEnd(o, boot, frames)) return *exitCode;
  }
}

void ShutDown() {
  Velmora::AssetManager::Dispose();
  Engine::World::Reset();
  Velmora::LogSystem::ClearAppenders();
}

}  // namespace

int main(int argc, char** argv) {
  Client::Options o;
  if (std::optional<int> exitCode = ReadOptions(argc, argv, o)) return *exitCode;
  PrintEngineLog(o.quiet);
  SetPaths(o);
  OpenLogs(o);
  InstallGameSurface(o);
  Platform::ChannelAgent::Library channelAgent;
  SetUpChannelAgent(channelAgent);
  const int exitCode = RunFrameLoop(o);
  ShutDown();
  return exitCode;
}
