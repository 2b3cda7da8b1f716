// Runs the client executable on the example content against the example servers.
#include <sys/wait.h>
#include <unistd.h>

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "examples/content-server/ContentServer.h"
#include "examples/game-server/GameServer.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

struct ClientRun {
  int exitCode = -1;
  std::string output;
};

// Runs a shell command and keeps what it prints on both streams.
ClientRun RunCommand(const std::string& cmd) {
  ClientRun r;
  std::FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

ClientRun RunClient(const std::string& args) { return RunCommand(std::string(CLIENT_EXE) + " " + args); }

// A fresh folder of its own (other builds may run the same tests on this machine).
fs::path MakeTempDir(const std::string& prefix) {
  std::string pattern = (fs::path(::testing::TempDir()) / (prefix + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Where `first` appears before `then` in `text` (both present).
::testing::AssertionResult InOrder(const std::string& text, const std::string& first,
                                   const std::string& then) {
  const auto a = text.find(first), b = text.find(then);
  if (a == std::string::npos || b == std::string::npos || a > b)
    return ::testing::AssertionFailure() << "\"" << first << "\" before \"" << then << "\" in:\n" << text;
  return ::testing::AssertionSuccess();
}

// A loopback port that refuses connections for as long as it lives: bound, not listening.
class RefusingPort {
 public:
  RefusingPort() : socket_(io_) {
    socket_.open(asio::ip::tcp::v4());
    socket_.bind({asio::ip::make_address_v4("127.0.0.1"), 0});
  }
  std::uint16_t Port() const { return socket_.local_endpoint().port(); }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
};

// A game server that answers the first bytes of its one connection with a frame of a bad
// length, then waits for the client to close.
class BadFrameServer {
 public:
  static constexpr const char* kHex =
      "01000000DEADBEEF";  // the bytes as the client's debug record shows them
  BadFrameServer() : acceptor_(io_, {asio::ip::make_address_v4("127.0.0.1"), 0}), socket_(io_) {
    acceptor_.async_accept(socket_, [this](const asio::error_code& ec) {
      if (ec) return;
      socket_.async_read_some(asio::buffer(in_), [this](const asio::error_code& ec, std::size_t) {
        if (ec) return;
        asio::async_write(socket_, asio::buffer(reply_), [this](const asio::error_code&, std::size_t) {
          socket_.async_read_some(asio::buffer(in_), [](const asio::error_code&, std::size_t) {});
        });
      });
    });
    thread_ = std::thread([this] { io_.run(); });
  }
  ~BadFrameServer() {
    io_.stop();
    thread_.join();
  }
  std::uint16_t Port() const { return acceptor_.local_endpoint().port(); }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  asio::ip::tcp::socket socket_;
  std::uint8_t in_[4096];
  const std::uint8_t reply_[8] = {0x01, 0x00, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF};
  std::thread thread_;
};

class ClientEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    data_ = MakeTempDir(std::string("client_") + info->name() + "_");
    ASSERT_FALSE(data_.empty());
    ASSERT_TRUE(game_.Start(0));
    ASSERT_TRUE(content_.Start(0));
  }
  void TearDown() override {
    game_.Stop();
    content_.Stop();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  std::string Args(const std::string& extra = "") const {
    return "--data-dir " + data_.string() + " --package-dir " + EXAMPLE_PACKAGE + " --content-url " +
           content_.BaseUrl() + " --game-server 127.0.0.1:" + std::to_string(game_.Port()) + kSteps + extra;
  }
  // Frames of a millisecond: the client sleeps at least that long after each fixed step,
  // so game time never runs ahead of real time. The script's time-outs for the servers
  // and the frame bound are then at least as long in real time as they say (the bound
  // 50 s and more), and a busy machine cannot make them run out before the work is done.
  static constexpr const char* kSteps = " --fixed-step 0.001 --frames 50000 ";

  fs::path data_;
  GameServer::Server game_{[](const std::string&) {}};
  ContentServer::Server content_{EXAMPLE_SERVER_ROOT, [](const std::string&) {}};
};

TEST_F(ClientEndToEnd, BootsTheExampleAndWalksEveryMainPathToACleanStop) {
  const ClientRun r = RunClient(Args());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line :
       {"[example] entry script ran",
        "[example] timer: ok",
        "[example] asset loaded by id: ok",
        "[example] json: ok",
        "[example] lpeg: ok",
        "[example] file information from the content server: ok",
        "[example] bundle update: ok",
        "[example] news: ok (Patch 1.0.1",
        "[example] connected to the game server: ok",
        "[example] message answered: ok (welcome, traveller",
        "[example] channel login: ok (account guest-1001, token=****7f3a)",
        "[example] channel purchase: ok",
        "[example] scene Home: ok",
        "[example] scene Harbor: ok (main Harbor, unimportant HarborMarket)",
        "[example] back to scene Home: ok (Harbor and HarborMarket released)",
        "[example] cut-scene asks for its actor 'hero'",
        "[example] cut-scene: ok (ready, greet, bow, finished)",
        "[example] skill Slash trigger points: Anim_attack_, Hit, SkillFeatureAnimTriggered",
        "[example] skill Slash: ok (played, hit, completed)",
        "[example] quality tier: ok (Middle -> High: sun SunHigh, ambient 0.50 0.50 0.55,",
        "top light 0.80 x 1.50, rim light 0.50, names Low/Middle/High)",
        "[example] scene World: ok",
        "[example] following: ok (camera 0.00 1.00 -10.00, follower 0.00 3.00 -10.00)",
        "[example] terrain height: ok (GetHeight(3, 4) = 2.05)",
        "[example] arrow trail: ok (8 arrows, the first at -4.00 2.05 0.50)",
        "[example] day and night: ok (",
        "[example] ghost: ok (Runner Ghost, 1 part(s))",
        "[example] footprint: ok (Footprints Mesh, 64 vertices, first corner 0.75 2.02 3.50)",
        "[example] effect control: ok (fade-out, finished)",
        "[example] beats: ok",
        "[example] done with 0 failure(s)",
        "stopped by the game after"}) {
    EXPECT_THAT(r.output, HasSubstr(line));
  }
  EXPECT_THAT(r.output, Not(HasSubstr("FAILED")));
  // Every component type and field of the levels, the world level's among them, is known.
  EXPECT_THAT(r.output, Not(HasSubstr("unknown component type")));
  EXPECT_THAT(r.output, Not(HasSubstr("' is unknown on ")));
  EXPECT_THAT(r.output, Not(HasSubstr("example-login-token"))) << "the login token is never shown in full";
  EXPECT_GE(game_.FramesReceived(), 1u);
  EXPECT_GE(content_.Requests(), 2u) << "file information and the newer bundle";
  // A clean run's log says how it was set up, that the boot got through and why it ended.
  const std::string log = ReadFile(data_ / "Log" / "DiagnosisLog.txt");
  EXPECT_THAT(log, HasSubstr("[Info][Client]["));
  EXPECT_THAT(log, HasSubstr("]: start: data folder " + data_.string()));
  EXPECT_THAT(log, HasSubstr("]: boot: the first level levels/first:First started the entry script"));
  EXPECT_THAT(log, HasSubstr("]: stopped by the game after"));
  EXPECT_THAT(r.output, Not(HasSubstr("[Client]["))) << "the client's records stay out of the console";
}

TEST_F(ClientEndToEnd, AMissingFirstLevelFailsTheBootWithOneClearLine) {
  const ClientRun r = RunClient(Args("--first-level-bundle levels/missing"));
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("Load Fist Level Error!=>"));
  EXPECT_THAT(r.output, HasSubstr("velmora-client: boot failed:"));
  EXPECT_THAT(r.output, Not(HasSubstr("[example] entry script ran")));
}

// Without a package the client once awaited the null manifest handle and crashed
// (exit 139); now the boot fails with one line saying what the package folder lacks.
TEST_F(ClientEndToEnd, WithoutAUsablePackageFolderTheBootFailsWithItsReason) {
  const fs::path empty = data_ / "empty";
  fs::create_directories(empty);
  const fs::path notAFolder = data_ / "package.txt";
  std::ofstream(notAFolder) << "not a package";
  // A copy of the package whose manifest bundle is not a bundle.
  const fs::path damaged = data_ / "damaged";
  fs::copy(EXAMPLE_PACKAGE, damaged, fs::copy_options::recursive);
  std::ofstream(damaged / "AssetBundle" / "AssetBundle", std::ios::binary | std::ios::trunc) << "garbage";
  struct Case {
    const char* name;
    std::string args;
    const char* reason;
  };
  const std::string data = " --data-dir " + (data_ / "data").string() + kSteps;
  for (const Case& c : std::vector<Case>{
           {"none given", data, "no package folder was given (--package-dir)"},
           {"missing", data + "--package-dir " + (data_ / "missing").string(), "does not exist"},
           {"empty", data + "--package-dir " + empty.string(), "is empty"},
           {"a file", data + "--package-dir " + notAFolder.string(), "is not a folder"},
           {"damaged manifest", data + "--package-dir " + damaged.string(), "holds no readable manifest"},
       }) {
    const ClientRun r = RunClient(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.name << "\n" << r.output;
    EXPECT_THAT(r.output, HasSubstr("velmora-client: boot failed: Load Fist Level Error!=>")) << c.name;
    EXPECT_THAT(r.output, HasSubstr("the local manifest \"AssetBundle\" did not load")) << c.name;
    EXPECT_THAT(r.output, HasSubstr(c.reason)) << c.name << "\n" << r.output;
    EXPECT_THAT(ReadFile(data_ / "data" / "Log" / "DiagnosisLog.txt"), HasSubstr("[Error][Client]["))
        << c.name << ": the reason is in the diagnosis log too";
  }

  // A package folder the client may not read; the superuser reads every folder, so
  // there the case says nothing and is left out.
  if (geteuid() != 0) {
    const fs::path locked = data_ / "locked";
    fs::copy(EXAMPLE_PACKAGE, locked, fs::copy_options::recursive);
    fs::permissions(locked, fs::perms::none);
    const ClientRun r = RunClient(data + "--package-dir " + locked.string());
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr("cannot be read: Permission denied")) << r.output;
  }

  // Run bare, as the README names it: the data folder lands in the working folder.
  const ClientRun bare = RunCommand("cd " + empty.string() + " && " + CLIENT_EXE + kSteps);
  EXPECT_EQ(bare.exitCode, 1) << bare.output;
  EXPECT_THAT(bare.output, HasSubstr("no package folder was given"));
  EXPECT_TRUE(fs::exists(empty / "velmora-data" / "Log" / "DiagnosisLog.txt"));
}

// The engine builds a level at the end of the frame its load was asked in; one it could
// not build once left the boot waiting for ever.
TEST_F(ClientEndToEnd, AFirstLevelTheEngineCannotBuildFailsTheBoot) {
  const ClientRun r =
      RunClient("--data-dir " + data_.string() + " --package-dir " + BROKEN_LEVEL_PACKAGE + kSteps);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_THAT(r.output,
              HasSubstr("velmora-client: boot failed: Load Fist Level Error!=>unknown component type "
                        "'NoSuchComponent' on 'GameManager'"));
}

// The guide's smallest game (docs/lua-guide.md), built by the bundle builder, runs as
// the guide says.
TEST_F(ClientEndToEnd, TheGuidesFirstGameRunsToItsStop) {
  const std::string args = "--data-dir " + data_.string() + " --package-dir " + FIRST_GAME_PACKAGE + kSteps;
  const ClientRun r = RunClient(args);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line :
       {" frames in\n[first-game] text: Hello from a text asset.\n", "[first-game] material: Red\n",
        "[first-game] texture: Grass\n", "[first-game] skill Jab: trigger points Anim_attack_, Hit\n",
        "[first-game] scored 10 points\n", "[first-game] stopping\nstopped by the game after"})
    EXPECT_THAT(r.output, HasSubstr(line));
  EXPECT_THAT(r.output, Not(HasSubstr("[error]")));

  // A loose script in <data-dir>/ExternalLua wins over the bundle's: here an entry
  // script without LateUpdateBeat, which stops every beat.
  fs::create_directories(data_ / "ExternalLua");
  std::ofstream(data_ / "ExternalLua" / "Main.lua")
      << "UpdateBeat = event('Update')\nFixedUpdateBeat = event('FixedUpdate')\n"
         "UpdateBeat:Add(function() print('update fired') end)\nprint('loose entry script ran')\n";
  const ClientRun loose = RunClient("--data-dir " + data_.string() + " --package-dir " + FIRST_GAME_PACKAGE +
                                    " --fixed-step 0.001 --frames 20");
  EXPECT_EQ(loose.exitCode, 0) << loose.output;
  EXPECT_THAT(loose.output, HasSubstr("loose entry script ran"));
  EXPECT_THAT(loose.output, HasSubstr("[error] Lua table LateUpdateBeat not exists"));
  EXPECT_THAT(loose.output, Not(HasSubstr("update fired")));
}

