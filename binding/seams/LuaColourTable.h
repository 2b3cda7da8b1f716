#pragma once
// The colour-table tool's reader (Game::QTColorFormatInfo::Reader) over a fresh Lua
// state with the standard libraries: runs the script and walks its global table
// "COLORS". A colour is the bridge's colour table: numeric r, g and b, a optional (1).

#include <string>

#include "framework/text/ColorFormatInfo.h"

namespace Game {

class LuaColourTable {
 public:
  static QTColorFormatInfo::TableRead Read(const std::string& source, const std::string& chunkName);
  // Puts Read in place as the tool's reader.
  static void Install();
};

}  // namespace Game
