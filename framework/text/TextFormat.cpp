/*
 * Expands the placeholders of a format string with loosely typed values. AppendComposite scans the
 * text once, splits each item into index, alignment and format, fetches the argument and pads its
 * text. An item without a format goes to FormatArgText; one with a format goes to FormatNumber,
 * which handles letter formats and digit patterns and hands non-numbers back to FormatArgText. No
 * state is kept between calls, and unmatched braces end in an exception.
 */
#include "framework/text/TextFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Game {
namespace {

[[noreturn]] void BadFormat() { throw std::invalid_argument("Input string was not in a correct format."); }

// Tries 15, 16, then 17 significant digits and stops at the first text that reads back as the same
// double. 0.1 stays "0.1", while 0.1 + 0.2 needs all 17: "0.30000000000000004".
std::string Shortest(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  for (int prec = 15; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

// Accepts a double only when it is whole, so 3.0 passes and 3.5 does not. The 9.2e18 limit lies
// just below 2^63, which keeps the cast in range.
bool AsInteger(const FormatArg& a, int64_t& out) {
  if (auto* i = std::get_if<int64_t>(&a)) {
    out = *i;
    return true;
  }
  if (auto* d = std::get_if<double>(&a)) {
    if (std::isfinite(*d) && std::floor(*d) == *d && std::abs(*d) < 9.2e18) {
      out = static_cast<int64_t>(*d);
      return true;
    }
  }
  return false;
}

bool AsNumber(const FormatArg& a, double& out) {
  if (auto* i = std::get_if<int64_t>(&a)) {
    out = static_cast<double>(*i);
    return true;
  }
  if (auto* d = std::get_if<double>(&a)) {
    out = *d;
    return true;
  }
  return false;
}

// Expects bare digits without sign or point. A comma follows a digit when the count still to come
// is a non-zero multiple of three: "1234567" gives "1,234,567".
std::string Grouped(const std::string& digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out.push_back(digits[i]);
    if ((n - i - 1) % 3 == 0 && i + 1 < n) out.push_back(',');
  }
  return out;
}

// Formats the absolute value and puts the sign back only if a non-zero digit survived rounding:
// -0.001 with two decimals gives "0.00", not "-0.00".
std::string Fixed(double v, int decimals, bool group) {
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::abs(v));
  std::string s = buf;
  if (group) {
    const size_t dot = s.find('.');
    s = Grouped(s.substr(0, dot)) + (dot == std::string::npos ? "" : s.substr(dot));
  }
  const bool negative = v < 0 && s.find_first_not_of("0.,") != std::string::npos;
  return negative ? "-" + s : s;
}

// Standard numeric format strings (a letter and an optional precision) and the
// simple custom forms made of '0', '#', ',' and one '.'.
std::string FormatNumber(const FormatArg& arg, std::string_view fmt) {
  double number = 0;
  if (!AsNumber(arg, number)) return FormatArgText(arg);
  const char kind = fmt[0];
  const bool standard =
      std::isalpha(static_cast<unsigned char>(kind)) &&
      (fmt.size() == 1 || fmt.substr(1).find_first_not_of("0123456789") == std::string_view::npos);
  if (standard) {
    // -1 marks a missing precision, so the formats below can apply their own defaults.
    const int prec = fmt.size() > 1 ? std::stoi(std::string(fmt.substr(1))) : -1;
    switch (kind) {
      case 'X':
      case 'x': {
        int64_t i = 0;
        if (!AsInteger(arg, i)) BadFormat();
        char buf[32];
        // A negative value is cut to 32 bits, so -1 prints as FFFFFFFF; other values keep all 64.
        std::snprintf(
            buf, sizeof buf, kind == 'X' ? "%llX" : "%llx",
            static_cast<unsigned long long>(i < 0 ? static_cast<uint32_t>(i) : static_cast<uint64_t>(i)));
        std::string s = buf;
        if (prec > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(prec) - s.size(), '0');
        return s;
      }
      case 'D':
      case 'd': {
        int64_t i = 0;
        if (!AsInteger(arg, i)) BadFormat();
        std::string s = std::to_string(i < 0 ? -i : i);
        if (prec > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(prec) - s.size(), '0');
        // The sign goes on after the zero padding and does not count towards the precision: -5
        // with D3 gives "-005".
        return i < 0 ? "-" + s : s;
      }
      case 'F':
      case 'f':
        return Fixed(number, prec < 0 ? 2 : prec, false);
      case 'N':
      case 'n':
        return Fixed(number, prec < 0 ? 2 : prec, true);
      case 'P':
      case 'p':
        return Fixed(number * 100, prec < 0 ? 2 : prec, true) + " %";
      case 'E':
      case 'e': {
        char buf[64];
        std::snprintf(buf, sizeof buf, kind == 'E' ? "%.*E" : "%.*e", prec < 0 ? 6 : prec, number);
        return buf;
      }
      case 'G':
      case 'g':
      case 'R':
      case 'r':
        return Shortest(number);
      default:
        BadFormat();
    }
  }
  // Custom pattern: count the digits asked after the point and whether to group.
  const size_t dot = fmt.find('.');
  const std::string_view intPart = fmt.substr(0, dot);
  const std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : fmt.substr(dot + 1);
  int minFrac = 0, maxFrac = 0;
  for (char c : fracPart) {
    if (c == '0')
      ++minFrac, ++maxFrac;
    else if (c == '#')
      ++maxFrac;
  }
  int minInt = 0;
  for (char c : intPart)
    if (c == '0') ++minInt;
  // With "#,##0.0#", maxFrac is 2 and minFrac is 1, so 1234.5 is first written "1,234.50"; the
  // trimming below then removes the one optional zero and leaves "1,234.5".
  std::string s = Fixed(number, maxFrac, intPart.find(',') != std::string_view::npos);
  const bool neg = !s.empty() && s[0] == '-';
  // The sign is set aside so that the digit count and the zero padding see digits first: -5 with
  // "000" gives "-005".
  if (neg) s.erase(0, 1);
  if (maxFrac > minFrac) {
    while (maxFrac-- > minFrac && !s.empty() && s.back() == '0') s.pop_back();
    // When no decimals are left the point goes too: 2 with "0.##" gives "2".
    if (!s.empty() && s.back() == '.') s.pop_back();
  }
  const size_t intDigits = s.find('.') == std::string::npos ? s.size() : s.find('.');
  // Without a '0' before the point, a lone zero there is dropped: 0.5 with "#.##" gives ".5".
  if (intDigits == 1 && s[0] == '0' && minInt == 0)
    s.erase(0, 1);
  else if (static_cast<int>(intDigits) < minInt)
    s.insert(0, static_cast<size_t>(minInt) - intDigits, '0');
  return neg ? "-" + s : s;
}

}  // namespace

