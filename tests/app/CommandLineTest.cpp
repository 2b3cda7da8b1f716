/*
 * Checks how a command line becomes a Client::Options, without running the client. Parse turns a
 * list of strings into the argc and argv pair that Client::ParseOptions takes. An empty result
 * means that the line was accepted and a filled one that it was refused; accepted values land in
 * the Options passed in. Each parse starts from a new Options, so no value carries over from one
 * line to the next.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

std::optional<std::string> Parse(std::vector<std::string> args, Client::Options& o) {
  // By convention argv[0] is the program's name, so the first option under test lands at argv[1]:
  // {"--frames", "9"} gives an argc of 3.
  args.insert(args.begin(), "velmora-client");
  std::vector<char*> argv;
  // The pointers reach into the strings of args, so they are taken after the insert, which may
  // move those strings, and hold until the return.
  for (auto& a : args) argv.push_back(a.data());
  return Client::ParseOptions(static_cast<int>(argv.size()), argv.data(), o);
}

TEST(ClientOptions, ParsesEveryOption) {
  Client::Options o;
  ASSERT_FALSE(Parse({"--data-dir",
                      "d",
                      "--package-dir",
                      "p",
                      "--content-url",
                      "http://127.0.0.1:1",
                      "--game-server",
                      "127.0.0.1:2",
                      "--first-level-bundle",
                      "levels/x",
                      "--first-level",
                      "X",
                      "--frames",
                      "9",
                      "--seconds",
                      "1.5",
                      "--fixed-step",
                      "0.02",
                      "--quiet",
                      "--diagnostics"},
                     o));
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.packageDir, "p");
  EXPECT_EQ(o.contentUrl, "http://127.0.0.1:1");
  EXPECT_EQ(o.gameServer, "127.0.0.1:2");
  EXPECT_EQ(o.firstLevelBundle, "levels/x");
  EXPECT_EQ(o.firstLevel, "X");
  EXPECT_EQ(o.frames, 9);
  EXPECT_DOUBLE_EQ(o.seconds, 1.5);
  EXPECT_DOUBLE_EQ(o.fixedStep, 0.02);
  EXPECT_TRUE(o.quiet);
  EXPECT_TRUE(o.diagnostics);
  // Diagnostics are off by default, so the true above comes from the option.
  EXPECT_FALSE(Client::Options().diagnostics);
}

TEST(ClientOptions, RefusesBadCommandLines) {
  // Ports 0 and 65536 lie just outside the accepted range, and 1e20 is more than a 64-bit integer
  // holds. An empty address is refused too, not taken as an option left out.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--frames"},
                                                                {"--frames", "x"},
                                                                {"--frames", "1.5"},
                                                                {"--frames", "1e20"},
                                                                {"--fixed-step", "0"},
                                                                {"--seconds", "-1"},
                                                                {"--bogus"},
                                                                {"--game-server", "127.0.0.1:"},
                                                                {"--game-server", "127.0.0.1"},
                                                                {"--game-server", ""},
                                                                {"--game-server", ":4000"},
                                                                {"--game-server", "host:0"},
                                                                {"--game-server", "host:65536"},
                                                                {"--game-server", "host:40x0"},
                                                                {"--game-server", "host:+40"},
                                                                {"--content-url", "127.0.0.1:8080"},
                                                                {"--content-url", "ftp://host"},
                                                                {"--content-url", "http://"},
                                                                {"--content-url", "https://:80"},
                                                                {"--content-url", ""}}) {
    Client::Options o;
    EXPECT_TRUE(Parse(args, o).has_value()) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
}

TEST(ClientOptions, ContentServerAddresses) {
  // The scheme may be in capitals, and the address is kept as typed, with its case and its
  // trailing slash.
  for (const char* good : {"http://127.0.0.1:1", "https://cdn.example/release/", "HTTP://host"}) {
    Client::Options o;
    EXPECT_FALSE(Parse({"--content-url", good}, o).has_value()) << good;
    EXPECT_EQ(o.contentUrl, good);
  }
}

TEST(ClientOptions, GameServerAddresses) {
  // Ports 1 and 65535 are the two ends of the range, next to the refused 0 and 65536.
  for (const char* good : {"127.0.0.1:1", "localhost:65535", "game.example:4000"}) {
    Client::Options o;
    EXPECT_FALSE(Parse({"--game-server", good}, o).has_value()) << good;
    EXPECT_EQ(o.gameServer, good);
  }
}

}  // namespace
