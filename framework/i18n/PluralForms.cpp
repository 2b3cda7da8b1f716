/*
 * Compiles a plural expression into a flat vector of nodes and evaluates it for a number. The
 * parser appends a node only after its operands, so operand indices point backwards, evaluation
 * always ends, and the last node is the root where Index starts. Parse splits the header value,
 * lets the parser fill a local rule, and returns that rule only if the whole text was consumed.
 */
#include "framework/i18n/PluralForms.h"

#include <cctype>
#include <charconv>

namespace Velmora {
namespace {

// Downloaded catalogues are untrusted: bound the nesting (recursion of the parser and
// of the evaluator) and the size of the tree.
constexpr int kMaxDepth = 64;
// A chain such as n+n+n stays at one parser depth, yet its tree grows one level deeper per
// operator. There this limit, not kMaxDepth, bounds the recursion of Eval.
constexpr std::size_t kMaxNodes = 512;
constexpr std::uint64_t kMaxPlurals = 64;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

// Recursive descent over one expression: Ternary calls Binary, Binary works through the levels
// down to Unary, and Unary goes back to Ternary for parentheses. The nodes go into the caller's
// vector, which must outlive the parser.
class PluralRule::Parser {
 public:
  Parser(std::string_view text, std::vector<Node>& nodes) : s_(text), nodes_(nodes) {}