TEST_F(ClientEndToEnd, TheDiagnosticsOptionPrintsTheFrameRateDockLineOnceASecond) {
  // An entry script that idles, so the run lasts until the bound: 200 frames of 1/64 s.
  fs::create_directories(data_ / "ExternalLua");
  std::ofstream(data_ / "ExternalLua" / "Main.lua")
      << "UpdateBeat = event('Update')\nLateUpdateBeat = event('LateUpdate')\n"
         "FixedUpdateBeat = event('FixedUpdate')\nprint('idle entry script ran')\n";
  const std::string args = "--data-dir " + data_.string() + " --package-dir " + FIRST_GAME_PACKAGE +
                           " --fixed-step 0.015625 --frames 200 --diagnostics";
  const ClientRun r = RunClient(args);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string line =
      "[diagnostics] <color=#47FF6EFF><b>FPS: 64 [15.62500ms] </b></color><color=#47FF6EFF><b>AVG: "
      "64</b></color>\n";
  std::size_t count = 0;
  for (auto at = r.output.find(line); at != std::string::npos; at = r.output.find(line, at + 1)) ++count;
  EXPECT_EQ(count, 3u) << r.output;  // at 1, 2 and 3 seconds
  EXPECT_TRUE(InOrder(r.output, "idle entry script ran", "[diagnostics]"));
  // Without the option nothing of the overlay is printed.
  const ClientRun plain = RunClient("--data-dir " + data_.string() + " --package-dir " + FIRST_GAME_PACKAGE +
                                    " --fixed-step 0.015625 --frames 100");
  EXPECT_EQ(plain.exitCode, 0) << plain.output;
  EXPECT_THAT(plain.output, Not(HasSubstr("[diagnostics]")));
}

