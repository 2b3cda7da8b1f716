#pragma once
// The plural rule of a message catalogue, from its header's "Plural-Forms" line:
//   nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);
// The expression (C operators: ?: || && == != < > <= >= + - * / % ! and parentheses,
// over n and decimal numbers) is parsed once and evaluated on an unsigned 64-bit n with
// wrap-around arithmetic; a division or remainder by zero gives 0, and an index at or
// past nplurals gives 0. Without a rule the catalogue uses English's: n != 1, two forms.
// Immutable once parsed; safe to share between threads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

class PluralRule {
 public:
  // n != 1 over two forms.
  PluralRule();

  // Parses the value of a "Plural-Forms" header line. Nothing, with `error` set, when
  // it is malformed.
  static std::optional<PluralRule> Parse(std::string_view text, std::string& error);

  // The form index for n, always below FormCount().
  std::uint32_t Index(std::uint64_t n) const;
  std::uint32_t FormCount() const { return nplurals_; }

 private:
  enum class Op : std::uint8_t {
    N,
    Number,
    Not,
    Mul,
    Div,
    Mod,
    Add,
    Sub,
    Less,
    Greater,
    LessEq,
    GreaterEq,
    Eq,
    NotEq,
    And,
    Or,
    Cond
  };
  struct Node {
    Op op;
    std::uint32_t a = 0, b = 0, c = 0;  // operand node indices
    std::uint64_t value = 0;
  };
  class Parser;

  std::uint64_t Eval(std::uint32_t node, std::uint64_t n) const;

  std::vector<Node> nodes_;  // the root is the last
  std::uint32_t nplurals_ = 2;
};

}  // namespace Velmora
