// The connection manager as the scripts see it. The three handlers are Lua functions
// called through the Lua host's guarded calls, so a handler of a closed state is never
// run. Byte arrays travel as Lua strings; the pacing table as a Lua table of
// queue length -> messages per frame.
#include <string>
#include <string_view>

#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "shell/lua/LuaManager.h"
#include "shell/net/NetworkManager.h"

using Game::NetworkManager;
using NetSingleton = Game::ComponentSingleton<NetworkManager>;
using PacingTable = NetworkManager::NetworkManagerDic;

namespace Lua {
template <>
struct Stack<PacingTable> {
  static bool Is(lua_State* L, int i) {
    const int t = lua_type(L, i);
    return t == LUA_TTABLE || t == LUA_TNIL;
  }
  static PacingTable To(lua_State* L, int i) {
    PacingTable out;
    if (lua_type(L, i) != LUA_TTABLE) return out;
    const int abs = i > 0 ? i : lua_gettop(L) + i + 1;
    lua_pushnil(L);
    while (lua_next(L, abs) != 0) {
      if (lua_type(L, -2) == LUA_TNUMBER && lua_type(L, -1) == LUA_TNUMBER) {
        out.Set(SaturateToInteger<int>(lua_tonumber(L, -2)), SaturateToInteger<int>(lua_tonumber(L, -1)));
      }
      lua_pop(L, 1);
    }
    return out;
  }
  static PacingTable Check(lua_State* L, int i) {
    if (!Is(L, i)) ThrowTypeError(L, i, "table");
    return To(L, i);
  }
  static void Push(lua_State* L, const PacingTable& v) {
    lua_createtable(L, 0, static_cast<int>(v.Count()));
    for (const auto& [key, value] : v.Entries()) {
      lua_pushinteger(L, key);
      lua_pushinteger(L, value);
      lua_rawset(L, -3);
    }
  }
};
}  // namespace Lua

namespace {
std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Game_NetworkManagerWrap,
  Lua::Class<NetworkManager, NetSingleton, "Game.NetworkManager",
    Lua::Fn<"OnConnected", &NetworkManager::OnConnected>,
    Lua::Fn<"OnDisConnected", &NetworkManager::OnDisConnected>,
    Lua::Fn<"OnRecv", +[](NetworkManager& m, std::uint32_t netId, std::uint16_t cmd, std::string_view bytes) {
      m.OnRecv(netId, cmd, std::make_shared<Game::ByteReader>(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    }>,
    Lua::Fn<"send", +[](NetworkManager& m, std::uint32_t netId, std::uint16_t msgType, std::string_view data,
                        std::int32_t dataLength) { return m.send(netId, msgType, Bytes(data), dataLength); }>,
    Lua::Fn<"connectAsyn",
            +[](NetworkManager& m, std::string ip, int port) { return m.connectAsyn(ip, port, 3000); },
            +[](NetworkManager& m, std::string ip, int port, int timeout) { return m.connectAsyn(ip, port, timeout); }>,
    Lua::Fn<"disconnect", &NetworkManager::disconnect>,
    Lua::Fn<"setRecvHandler", +[](NetworkManager& m, Lua::LuaFunction f) {
      if (f.IsNone()) return m.setRecvHandler(nullptr);
      m.setRecvHandler([f](std::uint16_t msg, std::uint32_t netId) { Game::LuaManager::Call(f, msg, netId); });
    }>,
    Lua::Fn<"setDisconnectHandler", +[](NetworkManager& m, Lua::LuaFunction f) {
      if (f.IsNone()) return m.setDisconnectHandler(nullptr);
      m.setDisconnectHandler([f](std::uint32_t netId) { Game::LuaManager::Call(f, netId); });
    }>,
    Lua::Fn<"setConnectHandler", +[](NetworkManager& m, Lua::LuaFunction f) {
      if (f.IsNone()) return m.setConnectHandler(nullptr);
      m.setConnectHandler([f](bool ok, std::uint32_t handle, std::uint32_t netId) {
        Game::LuaManager::Call(f, ok, handle, netId);
      });
    }>,
    Lua::Fn<"LogState", &NetworkManager::LogState>,
    Lua::Var<"m_recvCfgList", &NetworkManager::m_recvCfgList>,
    Lua::Var<"keys", &NetworkManager::keys>>)
// clang-format on