TEST_F(ClientEndToEnd, AFailedDownloadIsPrintedWithItsReason) {
  // The content server without the newer news bundle: its download ends with a 404.
  const fs::path root = data_.string() + "_server";
  fs::remove_all(root);
  fs::copy(EXAMPLE_SERVER_ROOT, root, fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(root / "news" / "today"));
  ContentServer::Server content{root.string(), [](const std::string&) {}};
  ASSERT_TRUE(content.Start(0));
  const std::string args = "--data-dir " + data_.string() + " --package-dir " + EXAMPLE_PACKAGE +
                           " --content-url " + content.BaseUrl() +
                           " --game-server 127.0.0.1:" + std::to_string(game_.Port()) + kSteps;
  const ClientRun r = RunClient(args);
  content.Stop();
  EXPECT_THAT(r.output, HasSubstr("[download] news/today: failed: 404\n"));
  EXPECT_THAT(r.output, Not(HasSubstr("[download] news/today: finished")));
  EXPECT_THAT(r.output, HasSubstr("[download] file_json.txt: finished"));
}

TEST_F(ClientEndToEnd, ADiagnosisLogThatCannotBeOpenedSaysWhy) {
  // A folder where the file should be: the open fails with the system's reason.
  fs::create_directories(data_ / "Log" / "DiagnosisLog.txt");
  const ClientRun r = RunClient(Args("--first-level-bundle levels/missing"));
  EXPECT_THAT(r.output, HasSubstr("velmora-client: LogFile: cannot open '" +
                                  (data_ / "Log" / "DiagnosisLog.txt").string() +
                                  "': Is a directory (going on without the diagnosis log)"));
  EXPECT_EQ(r.exitCode, 1) << "the run goes on to its own end\n" << r.output;
}

