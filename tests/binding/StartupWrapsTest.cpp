// The start-up and utility classes as the scripts reach them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "shell/boot/ClientOptions.h"
#include "shell/boot/GameManager.h"
#include "shell/lua/LuaManager.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

// Calls the start-up and utility classes from Lua and compares the answers with fixed values,
// native flags or console entries. The fixture adds nothing to its base. Quit requests, client
// options and the world are shared by the whole process, so the tests that touch them clear or
// reset them.
class StartupWrapsTest : public Lua::Testing::LuaBindingTest {};

TEST_F(StartupWrapsTest, UtilityLibraries) {
  EXPECT_EQ(Eval<std::string>("Game.Util.StrMd5('abc')"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(Eval<std::string>("Game.Util.DecodeB64(Game.Util.EncodeB64('héllo'))"), "héllo");
  EXPECT_THAT(Error("Game.Util.DecodeB64('@@@')"), HasSubstr("not a valid Base-64 string"));
  EXPECT_THAT(Error("Game.Util.FileMd5('/no/such/file')"), HasSubstr("md5file() fail, error:"));
  // The shift count wraps at 32, so 33 shifts by 1, and the sign is kept: -8 becomes -4.
  EXPECT_EQ(Eval<int>("Game.Biter._rshift(-8, 33)"), -4);
  // The inner calls give 7 and 2, and 7 xor 2 is 5.
  EXPECT_EQ(Eval<int>("Game.Biter._xor(Game.Biter._or(6, 3), Game.Biter._and(6, 3))"), 5);
  EXPECT_EQ(Eval<int>("Game.RunTimeDetails.Platform"), 1);
  EXPECT_FALSE(Eval<bool>("Game.RunTimeDetails.IsEditor"));
  EXPECT_FALSE(Eval<bool>("Game.RunTimeDetails.FullResPlayer()"));
  EXPECT_EQ(Eval<std::string>("tostring(Game.RunTimeDetails.New())"), "Game.RunTimeDetails");
  EXPECT_THAT(Error("Game.RunTimeDetails.Platform = 2"), HasSubstr("Platform"));
}

TEST_F(StartupWrapsTest, GameToolsFormatAndSplitPaths) {
  EXPECT_EQ(Eval<std::string>("Game.GameTools.formatString('{0}-{1}', 3, 'b')"), "3-b");
  EXPECT_EQ(Eval<std::string>("Game.GameTools.formatString('{2}{1}{0}', 1, 2, 3)"), "321");
  // A single table supplies the values, and placeholders count from 0: {3} picks the fourth
  // element, 'd'.
  EXPECT_EQ(Eval<std::string>("Game.GameTools.formatString('{0}{3}', {'a', 2, 3, 'd'})"), "ad");
  // Channels are cut down, not rounded: 0.5 * 255 = 127.5 gives 7F. Alpha is left out.
  EXPECT_EQ(Eval<std::string>("Game.GameTools.ColorToBBCode({r = 1, g = 0.5, b = 0, a = 0})"), "[FF7F00]");
  // The points are about 1.41 apart and the result is true for 2, so the question is whether the
  // given distance is the longer one, not the gap between the points.
  EXPECT_TRUE(Eval<bool>("Game.GameTools.isDisLonger(2, {x = 0, y = 0, z = 0}, {x = 1, y = 1, z = 0})"));
  EXPECT_EQ(Eval<std::string>("Game.GameTools.GetPathFileName('ui/icons/gold.png')"), "gold");
  EXPECT_EQ(Eval<std::string>("Game.GameTools.GetPathForder('ui/icons/gold.png')"), "ui/icons/");
  // The text contains "cat" three times, but the one inside "catalogue" does not count.
  EXPECT_EQ(Eval<int>("Game.GameTools.GetWholeWordMatchCount('a cat, a catalogue, a cat', 'cat')"), 2);
  EXPECT_FALSE(Eval<bool>("Game.GameTools.IsWholeWordMatch('catalogue', 'cat')"));
  Run(R"(
    local root = Engine.GameObject.New('Root')
    local child = Engine.GameObject.New('Child')
    child.transform.parent = root.transform
    Game.GameTools.setLayerRecursively(root, 5)
    assert(child.layer == 5)
    assert(Game.GameTools.FindChildPath(child.transform, nil) == 'Root/Child')
  )");
  // An unmatched parenthesis raises an error, so the word is not taken as plain text; special
  // characters in it matter.
  EXPECT_THAT(Error("Game.GameTools.IsWholeWordMatch('x', '(')"), HasSubstr("IsWholeWordMatch"));
}

TEST_F(StartupWrapsTest, GameManagerQuitsThroughItsSingleton) {
  Engine::GameObject::Create("Game")->AddComponent<Game::GameManager>();
  EXPECT_TRUE(Eval<bool>("Game.GameManager.IsExisted"));
  EXPECT_TRUE(Eval<bool>("Game.GameManager.Singleton() ~= nil"));
  Run("Game.GameManager.StopGame()");
  EXPECT_TRUE(Engine::Application::QuitRequested());
  // The request would otherwise stay set for the tests that follow in the same process.
  Engine::Application::ResetQuit();
}

TEST_F(StartupWrapsTest, ClientOptionsReachTheScripts) {
  // Options left by an earlier test would break the checks on the absent contentUrl.
  Game::ClientOptions::Clear();
  Game::ClientOptions::Set("gameServer", "127.0.0.1:4000");
  EXPECT_EQ(Eval<std::string>("Game.ClientOptions.Get('gameServer')"), "127.0.0.1:4000");
  EXPECT_FALSE(Eval<bool>("Game.ClientOptions.Has('contentUrl')"));
  // A missing option reads as an empty string, not nil, so only Has tells it apart from one set to
  // empty.
  EXPECT_EQ(Eval<std::string>("Game.ClientOptions.Get('contentUrl')"), "");
}

TEST_F(StartupWrapsTest, DebugerWritesToTheConsoleWithTheLuaTrace) {
  using Engine::Console;
  using Engine::LogType;
  Run("Game.Debuger.Log('plain line'); Game.Debuger.LogError('bad line'); Game.Debuger.LuaLogError('no host "
      "yet')");
  EXPECT_EQ(Console::Count(LogType::Log, "plain line"), 1u);
  EXPECT_EQ(Console::Count(LogType::Error, "bad line"), 1u);
  EXPECT_EQ(Console::Count(LogType::Error, "no host yet"), 1u);  // as it came: no trace without a host
  EXPECT_THAT(Error("Game.Debuger.LuaLogError()"),
              HasSubstr("invalid arguments to method: Game.Debuger.LuaLogError"));

  // With the host, script errors carry the stack trace, and the context names its object.
  auto* host = Engine::GameObject::Create("Host")->AddComponent<Game::LuaManager>();
  // Runs in the host's own state, not the fixture's. The object is created first because the
  // context argument looks it up by name.
  host->LuaState()->DoString(
      "Engine.GameObject.New('hero'); Game.Debuger.LuaLogError('boom', Engine.GameObject.Find('hero'))");
  // Exactly one entry has a trace, which also confirms that the error logged before the host
  // existed went out without one.
  EXPECT_EQ(Console::Count(LogType::Error, "stack traceback"), 1u);
  EXPECT_EQ(Console::Count(LogType::Error, "(context: hero)"), 1u);
  // Removes the host, so that a later test does not find it.
  Engine::World::Reset();
}

}  // namespace
