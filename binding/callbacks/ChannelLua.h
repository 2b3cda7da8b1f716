#pragma once
// How the channel bridge's records travel through the Lua stack. Seen by the wrappers
// and by the callback factory (the callback types pass these records to Lua).
//
// The bridge shares its records with the scripts: the user info the refresh action
// fills, the platform info, each login and purchase report (SharedRecordStack: a
// script may keep one as long as it likes, past the next report). Records a script
// makes itself ("New") stay Lua-owned boxes.
//
// A record's properties come from its field list (RecordFields, device/channel/
// ChannelData.h): Lua::RecordVars<Record> in the wrapper's member list.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/glue/Glue.h"
#include "binding/glue/SharedRecordStack.h"
#include "device/channel/ChannelAgent.h"
#include "platform/lua/Lua.h"

namespace Lua {

template <>
struct Stack<std::shared_ptr<Velmora::UserInfo>> : SharedRecordStack<Velmora::UserInfo> {};
template <>
struct Stack<std::shared_ptr<Velmora::PlatInfo>> : SharedRecordStack<Velmora::PlatInfo> {};
template <>
struct Stack<std::shared_ptr<Velmora::LoginData>> : SharedRecordStack<Velmora::LoginData> {};
template <>
struct Stack<std::shared_ptr<Velmora::MaiData>> : SharedRecordStack<Velmora::MaiData> {};
template <>
struct Stack<std::shared_ptr<Velmora::MaiRequest>> : SharedRecordStack<Velmora::MaiRequest> {};

// A string array that may be absent: a table of strings, or nil.
template <>
struct Stack<Velmora::NullableStringArray> {
  using V = Velmora::NullableStringArray;
  static bool Is(lua_State* L, int i) { return Stack<std::vector<std::string>>::Is(L, i); }
  static V To(lua_State* L, int i) {
    if (lua_type(L, i) != LUA_TTABLE) return std::nullopt;
    return Stack<std::vector<std::string>>::To(L, i);
  }
  static V Check(lua_State* L, int i) {
    if (lua_isnil(L, i) || lua_isnone(L, i)) return std::nullopt;
    return Stack<std::vector<std::string>>::Check(L, i);
  }
  static void Push(lua_State* L, const V& v) {
    if (v)
      Stack<std::vector<std::string>>::Push(L, *v);
    else
      lua_pushnil(L);
  }
};

// The custom login map reaches Lua as a table keyed by the key names ("AccountType").
template <>
struct Stack<std::map<Velmora::LoginKey, std::string>> {
  static void Push(lua_State* L, const std::map<Velmora::LoginKey, std::string>& m) {
    lua_createtable(L, 0, static_cast<int>(m.size()));
    for (const auto& [key, value] : m) {
      lua_pushstring(L, Velmora::LoginKeyName(key));
      lua_pushlstring(L, value.data(), value.size());
      lua_rawset(L, -3);
    }
  }
};

// The properties of a record, one per field of its list: a field with a setter is read
// and written, a getter alone is read-only, a data member is read and written.
template <class R>
struct RecordVars {
  template <class T, FixedName Cls>
  static void Register(LuaState& s) {
    Velmora::RecordFields<R>::ForEach([&s](auto f) {
      using F = decltype(f);
      Var<FixedName(F::kName.value), F::kGet, F::kSet>::template Register<T, Cls>(s);
    });
  }
};

}  // namespace Lua
