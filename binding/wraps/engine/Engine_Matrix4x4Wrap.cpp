// 4 x 4 matrices as the scripts see them: read-only values, mRC is row R, column C.
#include <stdexcept>
#include <string>

#include "binding/glue/Glue.h"
#include "binding/wraps/engine/EngineLua.h"
#include "engine/core/Mathf.h"

using Engine::Matrix4x4;
using Engine::Vector3;
using Engine::Vector4;

namespace {
template <int R, int C>
float Element(Matrix4x4& m) {
  // Storage is indexed column first, so the two indices swap: m03 is Element<0, 3> and reads
  // m[3][0].
  return m[C][R];
}
Vector4 Column(Matrix4x4& m, int i) {
  // Indices count from 0; the check runs before the matrix is indexed, so 4 or -1 throws instead
  // of reading outside it.
  if (i < 0 || i > 3) throw std::out_of_range("Index out of bounds: column " + std::to_string(i));
  return m[i];
}
Vector4 Row(Matrix4x4& m, int i) {
  if (i < 0 || i > 3) throw std::out_of_range("Index out of bounds: row " + std::to_string(i));
  // A row is not stored contiguously, so it is gathered from the same slot of each column: row 1
  // is m10, m11, m12, m13.
  return {m[0][i], m[1][i], m[2][i], m[3][i]};
}
// Four rows, one a line.
std::string Text(Matrix4x4& m) {
  std::string s;
  for (int r = 0; r < 4; ++r) {
    const Vector4 row = Row(m, r);
    // Vector3(row) drops the fourth element, so w is appended separately; the last row ends in a
    // newline too.
    s += Engine::ToString(Vector3(row)) + " " + std::to_string(row.w) + "\n";
  }
  return s;
}
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Engine_Matrix4x4Wrap,
  Lua::Class<Matrix4x4, void, "Engine.Matrix4x4",
    Lua::Fn<"GetColumn", &Column>,
    Lua::Fn<"GetRow", &Row>,
    Lua::Fn<"MultiplyPoint", +[](Matrix4x4& m, Vector3 p) {
      // The 1 lets the translation column count; MultiplyVector passes 0 to leave it out.
      const Vector4 r = m * Vector4(p, 1);
      // Dividing by w undoes a projection: (2, 4, 6, 2) gives (1, 2, 3). A zero w skips the
      // division and returns x, y, z as they are.
      return r.w != 0 ? Vector3(r) / r.w : Vector3(r);
    }>,
    Lua::Fn<"MultiplyPoint3x4", +[](Matrix4x4& m, Vector3 p) { return Vector3(m * Vector4(p, 1)); }>,
    Lua::Fn<"MultiplyVector", +[](Matrix4x4& m, Vector3 v) { return Vector3(m * Vector4(v, 0)); }>,
    Lua::Fn<"__tostring", &Text>,
    Lua::Var<"inverse", +[](Matrix4x4& m) { return Engine::Inverse(m); }>,
    Lua::Var<"m00", &Element<0, 0>>, Lua::Var<"m01", &Element<0, 1>>, Lua::Var<"m02", &Element<0, 2>>, Lua::Var<"m03", &Element<0, 3>>,
    Lua::Var<"m10", &Element<1, 0>>, Lua::Var<"m11", &Element<1, 1>>, Lua::Var<"m12", &Element<1, 2>>, Lua::Var<"m13", &Element<1, 3>>,
    Lua::Var<"m20", &Element<2, 0>>, Lua::Var<"m21", &Element<2, 1>>, Lua::Var<"m22", &Element<2, 2>>, Lua::Var<"m23", &Element<2, 3>>,
    Lua::Var<"m30", &Element<3, 0>>, Lua::Var<"m31", &Element<3, 1>>, Lua::Var<"m32", &Element<3, 2>>, Lua::Var<"m33", &Element<3, 3>>>)
// clang-format on
