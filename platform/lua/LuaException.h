#pragma once
// The bridge layer's error: a Lua error (or a failed strict read) surfaced to C++ code,
// carrying the Lua error text.

#include <stdexcept>
#include <string>

namespace Lua {

class LuaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A checked read of argument `pos` failed; glue turns it into a bad-argument error.
class ArgError : public std::runtime_error {
 public:
  ArgError(int pos, const std::string& message) : std::runtime_error(message), pos_(pos) {}
  int Position() const { return pos_; }

 private:
  int pos_;
};

}  // namespace Lua