// Nil gives an empty text, and a whole double prints without a point: 3.0 gives "3".
std::string FormatArgText(const FormatArg& arg) {
  struct V {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return Shortest(d); }
    std::string operator()(const std::string& s) const { return s; }
  };
  return std::visit(V{}, arg);
}

// Writes to out as it goes, so when it throws, out keeps the text produced up to then.
void AppendComposite(std::string& out, std::string_view f, const std::vector<FormatArg>& args) {
  size_t i = 0;
  while (i < f.size()) {
    const char c = f[i];
    if (c == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        out.push_back('}');
        i += 2;
        continue;
      }
      BadFormat();
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    const size_t close = f.find('}', i);
    if (close == std::string_view::npos) BadFormat();
    std::string_view item = f.substr(i + 1, close - i - 1);
    i = close + 1;
    std::string_view fmt;
    // The colon is split off before the comma is looked for, so the comma in "{0:#,##0}" belongs
    // to the format and is not taken for an alignment.
    if (const size_t colon = item.find(':'); colon != std::string_view::npos) {
      fmt = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    long align = 0;
    if (const size_t comma = item.find(','); comma != std::string_view::npos) {
      const std::string a(item.substr(comma + 1));
      char* end = nullptr;
      align = std::strtol(a.c_str(), &end, 10);
      if (a.empty() || *end != '\0') BadFormat();
      item = item.substr(0, comma);
    }
    // Checked before the conversion because stoul alone would accept "+1" or "1abc".
    if (item.empty() || item.find_first_not_of("0123456789 ") != std::string_view::npos) BadFormat();
    const unsigned long index = std::stoul(std::string(item));
    if (index >= args.size())
      throw std::out_of_range(
          "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
          "list.");
    // "{0:}" counts as having no format, which keeps FormatNumber's read of the first format
    // character valid.
    std::string text = fmt.empty() ? FormatArgText(args[index]) : FormatNumber(args[index], fmt);
    // Width is counted in bytes, and longer text is not cut. For 42, "{0,5}" puts three blanks in
    // front and "{0,-5}" puts them behind.
    const size_t width = static_cast<size_t>(align < 0 ? -align : align);
    if (text.size() < width) {
      if (align > 0)
        text.insert(0, width - text.size(), ' ');
      else
        text.append(width - text.size(), ' ');
    }
    out += text;
  }
}

// Builds in a local string, so a caller gets the whole text or an exception.
std::string FormatComposite(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  AppendComposite(out, format, args);
  return out;
}

}  // namespace Game
