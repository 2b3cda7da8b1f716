// The colour-table tool.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/text/ColorFormatInfo.h"

namespace {

using namespace Engine;

class ToolComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
  }
};

TEST_F(ToolComponentsTest, ColourTableIsReadSortedAndChecked) {
  namespace fs = std::filesystem;
  const fs::path project =
      fs::path(::testing::TempDir()) / ("colour_tool_project_" + std::to_string(::getpid()));
  fs::remove_all(project);
  fs::create_directories(project / "Assets/Game/Lua/modules/common");
  Application::SetDataPath((project / "Assets").string());

  std::vector<Game::ColorFormatInfo> colours;
  EXPECT_FALSE(Game::QTColorFormatInfo::ColorFormat(colours)) << "no script: no table";
  EXPECT_EQ(Console::Count(LogType::Error, "Assets/Game/Lua/modules/common/color_enum.lua  COLORS表不存在！"),
            1u);

  std::ofstream(project / Game::QTColorFormatInfo::kScript) << R"(
    COLORS = {
      red2 = {r = 1, g = 0, b = 0, a = 1},
      red10 = {r = 0.5, g = 0, b = 0},
      red1 = {r = 0.9, g = 0, b = 0, a = 0.5},
      blue = {r = 0, g = 0, b = 1, a = 1},
      oops = "not a colour",
    }
  )";
  ASSERT_TRUE(Game::QTColorFormatInfo::ColorFormat(colours));
  ASSERT_EQ(colours.size(), 4u);
  EXPECT_EQ(colours[0].name, "blue");
  EXPECT_EQ(colours[0].index, 0);
  EXPECT_EQ(colours[1].name, "red1");
  EXPECT_EQ(colours[2].name, "red2");
  EXPECT_EQ(colours[3].name, "red10");
  EXPECT_EQ(colours[3].type, "red");
  EXPECT_EQ(colours[3].index, 10);
  EXPECT_FLOAT_EQ(colours[3].color.a, 1.0f);
  EXPECT_FLOAT_EQ(colours[1].color.a, 0.5f);
  EXPECT_EQ(Console::Count(
                LogType::Error,
                "Assets/Game/Lua/modules/common/color_enum.lua  COLORS  Typeof(oops's value) is not Color!"),
            1u);
  Application::SetDataPath("");
}

}  // namespace
