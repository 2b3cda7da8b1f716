#pragma once
// The Lua forms of the asset system's types: asset ids travel by value; load handles
// travel as shared handles the script keeps; asset types are named by text.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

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
std::type_index AssetType(const std::string& name);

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
