#include "shell/net/ComponentTypes.h"

#include "engine/core/ComponentFields.h"
#include "shell/net/NetworkManager.h"

namespace Engine {
// The pacing table is written as the engine stores its serialisable dictionaries: two
// parallel lists, {"_keys": [10, 100], "_values": [5, 50]}; pairs are taken in list
// order up to the shorter list, and a repeated key keeps its first place with the later value.
template <>
struct FieldCodec<Game::NetworkManager::NetworkManagerDic> {
  static void Read(const nlohmann::json& j, Game::NetworkManager::NetworkManagerDic& out,
                   const FieldContext& ctx) {
    if (!j.is_object()) detail::FieldKindError("an object {\"_keys\": [...], \"_values\": [...]}", j);
    std::vector<int> keys;
    std::vector<int> values;
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::vector<int>* list = it.key() == "_keys" ? &keys : it.key() == "_values" ? &values : nullptr;
      if (!list) throw std::runtime_error("there is no member '" + it.key() + "'");
      try {
        FieldCodec<std::vector<int>>::Read(*it, *list, ctx);
      } catch (const std::exception& bad) {
        throw std::runtime_error("member '" + it.key() + "': " + bad.what());
      }
    }
    out.Clear();
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) out.Set(keys[i], values[i]);
  }
  static nlohmann::json Write(const Game::NetworkManager::NetworkManagerDic& d) {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [k, v] : d.Entries()) {
      keys.push_back(k);
      values.push_back(v);
    }
    return {{"_keys", keys}, {"_values", values}};
  }
};
}  // namespace Engine

namespace Game {

void RegisterNetComponentTypes() {
  Engine::ComponentRegistry::Register<NetworkManager>("Game.NetworkManager")
      .Field("m_recvCfgList", &NetworkManager::m_recvCfgList);
}

}  // namespace Game
