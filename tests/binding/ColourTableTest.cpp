// The colour-table tool as the client has it: the binding's Lua reader in place, the
// scripts' colour table read from the project folder.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "binding/LuaBinder.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/text/ColorFormatInfo.h"

namespace {

using namespace Engine;
using Game::QTColorFormatInfo;

// Fixture that builds a small project folder on disk and points the application's data path at its
// Assets folder. Error counts are exact, so the console is cleared before each test.
class ColourTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
    LuaBinder::Install();
    // The process ID keeps test processes that run at the same time out of each other's folder.
    // Leftovers under the same name are removed first.
    project =
        std::filesystem::path(::testing::TempDir()) / ("colour_tool_project_" + std::to_string(::getpid()));
    std::filesystem::remove_all(project);
    // The script's folder must exist before Write, since an output stream creates a file but no
    // directories.
    std::filesystem::create_directories(project / "Assets/Game/Lua/modules/common");
    Application::SetDataPath((project / "Assets").string());
  }
  void TearDown() override {
    Application::SetDataPath("");
    std::filesystem::remove_all(project);
  }
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before it is read. A second Write replaces the first script.
  void Write(const char* script) { std::ofstream(project / QTColorFormatInfo::kScript) << script; }
  std::size_t Errors(const std::string& text) {
    return Console::Count(LogType::Error, std::string(QTColorFormatInfo::kScript) + "  " + text);
  }

  std::filesystem::path project;
};

TEST_F(ColourTableTest, TheScriptsTableIsReadSortedAndChecked) {
  std::vector<Game::ColorFormatInfo> colours;
  EXPECT_FALSE(QTColorFormatInfo::ColorFormat(colours)) << "no script: no table";
  EXPECT_EQ(Errors("COLORS表不存在！"), 1u);

  Write(R"(
    COLORS = {
      red2 = {r = 1, g = 0, b = 0, a = 1},
      red10 = {r = 0.5, g = 0, b = 0},
      red1 = {r = 0.9, g = 0, b = 0, a = 0.5},
      blue = {r = 0, g = 0, b = 1, a = 1},
      oops = "not a colour",
      half = {r = 1, g = "no", b = 0},
      [7] = {r = 1, g = 1, b = 1},
    }
  )");
  ASSERT_TRUE(QTColorFormatInfo::ColorFormat(colours));
  // Three of the seven entries are refused: oops is a string, half has a g that is no number, and
  // 7 is not a string key. A bad entry costs itself and not the table.
  ASSERT_EQ(colours.size(), 4u);
  EXPECT_EQ(colours[0].name, "blue");
  // A name without trailing digits gets index 0.
  EXPECT_EQ(colours[0].index, 0);
  EXPECT_EQ(colours[1].name, "red1");
  EXPECT_EQ(colours[2].name, "red2");
  // The order follows the number and not the text, which would put red10 before red2. The name is
  // split into type "red" and index 10.
  EXPECT_EQ(colours[3].name, "red10");
  EXPECT_EQ(colours[3].type, "red");
  EXPECT_EQ(colours[3].index, 10);
  // A colour without an alpha is opaque, while red1 keeps the 0.5 it was given.
  EXPECT_FLOAT_EQ(colours[3].color.a, 1.0f);
  EXPECT_FLOAT_EQ(colours[1].color.a, 0.5f);
  EXPECT_EQ(Errors("COLORS  Typeof(oops's value) is not Color!"), 1u);
  EXPECT_EQ(Errors("COLORS  Typeof(half's value) is not Color!"), 1u);
  EXPECT_EQ(Errors("COLORS  Typeof(7's value) is not Color!"), 1u) << "a number key is no colour name";
}

TEST_F(ColourTableTest, AScriptThatFailsIsLoggedWithItsError) {
  Write("COLORS = {red1 = {r = 1, g = 0, b = 0}}\nerror('half way')");
  std::vector<Game::ColorFormatInfo> colours;
  ASSERT_TRUE(QTColorFormatInfo::ColorFormat(colours)) << "the table was made before the error";
  EXPECT_EQ(colours.size(), 1u);
  ASSERT_EQ(Console::Count(LogType::Error, "half way"), 1u);

  Console::Clear();
  Write("COLORS = {");
  // A script that does not compile never runs, so COLORS is not set. The false result also shows
  // that the table from the previous call is not carried over.
  EXPECT_FALSE(QTColorFormatInfo::ColorFormat(colours));
  EXPECT_EQ(Console::Count(LogType::Error, QTColorFormatInfo::kScript), 2u)
      << "the syntax error, the missing table";
  EXPECT_EQ(Errors("COLORS表不存在！"), 1u);
}

}  // namespace
