#pragma once
// Bit operations on 32-bit signed integers, for the Lua scripts (Lua numbers have no
// bit operators of their own).

#include <cstdint>

namespace Game {

struct Biter {
  static int32_t _and(int32_t a, int32_t b) { return a & b; }
  static int32_t _or(int32_t a, int32_t b) { return a | b; }
  static int32_t _xor(int32_t a, int32_t b) { return a ^ b; }
  static int32_t _not(int32_t a) { return ~a; }
  // Shift counts are taken mod 32, as the 32-bit shift instructions do.
  static int32_t _lshift(int32_t a, int32_t n) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) << (static_cast<uint32_t>(n) & 31u));
  }
  // Arithmetic shift: the sign bit is copied in.
  static int32_t _rshift(int32_t a, int32_t n) { return a >> (static_cast<uint32_t>(n) & 31u); }
};

}  // namespace Game

namespace Velmora {

struct Endian {
  static uint16_t ReverseBytes(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
  static uint32_t ReverseBytes(uint32_t v) { return __builtin_bswap32(v); }
  static uint64_t ReverseBytes(uint64_t v) { return __builtin_bswap64(v); }
};

}  // namespace Velmora
