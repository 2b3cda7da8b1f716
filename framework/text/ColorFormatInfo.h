#pragma once
// One entry of the colour-table tool: a colour named in the scripts' colour table.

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

// A development tool: reads the scripts' colour table "COLORS" from
// "Assets/Game/Lua/modules/common/color_enum.lua" in a fresh Lua state and lists its
// colours sorted by type, then index. The path is relative to the project folder (the
// parent of the application's data folder, or the working folder when none is set).
class QTColorFormatInfo {
 public:
  static constexpr const char* kScript = "Assets/Game/Lua/modules/common/color_enum.lua";
  static bool ColorFormat(std::vector<ColorFormatInfo>& out);
};

}  // namespace Game
