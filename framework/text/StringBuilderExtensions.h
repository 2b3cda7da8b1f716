#pragma once
// Formatting into an existing text builder without temporary strings, for per-frame
// texts. TextBuilder is the shared builder the helpers write into: a string with a
// capacity and an optional maximum capacity (appending past it throws).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/text/TextFormat.h"

namespace Game {

class TextBuilder {
 public:
  explicit TextBuilder(size_t capacity = 16, size_t maxCapacity = SIZE_MAX) : max_(maxCapacity) {
    buf_.reserve(capacity);
  }
  size_t Length() const { return buf_.size(); }
  void SetLength(size_t n) { buf_.resize(n, '\0'); }
  size_t Capacity() const { return buf_.capacity(); }
  size_t MaxCapacity() const { return max_; }
  void Append(char c) {
    Check(1);
    buf_.push_back(c);
  }
  void Append(char c, size_t count) {
    Check(count);
    buf_.append(count, c);
  }
  void Append(std::string_view s) {
    Check(s.size());
    buf_.append(s);
  }
  std::string ToString() const { return buf_; }
  // The builder's own storage: its content changes with the builder.
  std::string& Storage() { return buf_; }

 private:
  void Check(size_t more) const {
    if (buf_.size() + more > max_)
      throw std::out_of_range("capacity was less than the current size (the text builder is limited to " +
                              std::to_string(max_) + " characters)");
  }
  std::string buf_;
  size_t max_;
};

struct StringBuilderExtensions {
  static constexpr char kDigits[17] = "0123456789ABCDEF";
  static constexpr unsigned kDefaultDecimalPlaces = 5;
  static constexpr char kDefaultPadChar = '0';

  static TextBuilder& Concat(TextBuilder& sb, uint32_t value, unsigned padAmount = 0,
                             char padChar = kDefaultPadChar, unsigned base = 10);
  static TextBuilder& Concat(TextBuilder& sb, int32_t value, unsigned padAmount = 0,
                             char padChar = kDefaultPadChar, unsigned base = 10);
  static TextBuilder& Concat(TextBuilder& sb, float value, unsigned decimalPlaces = kDefaultDecimalPlaces,
                             unsigned padAmount = 0, char padChar = kDefaultPadChar);
  // Copies `format`, replacing {0} … {3} by the arguments.
  static TextBuilder& ConcatFormat(TextBuilder& sb, std::string_view format, const FormatArg& a0,
                                   const FormatArg& a1 = {}, const FormatArg& a2 = {},
                                   const FormatArg& a3 = {});
  static TextBuilder& Empty(TextBuilder& sb) {
    sb.SetLength(0);
    return sb;
  }
  // Keeps the storage and fills it with blanks before emptying it again.
  static TextBuilder& GarbageFreeClear(TextBuilder& sb);
  static std::string& GetGarbageFreeString(TextBuilder& sb) { return sb.Storage(); }
};

struct StrExt {
  // Formats with one shared builder of capacity 50 that cannot grow: a longer result
  // throws std::out_of_range. Main thread only.
  static std::string Format(std::string_view format, const FormatArg& a0, const FormatArg& a1 = {},
                            const FormatArg& a2 = {}, const FormatArg& a3 = {});
};

}  // namespace Game
