// Runs the client executable on the example content against the example servers.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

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

ClientRun RunClient(const std::string& args) {
  ClientRun r;
  const std::string cmd = std::string(CLIENT_EXE) + " " + args + " 2>&1";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class ClientEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    data_ = fs::path(::testing::TempDir()) / (std::string("client_") + info->name());
    fs::remove_all(data_);
    ASSERT_TRUE(game_.Start(0));
    ASSERT_TRUE(content_.Start(0));
  }
  void TearDown() override {
    game_.Stop();
    content_.Stop();
  }
  std::string Args(const std::string& extra = "") const {
    return "--data-dir " + data_.string() + " --package-dir " + EXAMPLE_PACKAGE + " --content-url " +
           content_.BaseUrl() + " --game-server 127.0.0.1:" + std::to_string(game_.Port()) +
           " --fixed-step 0.033 --frames 2000 " + extra;
  }

  fs::path data_;
  GameServer::Server game_{[](const std::string&) {}};
  ContentServer::Server content_{EXAMPLE_SERVER_ROOT, [](const std::string&) {}};
};

TEST_F(ClientEndToEnd, BootsTheExampleAndWalksEveryMainPathToACleanStop) {
  const ClientRun r = RunClient(Args());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* line : {"[example] entry script ran", "[example] timer: ok", "[example] asset loaded by id: ok",
                           "[example] json: ok", "[example] lpeg: ok",
                           "[example] file information from the content server: ok", "[example] bundle update: ok",
                           "[example] news: ok (Patch 1.0.1", "[example] connected to the game server: ok",
                           "[example] message answered: ok (welcome, traveller",
                           "[example] channel login: ok (account guest-1001, token=****7f3a)",
                           "[example] channel purchase: ok", "[example] beats: ok",
                           "[example] done with 0 failure(s)", "stopped by the game after"}) {
    EXPECT_THAT(r.output, HasSubstr(line));
  }
  EXPECT_THAT(r.output, Not(HasSubstr("FAILED")));
  EXPECT_THAT(r.output, Not(HasSubstr("example-login-token"))) << "the login token is never shown in full";
  EXPECT_GE(game_.FramesReceived(), 1u);
  EXPECT_GE(content_.Requests(), 2u) << "file information and the newer bundle";
  EXPECT_TRUE(fs::exists(data_ / "Log" / "DiagnosisLog.txt"));
}

TEST_F(ClientEndToEnd, AMissingFirstLevelFailsTheBootWithOneClearLine) {
  const ClientRun r = RunClient(Args("--first-level-bundle levels/missing"));
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_THAT(r.output, HasSubstr("Load Fist Level Error!=>"));
  EXPECT_THAT(r.output, HasSubstr("velmora-client: boot failed:"));
  EXPECT_THAT(r.output, Not(HasSubstr("[example] entry script ran")));
}

TEST_F(ClientEndToEnd, AFailedDownloadIsPrintedWithItsReason) {
  // The content server without the newer news bundle: its download ends with a 404.
  const fs::path root = data_.string() + "_server";
  fs::remove_all(root);
  fs::copy(EXAMPLE_SERVER_ROOT, root, fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(root / "news" / "today"));
  ContentServer::Server content{root.string(), [](const std::string&) {}};
  ASSERT_TRUE(content.Start(0));
  const std::string args = "--data-dir " + data_.string() + " --package-dir " + EXAMPLE_PACKAGE + " --content-url " +
                           content.BaseUrl() + " --game-server 127.0.0.1:" + std::to_string(game_.Port()) +
                           " --fixed-step 0.033 --frames 2000";
  const ClientRun r = RunClient(args);
  content.Stop();
  EXPECT_THAT(r.output, HasSubstr("[download] news/today: failed: 404\n"));
  EXPECT_THAT(r.output, Not(HasSubstr("[download] news/today: finished")));
  EXPECT_THAT(r.output, HasSubstr("[download] file_json.txt: finished"));
}

TEST_F(ClientEndToEnd, HelpAndBadOptions) {
  ClientRun r = RunClient("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_THAT(r.output, HasSubstr("--content-url URL"));
  r = RunClient("--frames");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_THAT(r.output, HasSubstr("bad or missing value for --frames"));
}

}  // namespace