TEST_F(ClientEndToEnd, HelpAndBadOptions) {
  ClientRun r = RunClient("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.output, HasSubstr("--content-url URL"));
  EXPECT_THAT(r.output, HasSubstr("--diagnostics"));
  r = RunClient("--frames");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.output, HasSubstr("bad or missing value for --frames"));
  for (const char* address : {"127.0.0.1:", "127.0.0.1"}) {
    r = RunClient(Args(std::string("--game-server ") + address));
    EXPECT_EQ(r.exitCode, 2) << address << "\n" << r.output;
    EXPECT_THAT(r.output, HasSubstr("bad or missing value for --game-server"));
    EXPECT_THAT(r.output, Not(HasSubstr("[example]"))) << "refused before anything runs";
  }
  for (const char* url : {"127.0.0.1:8080", "ftp://127.0.0.1", "file:///tmp/x"}) {
    r = RunClient(Args(std::string("--content-url ") + url));
    EXPECT_EQ(r.exitCode, 2) << url << "\n" << r.output;
    EXPECT_THAT(r.output,
                HasSubstr("bad or missing value for --content-url (expected an http:// or https://"));
    EXPECT_THAT(r.output, Not(HasSubstr("[example]"))) << "refused before anything runs";
  }
}

TEST_F(ClientEndToEnd, OnTheRealClockTheFramesAreCappedFromTheFirstFrame) {
  // Without a cap until the level sets one, a bound of a few hundred frames ran out
  // before the first level had loaded.
  const ClientRun r =
      RunClient("--data-dir " + data_.string() + " --package-dir " + EXAMPLE_PACKAGE + " --frames 300");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("[example] done with 0 failure(s)"));
  EXPECT_THAT(r.output, HasSubstr("stopped by the game after"));
}

