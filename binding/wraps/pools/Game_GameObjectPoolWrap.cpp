// The game object pool as the scripts see it. Omitted free-load flags are true and
// omitted callbacks nil; forms are tried in the order the scripts rely on, which differs
// from one argument count to the next.
#include "binding/callbacks/CommonCallbacks.h"
#include "binding/glue/Glue.h"
#include "binding/wraps/ComponentSingletonClass.h"
#include "binding/wraps/assets/AssetsLua.h"
#include "framework/pools/GameObjectPool.h"

using Engine::GameObject;
using Game::GameObjectPool;
using PoolSingleton = Game::ComponentSingleton<GameObjectPool>;
using PoolStrategy = GameObjectPool::PoolStrategy;
using Velmora::AssetID;

namespace {

GameObjectPool::CreateCallback Created(Callbacks::System_Action_string cb) {
  if (!cb) return nullptr;
  return [cb = std::move(cb)](const std::string& error) { cb(error); };
}

}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Game_GameObjectPoolWrap,
  Lua::Class<GameObjectPool, PoolSingleton, "Game.GameObjectPool",
    Lua::Fn<"LoadResident", &GameObjectPool::LoadResident>,
    Lua::Fn<"SetPoolStrategy",
            +[](GameObjectPool& p, GameObject* obj, PoolStrategy s) { p.SetPoolStrategy(obj, s); },
            +[](GameObjectPool& p, AssetID id, PoolStrategy s) { p.SetPoolStrategy(id, s); },
            +[](GameObjectPool& p, std::string path, PoolStrategy s) { p.SetPoolStrategy(path, s); }>,
    Lua::Fn<"RegisterPool",
            +[](GameObjectPool& p, std::string path) { p.RegisterPool(path, true, nullptr); },
            +[](GameObjectPool& p, AssetID id) { p.RegisterPool(id, true, nullptr); },
            +[](GameObjectPool& p, GameObject* obj) { p.RegisterPool(obj); },
            +[](GameObjectPool& p, AssetID id, bool freeLoad) { p.RegisterPool(id, freeLoad, nullptr); },
            +[](GameObjectPool& p, std::string path, bool freeLoad) { p.RegisterPool(path, freeLoad, nullptr); },
            +[](GameObjectPool& p, std::string path, bool freeLoad, Callbacks::System_Action_string cb) {
              p.RegisterPool(path, freeLoad, Created(std::move(cb)));
            },
            +[](GameObjectPool& p, AssetID id, bool freeLoad, Callbacks::System_Action_string cb) {
              p.RegisterPool(id, freeLoad, Created(std::move(cb)));
            }>,
    Lua::Fn<"AsyncGet",
            +[](GameObjectPool& p, AssetID id, Callbacks::System_Action_Engine_GameObject cb) {
              p.AsyncGet(id, std::move(cb), true);
            },
            +[](GameObjectPool& p, std::string path, Callbacks::System_Action_Engine_GameObject cb) {
              p.AsyncGet(path, std::move(cb), true);
            },
            +[](GameObjectPool& p, std::string path, Callbacks::System_Action_Engine_GameObject cb, bool freeLoad) {
              p.AsyncGet(path, std::move(cb), freeLoad);
            },
            +[](GameObjectPool& p, AssetID id, Callbacks::System_Action_Engine_GameObject cb, bool freeLoad) {
              p.AsyncGet(id, std::move(cb), freeLoad);
            }>,
    Lua::Fn<"UnregisterPool",
            +[](GameObjectPool& p, GameObject* obj) { p.UnregisterPool(obj); },
            +[](GameObjectPool& p, AssetID id) { p.UnregisterPool(id); },
            +[](GameObjectPool& p, std::string path) { p.UnregisterPool(path); }>,
    Lua::Fn<"Get",
            +[](GameObjectPool& p, AssetID key) { return p.Get(key, nullptr, true); },
            +[](GameObjectPool& p, std::string key) { return p.Get(key, nullptr); },
            +[](GameObjectPool& p, GameObject* key) { return p.Get(key, nullptr); },
            +[](GameObjectPool& p, GameObject* key, GameObject* parent) { return p.Get(key, parent); },
            +[](GameObjectPool& p, std::string key, GameObject* parent) { return p.Get(key, parent); },
            +[](GameObjectPool& p, AssetID key, GameObject* parent) { return p.Get(key, parent, true); },
            +[](GameObjectPool& p, AssetID key, GameObject* parent, bool active) { return p.Get(key, parent, active); }>,
    Lua::Fn<"Release", &GameObjectPool::Release>>)
// clang-format on
