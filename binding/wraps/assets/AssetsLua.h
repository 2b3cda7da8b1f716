#pragma once
// The Lua forms of the asset system's types: asset ids travel by value; load handles
// travel as shared handles the script keeps; asset types are named by text.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "binding/callbacks/CommonCallbacks.h"
#include "engine/assets/AssetBundle.h"
#include "framework/assets/AssetID.h"
#include "framework/assets/AssetManager.h"
#include "platform/lua/Stack.h"

template <>
inline constexpr bool Lua::kIsValueRecord<Velmora::AssetID> = true;

namespace AssetsLua {

using ObjectHandle = std::shared_ptr<Velmora::WaitLoadObject>;
using LevelHandle = std::shared_ptr<Velmora::WaitLoadLevel>;
using UpdateHandle = std::shared_ptr<Velmora::WaitUpdateAssetBundle>;
// Start-up and disposal waits (manifest, file information, bundle manager).
using WaitHandle = std::shared_ptr<Velmora::WaitLoadAsset>;

// A list of bundle names that reads as nil when empty (the bundle information's lists).
struct NamesOrNil {
  std::vector<std::string> names;
};

// "Object", "GameObject", "TextAsset", "Material", "Texture2D", "AssetBundleManifest";
// throws std::invalid_argument naming any other text.
inline std::type_index AssetType(const std::string& name) {
  if (name == "Object") return typeid(Engine::Object);
  if (name == "GameObject") return typeid(Engine::GameObject);
  if (name == "TextAsset") return typeid(Engine::TextAsset);
  if (name == "Material") return typeid(Engine::Material);
  if (name == "Texture2D") return typeid(Engine::Texture2D);
  if (name == "AssetBundleManifest") return typeid(Engine::AssetBundleManifest);
  throw std::invalid_argument("unknown asset type: " + name);
}

// A script's object callback as the asset system's: a nil callback is never called.
using ObjectCb = Callbacks::System_Action_Engine_Object_string;
inline Velmora::AssetManager::ObjectCallback ObjectDone(ObjectCb cb) {
  return [cb = std::move(cb)](Engine::Object* o, const std::string& e) {
    if (cb) cb(o, e);
  };
}

}  // namespace AssetsLua

template <>
struct Lua::Stack<AssetsLua::NamesOrNil> {
  static void Push(lua_State* L, const AssetsLua::NamesOrNil& v) {
    if (v.names.empty())
      lua_pushnil(L);
    else
      Stack<std::vector<std::string>>::Push(L, v.names);
  }
};
