#pragma once
// Composite formatting ("{0}", "{1,-8}", "{0:X2}", "{2:F3}", "{{" and "}}") of the
// loosely typed values the Lua scripts pass: nil, booleans, integers, numbers, texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Game {

using FormatArg = std::variant<std::monostate, bool, int64_t, double, std::string>;

// Throws std::invalid_argument ("Input string was not in a correct format.") for a bad
// format and std::out_of_range for a placeholder without an argument.
void AppendComposite(std::string& out, std::string_view format, const std::vector<FormatArg>& args);
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args);
// The plain text of one value, as the format item without a format string gives it.
std::string FormatArgText(const FormatArg& arg);

}  // namespace Game
