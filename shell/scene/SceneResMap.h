#pragma once
// The scene table: which engine levels make up each game scene. A data asset; as a
// component field it reads {"data": {"_keys": [names], "_values": [entries]}}, an
// entry being {"main": "...", "important": [...], "unimportant": [...], "editor": "..."}.
// Main thread only.

#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/ComponentRegistry.h"
#include "framework/core/SerializableDictionary.h"

namespace Game {

class SceneResMap : public Engine::Asset {
 public:
  struct Data {
    std::string main;
    std::vector<std::string> important;
    std::vector<std::string> unimportant;
    std::string editor;  // for editor tools only
  };
  // Sorted by scene name.
  class DataDic : public Orlith::SortedSerializableDictionary<std::string, Data> {};

  SceneResMap() : Engine::Asset("SceneResMap") {}

  // The entry of a scene, or null (no error) when the table has none.
  Data* GetData(const std::string& sceneKey) {
    auto it = data.find(sceneKey);
    return it == data.end() ? nullptr : &it->second;
  }

  DataDic data;
};

}  // namespace Game

namespace Engine {

// Both made in SceneResMap.cpp.
template <>
struct FieldCodec<Game::SceneResMap::Data> {
  static void Read(const nlohmann::json& j, Game::SceneResMap::Data& out, const FieldContext& ctx);
  static nlohmann::json Write(const Game::SceneResMap::Data& d);
};

extern template struct FieldCodec<Game::SceneResMap::DataDic>;

}  // namespace Engine
