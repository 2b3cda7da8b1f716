/*
 * Writes numbers and placeholder text straight into a TextBuilder. The signed and floating-point
 * Concat overloads deal with the sign and leave the digits to the unsigned one. ConcatFormat walks
 * a pattern and passes each argument to ConcatArg, which picks an overload by the stored type.
 * StrExt::Format runs this on one static builder, so its calls must not overlap.
 */
#include "framework/text/StringBuilderExtensions.h"

#include <algorithm>
#include <cmath>

namespace Game {

// padAmount is the least total width, not a count of added characters: 7 with padAmount 3 gives
// "007". Digits come out lowest first, so they are buffered and appended backwards; base 2 needs
// up to 32 of them.
TextBuilder& StringBuilderExtensions::Concat(TextBuilder& sb, uint32_t value, unsigned padAmount,
                                             char padChar, unsigned base) {
  if (base < 2 || base > 16) base = 10;
  char digits[33];
  int n = 0;
  do {
    digits[n++] = kDigits[value % base];
    value /= base;
  } while (value != 0);
  if (padAmount > static_cast<unsigned>(n)) sb.Append(padChar, padAmount - static_cast<unsigned>(n));
  while (n > 0) sb.Append(digits[--n]);
  return sb;
}

TextBuilder& StringBuilderExtensions::Concat(TextBuilder& sb, int32_t value, unsigned padAmount, char padChar,
                                             unsigned base) {
  if (value < 0) {
    sb.Append('-');
    // Negating in 64 bits keeps INT32_MIN in range. The sign takes one place of the width, so -5
    // with padAmount 3 gives "-05".
    const uint32_t magnitude = static_cast<uint32_t>(-(static_cast<int64_t>(value)));
    return Concat(sb, magnitude, padAmount > 0 ? padAmount - 1 : 0, padChar, base);
  }
  return Concat(sb, static_cast<uint32_t>(value), padAmount, padChar, base);
}

TextBuilder& StringBuilderExtensions::Concat(TextBuilder& sb, float value, unsigned decimalPlaces,
                                             unsigned padAmount, char padChar) {
  if (std::isnan(value)) {
    sb.Append("NaN");
    return sb;
  }
  if (decimalPlaces == 0) {
    const double r = std::round(static_cast<double>(value));
    return Concat(sb, static_cast<int32_t>(std::clamp(r, -2147483648.0, 2147483647.0)), padAmount, padChar,
                  10);
  }
  double v = value;
  if (v < 0) {
    sb.Append('-');
    v = -v;
    if (padAmount > 0) --padAmount;
  }
  const double scale = std::pow(10.0, decimalPlaces);
  // Rounding before the split lets the fraction carry: 1.999 with two places becomes 200 and
  // prints "2.00".
  const double scaled = std::round(v * scale);
  const double whole = std::floor(scaled / scale);
  const double frac = scaled - whole * scale;
  Concat(sb, static_cast<uint32_t>(std::min(whole, 4294967295.0)), padAmount, padChar, 10);
  sb.Append('.');
  // Padding restores the fraction's leading zeros: 3.05 with two places leaves 5, written "05".
  Concat(sb, static_cast<uint32_t>(frac), decimalPlaces, '0', 10);
  return sb;
}

namespace {
void ConcatArg(TextBuilder& sb, const FormatArg& a) {
  if (auto* i = std::get_if<int64_t>(&a)) {
    if (*i >= INT32_MIN && *i <= INT32_MAX)
      StringBuilderExtensions::Concat(sb, static_cast<int32_t>(*i));
    else
      sb.Append(std::to_string(*i));
  } else if (auto* d = std::get_if<double>(&a)) {
    // 3.0 prints "3", while 2.5 takes the float path with its default places and prints "2.50000".
    if (std::floor(*d) == *d && std::abs(*d) < 2147483648.0)
      StringBuilderExtensions::Concat(sb, static_cast<int32_t>(*d));
    else
      StringBuilderExtensions::Concat(sb, static_cast<float>(*d));
  } else {
    sb.Append(FormatArgText(a));
  }
}
}  // namespace

TextBuilder& StringBuilderExtensions::ConcatFormat(TextBuilder& sb, std::string_view format,
                                                   const FormatArg& a0, const FormatArg& a1,
                                                   const FormatArg& a2, const FormatArg& a3) {
  const FormatArg* args[4] = {&a0, &a1, &a2, &a3};
  for (size_t i = 0; i < format.size(); ++i) {
    // Other braces, such as "{4}", are copied as they stand.
    if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
        format[i + 1] <= '3') {
      ConcatArg(sb, *args[format[i + 1] - '0']);
      i += 2;
    } else {
      sb.Append(format[i]);
    }
  }
  return sb;
}

TextBuilder& StringBuilderExtensions::GarbageFreeClear(TextBuilder& sb) {
  sb.SetLength(0);
  // The string may have more capacity than the maximum, and Append throws past the maximum.
  sb.Append(' ', std::min(sb.Capacity(), sb.MaxCapacity()));
  sb.SetLength(0);
  return sb;
}

std::string StrExt::Format(std::string_view format, const FormatArg& a0, const FormatArg& a1,
                           const FormatArg& a2, const FormatArg& a3) {
  static TextBuilder builder(50, 50);
  // Also drops what an earlier call left behind when it threw.
  StringBuilderExtensions::Empty(builder);
  StringBuilderExtensions::ConcatFormat(builder, format, a0, a1, a2, a3);
  return builder.ToString();
}

}  // namespace Game