  bool Run(std::string& error) {
    // A valid start is not enough: "n 1" parses as n, then stops at position 2 of 3. No method has
    // set error_ in that case, so the message is built here.
    const bool ok = Ternary(0) && (Skip(), pos_ == s_.size());
    if (!ok) {
      error = error_.empty()
                  ? "unexpected '" + std::string(s_.substr(pos_, 1)) + "' at " + std::to_string(pos_)
                  : error_;
    }
    return ok;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }
  bool Eat(std::string_view token) {
    Skip();
    // pos_ never passes the end, as substr requires; at the end the view is empty and no token
    // matches.
    if (s_.substr(pos_, token.size()) != token) return false;
    pos_ += token.size();
    return true;
  }
  // A one-character operator that is not the start of a two-character one.
  bool EatSingle(char c, char notFollowedBy) {
    Skip();
    if (pos_ >= s_.size() || s_[pos_] != c) return false;
    if (pos_ + 1 < s_.size() && s_[pos_ + 1] == notFollowedBy) return false;
    ++pos_;
    return true;
  }
  bool Add(Node node, std::uint32_t& out) {
    if (nodes_.size() >= kMaxNodes) return Fail("expression too long");
    nodes_.push_back(node);
    // Nodes refer to each other by index because push_back may move the vector's storage.
    out = static_cast<std::uint32_t>(nodes_.size() - 1);
    return true;
  }
  bool Fail(std::string why) {
    // The first reason is kept.
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  bool Deeper(int depth) const { return depth < kMaxDepth; }

  // cond ? a : b, right-associative.
  bool Ternary(int depth) {
    if (!Deeper(depth)) return Fail("expression nested too deeply");
    std::uint32_t cond = 0;
    if (!Binary(0, depth, cond)) return false;
    if (!Eat("?")) {
      result_ = cond;
      return true;
    }
    if (!Ternary(depth + 1)) return false;
    // Parsing the second branch overwrites result_, so the first branch's index is saved here.
    const std::uint32_t a = result_;
    if (!Eat(":")) return Fail("missing ':' at " + std::to_string(pos_));
    if (!Ternary(depth + 1)) return false;
    // The node is built from the old result_ before Add stores the new index in it.
    return Add({Op::Cond, cond, a, result_, 0}, result_);
  }

  // Precedence levels, loosest first.
  bool MatchOp(int level, Op& op) {
    switch (level) {
      case 0:
        if (Eat("||")) return op = Op::Or, true;
        return false;
      case 1:
        if (Eat("&&")) return op = Op::And, true;
        return false;
      case 2:
        if (Eat("==")) return op = Op::Eq, true;
        if (Eat("!=")) return op = Op::NotEq, true;
        return false;
      case 3:
        if (Eat("<=")) return op = Op::LessEq, true;
        if (Eat(">=")) return op = Op::GreaterEq, true;
        if (EatSingle('<', '=')) return op = Op::Less, true;
        if (EatSingle('>', '=')) return op = Op::Greater, true;
        return false;
      case 4:
        if (Eat("+")) return op = Op::Add, true;
        if (Eat("-")) return op = Op::Sub, true;
        return false;
      default:
        if (Eat("*")) return op = Op::Mul, true;
        if (Eat("/")) return op = Op::Div, true;
        if (Eat("%")) return op = Op::Mod, true;
        return false;
    }
  }
  // Parses a chain of one level's operators, with operands from the next tighter level. The depth
  // is passed on unchanged, so only parentheses, ?: branches and '!' count as nesting.
  bool Binary(int level, int depth, std::uint32_t& out) {
    if (level > 5) return Unary(depth, out);
    if (!Binary(level + 1, depth, out)) return false;
    Op op{};
    // Each new node becomes the left operand of the next, which makes operators left-associative:
    // 10-4-3 is built as (10-4)-3 = 3.
    while (MatchOp(level, op)) {
      std::uint32_t rhs = 0;
      if (!Binary(level + 1, depth, rhs)) return false;
      if (!Add({op, out, rhs, 0, 0}, out)) return false;
    }
    return true;
  }
  bool Unary(int depth, std::uint32_t& out) {
    if (!Deeper(depth)) return Fail("expression nested too deeply");
    // The operand is another Unary, so '!' binds tighter than any binary operator: !n==0 means
    // (!n)==0.
    if (EatSingle('!', '=')) {
      std::uint32_t operand = 0;
      if (!Unary(depth + 1, operand)) return false;
      return Add({Op::Not, operand, 0, 0, 0}, out);
    }
    Skip();
    if (pos_ < s_.size() && s_[pos_] == 'n') {
      ++pos_;
      return Add({Op::N, 0, 0, 0, 0}, out);
    }
    if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
      std::uint64_t v = 0;
      auto [end, ec] = std::from_chars(s_.data() + pos_, s_.data() + s_.size(), v);
      // A number above 64 bits is refused here instead of wrapping.
      if (ec != std::errc()) return Fail("number out of range at " + std::to_string(pos_));
      pos_ = static_cast<std::size_t>(end - s_.data());
      return Add({Op::Number, 0, 0, 0, v}, out);
    }
    if (Eat("(")) {
      if (!Ternary(depth + 1)) return false;
      // Parentheses add no node; the inner root's index is passed up as it is.
      out = result_;
      if (!Eat(")")) return Fail("missing ')' at " + std::to_string(pos_));
      return true;
    }
    return Fail(pos_ >= s_.size()
                    ? "expression ends early"
                    : "unexpected '" + std::string(s_.substr(pos_, 1)) + "' at " + std::to_string(pos_));
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::vector<Node>& nodes_;
  std::uint32_t result_ = 0;
  std::string error_;
};

// The default tree: node 2 compares node 0 (n) with node 1 (the number 1), so 1 gives form 0,
// while 0 and 5 give form 1.
PluralRule::PluralRule() {
  // n != 1
  nodes_ = {{Op::N}, {Op::Number, 0, 0, 0, 1}, {Op::NotEq, 0, 1, 0, 0}};
}

std::optional<PluralRule> PluralRule::Parse(std::string_view text, std::string& error) {
  // "nplurals=<count>; plural=<expression>;" in that order, spaces allowed around both.
  PluralRule rule;
  // The constructor put in the default rule; its three nodes would otherwise stay as dead weight
  // and count against kMaxNodes.
  rule.nodes_.clear();
  std::string_view rest = Trim(text);
  // Takes one "key=value;" off the front of `rest` and returns the trimmed value. From
  // "nplurals=2; plural=n>1;" it returns "2" and leaves "plural=n>1;". The last semicolon may be
  // absent.
  auto take = [&](std::string_view key) -> std::optional<std::string_view> {
    if (rest.substr(0, key.size()) != key) return std::nullopt;
    rest = Trim(rest.substr(key.size()));
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    rest.remove_prefix(1);
    const auto semi = rest.find(';');
    std::string_view value = Trim(rest.substr(0, semi));
    rest = semi == std::string_view::npos ? std::string_view() : Trim(rest.substr(semi + 1));
    return value;
  };
  const auto count = take("nplurals");
  if (!count) {
    error = "no nplurals";
    return std::nullopt;
  }
  std::uint64_t nplurals = 0;
  auto [end, ec] = std::from_chars(count->data(), count->data() + count->size(), nplurals);
  // The end test refuses "2x", of which from_chars reads only the 2. Zero is refused because Index
  // falls back to 0, which must stay below FormCount().
  if (ec != std::errc() || end != count->data() + count->size() || nplurals == 0 || nplurals > kMaxPlurals) {
    error = "bad nplurals '" + std::string(*count) + "'";
    return std::nullopt;
  }
  const auto expression = take("plural");
  if (!expression) {
    error = "no plural expression";
    return std::nullopt;
  }
  if (!rest.empty()) {
    error = "unexpected text after the plural expression";
    return std::nullopt;
  }
  Parser parser(*expression, rule.nodes_);
  std::string why;
  if (!parser.Run(why)) {
    error = "bad plural expression '" + std::string(*expression) + "': " + why;
    return std::nullopt;
  }
  rule.nplurals_ = static_cast<std::uint32_t>(nplurals);
  return rule;
}

std::uint32_t PluralRule::Index(std::uint64_t n) const {
  const std::uint64_t index = Eval(static_cast<std::uint32_t>(nodes_.size() - 1), n);
  // With three forms, a result of 5 becomes form 0.
  return index < nplurals_ ? static_cast<std::uint32_t>(index) : 0;
}

std::uint64_t PluralRule::Eval(std::uint32_t at, std::uint64_t n) const {
  const Node& node = nodes_[at];
  // Operands are evaluated only when called, so &&, || and ?: skip the side they do not need. For
  // n = 11, n%10==1 && n%100!=11 gives 1 && 0 = 0.
  auto a = [&] { return Eval(node.a, n); };
  auto b = [&] { return Eval(node.b, n); };
  switch (node.op) {
    case Op::N:
      return n;
    case Op::Number:
      return node.value;
    case Op::Not:
      return a() == 0 ? 1 : 0;
    case Op::Mul:
      return a() * b();
    case Op::Div: {
      const std::uint64_t x = a(), y = b();
      // Integer division by zero is undefined in C++, so the divisor is tested first; the same
      // holds for the remainder below.
      return y == 0 ? 0 : x / y;
    }
    case Op::Mod: {
      const std::uint64_t x = a(), y = b();
      return y == 0 ? 0 : x % y;
    }
    case Op::Add:
      return a() + b();
    case Op::Sub:
      // For n = 0, n-1 is 2^64-1, so n-1<5 is false.
      return a() - b();
    case Op::Less:
      return a() < b() ? 1 : 0;
    case Op::Greater:
      return a() > b() ? 1 : 0;
    case Op::LessEq:
      return a() <= b() ? 1 : 0;
    case Op::GreaterEq:
      return a() >= b() ? 1 : 0;
    case Op::Eq:
      return a() == b() ? 1 : 0;
    case Op::NotEq:
      return a() != b() ? 1 : 0;
    case Op::And:
      return (a() != 0 && b() != 0) ? 1 : 0;
    case Op::Or:
      return (a() != 0 || b() != 0) ? 1 : 0;
    case Op::Cond:
      return a() != 0 ? b() : Eval(node.c, n);
  }
  return 0;
}

}  // namespace Velmora
