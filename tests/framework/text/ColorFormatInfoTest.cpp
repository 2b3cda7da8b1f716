// The colour-table tool over its reader.
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/text/ColorFormatInfo.h"

namespace {

using namespace Engine;

// The console is cleared for each test because the checks count exact log lines, which would
// otherwise include those of earlier tests.
class ToolComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Console::Clear();
  }
};

TEST_F(ToolComponentsTest, ColourTableComesFromTheReaderSortedAndChecked) {
  using Game::QTColorFormatInfo;
  // The reader installed below captures locals by reference and outlives the test body unless
  // removed. A destructor removes it even when the ASSERT returns early.
  struct Uninstall {
    ~Uninstall() { QTColorFormatInfo::Reader() = nullptr; }
  } uninstall;
  const std::string prefix = QTColorFormatInfo::kScript;
  std::vector<Game::ColorFormatInfo> colours;
  EXPECT_FALSE(QTColorFormatInfo::ColorFormat(colours)) << "no reader: no table";
  EXPECT_EQ(Console::Count(LogType::Error, prefix + "  COLORS表不存在！"), 1u);

  QTColorFormatInfo::TableRead table;
  std::string chunk;
  // Returns a copy of table as it stands at the call, so changing the local is enough to script
  // the next read.
  QTColorFormatInfo::Reader() = [&](const std::string&, const std::string& name) {
    chunk = name;
    return table;
  };
  table.scriptError = "color_enum.lua:3: unexpected symbol";
  EXPECT_FALSE(QTColorFormatInfo::ColorFormat(colours));
  EXPECT_EQ(chunk, prefix);
  EXPECT_EQ(Console::Count(LogType::Error, prefix + "  color_enum.lua:3: unexpected symbol"), 1u);
  // The count is running: a script error logs its own line and then the missing-table line a
  // second time.
  EXPECT_EQ(Console::Count(LogType::Error, prefix + "  COLORS表不存在！"), 2u);

  const glm::vec4 red(1, 0, 0, 1);
  table = {"",
           true,
           {{"red2", true, red},
            {"red10", true, red},
            {"red1", true, glm::vec4(0.9f, 0, 0, 0.5f)},
            {"blue", true, glm::vec4(0, 0, 1, 1)},
            {"oops", true, std::nullopt},
            {"7", false, red},
            {"gold1.5", true, red}}};
  ASSERT_TRUE(QTColorFormatInfo::ColorFormat(colours));
  std::vector<std::string> seen;
  seen.reserve(colours.size());
  for (const auto& c : colours) seen.push_back(c.name + "|" + c.type + "|" + std::to_string(c.index));
  // Digits leave the name to form the type and the index, with 0 when there are none. Sorting goes
  // by type and then by index as a number, so red10 follows red2. The last two bad rows are logged
  // and left out, while the rest still load.
  EXPECT_EQ(seen, (std::vector<std::string>{"blue|blue|0", "gold1.5|gold.|1", "red1|red|1", "red2|red|2",
                                            "red10|red|10"}));
  EXPECT_FLOAT_EQ(colours[2].color.a, 0.5f);
  EXPECT_EQ(Console::Count(LogType::Error, prefix + "  COLORS  Typeof(oops's value) is not Color!"), 1u);
  EXPECT_EQ(Console::Count(LogType::Error, prefix + "  COLORS  Typeof(7's value) is not Color!"), 1u);
}

}  // namespace
