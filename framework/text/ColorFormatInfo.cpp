/*
 * Lists the colours of a script's COLORS table for a development tool. ColorFormat loads the
 * script text, hands it to the installed reader, turns each string-keyed colour into a record
 * whose type and index come from its key, and appends the records in sorted order. Script errors
 * and unusable entries are logged and do not stop the run; a missing table does.
 */
#include "framework/text/ColorFormatInfo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace Game {
namespace {

std::string ScriptPath() {
  const std::string& data = Engine::Application::DataPath();
  if (data.empty()) return QTColorFormatInfo::kScript;
  return (std::filesystem::path(data).parent_path() / QTColorFormatInfo::kScript).string();
}

// Keeps only the key's digits and points, then reads the whole number in front: "Red12" gives 12,
// while "Red" and "a1.2.3" give 0.
int IndexOf(const std::string& key) {
  static const std::regex notDigitOrPoint("[^\\d.\\d]");
  static const std::regex number("^[+-]?\\d*[.]?\\d*$");
  const std::string rest = std::regex_replace(key, notDigitOrPoint, "");
  if (rest.empty() || !std::regex_match(rest, number)) return 0;
  try {
    return static_cast<int>(std::stol(rest));  // "12.5" counts as 12
  } catch (const std::exception&) {
    return 0;  // "." alone, or out of range
  }
}

}  // namespace

QTColorFormatInfo::TableReader& QTColorFormatInfo::Reader() {
  static TableReader reader;
  return reader;
}

bool QTColorFormatInfo::ColorFormat(std::vector<ColorFormatInfo>& out) {
  const std::string prefix = kScript;
  std::ifstream in(ScriptPath(), std::ios::binary);
  std::stringstream source;
  if (in) source << in.rdbuf();
  TableRead table;
  if (const TableReader& reader = Reader()) table = reader(source.str(), kScript);
  if (!table.scriptError.empty()) Engine::Debug::LogError(prefix + "  " + table.scriptError);
  if (!table.found) {
    Engine::Debug::LogError(prefix + "  COLORS表不存在！");
    return false;
  }
  static const std::regex digit("\\d");
  std::vector<ColorFormatInfo> found;
  for (const ColourTableEntry& entry : table.entries) {
    if (entry.stringKey && entry.colour) {
      found.emplace_back(entry.key, std::regex_replace(entry.key, digit, ""), IndexOf(entry.key),
                         *entry.colour);
    } else {
      Engine::Debug::LogError(prefix + "  COLORS  Typeof(" + entry.key + "'s value) is not Color!");
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const ColorFormatInfo& a, const ColorFormatInfo& b) {
    return a.type != b.type ? a.type < b.type : a.index < b.index;
  });
  // Only the new records were sorted; what out already held stays in front, and a false return
  // leaves out untouched.
  out.insert(out.end(), found.begin(), found.end());
  return true;
}

}  // namespace Game
