// The 64-bit integer values scripts see: boxed integers with wrapping arithmetic and
// comparisons, and the global table "int64".
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/lua/LuaStateParts.h"
#include "platform/lua/Stack.h"

namespace Lua {

namespace {

// A text must be a whole decimal integer in range: "12abc" or a 20-digit number is an error
// naming the text, never a silently shortened value.
std::int64_t ParseInt64(lua_State* L, int i) {
  // The length comes from Lua rather than from a terminator, so a text with an embedded zero byte
  // fails the whole-text check instead of passing as its first part.
  std::size_t len = 0;
  const char* s = lua_tolstring(L, i, &len);
  std::string_view text(s, len);
  std::string_view digits = text;
  // from_chars accepts a minus but no plus, so one leading plus is dropped here. "+-5" keeps its
  // plus and is refused; without the second test it would read as -5.
  if (digits.size() > 1 && digits[0] == '+' && digits[1] != '-') digits.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
    luaL_error(L, "int64 expected, got '%s'", s);
  return value;
}

// Operands may be a boxed int64, decimal text or a plain number. Text stays exact where a number
// can't: "9007199254740993" keeps its last digit, while the same literal as a Lua number is
// already rounded to 9007199254740992.
std::int64_t Arg64(lua_State* L, int i) {
  if (IsInt64(L, i)) return ToInt64(L, i);
  if (lua_type(L, i) == LUA_TSTRING) return ParseInt64(L, i);
  return SaturateToInteger<std::int64_t>(luaL_checknumber(L, i));
}
int I64ToString(lua_State* L) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(ToInt64(L, 1)));
  lua_pushstring(L, buf);
  return 1;
}
// Lua runs __eq only for two operands of the same basic type, so a script comparing a box with
// plain 5 gets false without reaching this.
int I64Eq(lua_State* L) {
  lua_pushboolean(L, Arg64(L, 1) == Arg64(L, 2));
  return 1;
}
int I64Lt(lua_State* L) {
  lua_pushboolean(L, Arg64(L, 1) < Arg64(L, 2));
  return 1;
}
int I64Le(lua_State* L) {
  lua_pushboolean(L, Arg64(L, 1) <= Arg64(L, 2));
  return 1;
}
// Wrapping arithmetic (done unsigned, so overflow is defined).
int I64Add(lua_State* L) {
  // 9223372036854775807 + 1 gives -9223372036854775808.
  PushInt64(L, static_cast<std::int64_t>(static_cast<std::uint64_t>(Arg64(L, 1)) +
                                         static_cast<std::uint64_t>(Arg64(L, 2))));
  return 1;
}
int I64Sub(lua_State* L) {
  PushInt64(L, static_cast<std::int64_t>(static_cast<std::uint64_t>(Arg64(L, 1)) -
                                         static_cast<std::uint64_t>(Arg64(L, 2))));
  return 1;
}
int I64Mul(lua_State* L) {
  PushInt64(L, static_cast<std::int64_t>(static_cast<std::uint64_t>(Arg64(L, 1)) *
                                         static_cast<std::uint64_t>(Arg64(L, 2))));
  return 1;
}
int I64Div(lua_State* L) {
  const std::int64_t a = Arg64(L, 1), b = Arg64(L, 2);
  if (b == 0) return luaL_error(L, "int64 division by zero");
  // The lowest value divided by -1 doesn't fit in 64 bits and is undefined in C++, so this divisor
  // negates unsigned: -9223372036854775808 yields itself.
  if (b == -1) {
    PushInt64(L, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(a)));
    return 1;
  }
  // Truncates toward zero: -7 / 2 is -3, not the -3.5 that plain Lua numbers give.
  PushInt64(L, a / b);
  return 1;
}
int I64Mod(lua_State* L) {
  const std::int64_t a = Arg64(L, 1), b = Arg64(L, 2);
  if (b == 0) return luaL_error(L, "int64 division by zero");
  // The remainder takes the sign of the dividend: -7 % 3 is -1, where Lua's own % gives 2. Divisor
  // -1 is answered directly because the lowest value % -1 is undefined.
  PushInt64(L, b == -1 ? 0 : a % b);
  return 1;
}
int I64Unm(lua_State* L) {
  PushInt64(L, static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(Arg64(L, 1))));
  return 1;
}
int I64New(lua_State* L) {
  PushInt64(L, Arg64(L, 1));
  return 1;
}
int I64ToNumber(lua_State* L) {
  // A double holds integers exactly only up to 2^53, so larger values may be rounded.
  lua_pushnumber(L, static_cast<lua_Number>(Arg64(L, 1)));
  return 1;
}

}  // namespace

namespace detail {

void OpenInt64(lua_State* L) {
  lua_newtable(L);
  const luaL_Reg i64[] = {
      {"__tostring", I64ToString}, {"__eq", I64Eq},   {"__lt", I64Lt},   {"__le", I64Le},
      {"__add", I64Add},           {"__sub", I64Sub}, {"__mul", I64Mul}, {"__div", I64Div},
      {"__mod", I64Mod},           {"__unm", I64Unm}, {nullptr, nullptr}};
  // With a null library name, luaL_register fills the table on top of the stack, here the
  // metatable.
  luaL_register(L, nullptr, i64);
  detail::SetRegistry(L, &detail::int64MetaKey);
  lua_newtable(L);
  lua_pushcfunction(L, I64New);
  lua_setfield(L, -2, "new");
  lua_pushcfunction(L, I64ToNumber);
  lua_setfield(L, -2, "tonum");
  lua_setglobal(L, "int64");
}

}  // namespace detail

}  // namespace Lua
