#pragma once
// LuaJIT's C API with the bridge's registry keys.
#include <lua.hpp>

namespace Lua::detail {
// Integer keys inside the bridge's metatables (scripts never use these).
inline constexpr int kGetters = -1001;
inline constexpr int kSetters = -1002;
inline constexpr int kBase = -1003;
inline constexpr int kClass = -1004;  // lightuserdata ClassInfo*
inline constexpr int kEnumCache = -1005;
inline constexpr int kKind = -1006;  // 1 class, 2 static library, 3 enumeration
// Sets of member names (name -> true) that only lists of the surface read: which
// variables are events and which members of a class are static.
inline constexpr int kEvents = -1007;
inline constexpr int kStatics = -1008;
// Addresses used as registry keys.
inline char stateKey;
inline char objectCacheKey;
inline char liveBoxesKey;
inline char preloadKey;
inline char eventMetaKey;
inline char eventOpMetaKey;
inline char int64MetaKey;
inline char callbackMetaKey;
inline char vectorMetaKey[4];  // Vector2, Vector3, Vector4/Color (by field count)
}  // namespace Lua::detail
