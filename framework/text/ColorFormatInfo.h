#pragma once
// One entry of the colour-table tool: a colour named in the scripts' colour table.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Game {

struct ColorFormatInfo {
  ColorFormatInfo(std::string name_, std::string type_, int index_, glm::vec4 color_)
      : name(std::move(name_)), type(std::move(type_)), index(index_), color(color_) {}
  std::string name;
  std::string type;
  int index;
  glm::vec4 color;
};

// One entry of the scripts' colour table as the colour-table tool's reader finds it.
struct ColourTableEntry {
  std::string key;  // the key as text
  bool stringKey = false;
  std::optional<glm::vec4> colour;  // none when the value is no colour
};

// A development tool: reads the scripts' colour table "COLORS" from
// "Assets/Game/Lua/modules/common/color_enum.lua" in a fresh Lua state and lists its
// colours sorted by type, then index. The path is relative to the project folder (the
// parent of the application's data folder, or the working folder when none is set).
class QTColorFormatInfo {
 public:
  static constexpr const char* kScript = "Assets/Game/Lua/modules/common/color_enum.lua";

  // What the reader found: the script's error text (empty when it ran), whether the
  // global table "COLORS" exists, and its entries.
  struct TableRead {
    std::string scriptError;
    bool found = false;
    std::vector<ColourTableEntry> entries;
  };
  // The seam to the scripts: runs `source` (named `chunkName`) in a fresh state and reads
  // its colour table. The binding puts the Lua reader in place at start-up; without a
  // reader there is no table.
  using TableReader = std::function<TableRead(const std::string& source, const std::string& chunkName)>;
  static TableReader& Reader();

  static bool ColorFormat(std::vector<ColorFormatInfo>& out);
};

}  // namespace Game