TEST_F(ClientEndToEnd, RawServerBytesGoToTheDiagnosisLogOnlyAndPrintsKeepTheirPlace) {
  BadFrameServer bad;
  const ClientRun r = RunClient(Args("--game-server 127.0.0.1:" + std::to_string(bad.Port())));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("SocketClient frame length error"));
  EXPECT_THAT(r.output, Not(HasSubstr(BadFrameServer::kHex))) << "raw bytes are debug records";
  // The scripts' prints on stdout come out where they were made, between the errors on stderr.
  EXPECT_TRUE(InOrder(r.output, "diagnosis log:", "[example] entry script ran"));
  EXPECT_TRUE(
      InOrder(r.output, "[example] connected to the game server: ok", "SocketClient frame length error"));
  EXPECT_TRUE(InOrder(r.output, "SocketClient frame length error", "[example] message answered: FAILED"));
  EXPECT_THAT(ReadFile(data_ / "Log" / "DiagnosisLog.txt"), HasSubstr(std::string("[Debug][SocketClient]")));
  EXPECT_THAT(ReadFile(data_ / "Log" / "DiagnosisLog.txt"), HasSubstr(BadFrameServer::kHex));

  BadFrameServer again;
  const ClientRun verbose =
      RunClient(Args("--verbose --game-server 127.0.0.1:" + std::to_string(again.Port())));
  EXPECT_THAT(verbose.output, HasSubstr(BadFrameServer::kHex));
  // --verbose changes the console only: the log holds the same records.
  EXPECT_THAT(ReadFile(data_ / "Log" / "DiagnosisLog.txt"), HasSubstr(BadFrameServer::kHex));
  EXPECT_THAT(ReadFile(data_ / "Log" / "DiagnosisLog.txt"), HasSubstr("]: stopped by the game after"));
}

// The example run as the README gives it, on this build: its exit code follows the
// example's own steps, and it leaves nothing behind.
class RunExampleScript : public ::testing::Test {
 protected:
  void SetUp() override {
    tmp_ = MakeTempDir("run_example_");
    ASSERT_FALSE(tmp_.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(tmp_, ec);
  }
  ClientRun Run(const std::string& clientArgs) const {
    return RunCommand("TMPDIR=" + tmp_.string() + " VELMORA_BUILD_DIR=" + BUILD_DIR + " bash " + RUN_EXAMPLE +
                      " " + clientArgs);
  }
  fs::path tmp_;
};

TEST_F(RunExampleScript, FailsWhenTheExamplesStepsFailAndRemovesItsFolder) {
  ClientRun r = Run("");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_THAT(r.output, HasSubstr("[example] done with 0 failure(s)"));
  EXPECT_THAT(r.output, HasSubstr("--- diagnosis log"));
  EXPECT_TRUE(fs::is_empty(tmp_)) << "the run's folder is removed";

  RefusingPort refusing;  // a later --game-server wins over the script's
  r = Run("--game-server 127.0.0.1:" + std::to_string(refusing.Port()));
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("[example] connected to the game server: FAILED"));
  EXPECT_THAT(r.output, HasSubstr("[example] done with 1 failure(s)"));
  EXPECT_TRUE(fs::is_empty(tmp_));
}

}  // namespace
