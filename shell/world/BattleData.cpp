/*
 * Turns JSON text into battle data assets for the engine's data asset registry. Registration hands
 * over one reader per type. A reader makes an asset holding its defaults, parses the document and
 * then fills the fields one after another. The first step that fails writes the error text and
 * ends the chain, and the reader returns null, so a half-filled asset is never handed out.
 */
#include "shell/world/BattleData.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/DataAssets.h"

namespace Game {
namespace {

using Json = nlohmann::json;

// A number a float holds (converting a larger one is undefined).
bool IsFloat(const Json& v) {
  // The type test comes first because get<double> throws on a value that is not a number. For
  // example, 1e39 is refused, since a float ends near 3.4e38.
  return v.is_number() && std::fabs(v.get<double>()) <= std::numeric_limits<float>::max();
}

// The document as an object, or null with `error` naming the type.
bool Parse(std::string_view document, const char* type, Json& j, std::string& error) {
  // With exceptions switched off, a syntax error comes back as a discarded value, which the next
  // test catches together with arrays, strings and bare numbers.
  j = Json::parse(document, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = std::string(type) + ": not a JSON object";
    return false;
  }
  return true;
}

// True means nothing was wrong, not that the key was found; a refused value leaves `out`
// untouched.
bool ReadFloat(const Json& j, const char* key, float& out, const char* type, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (!IsFloat(*it)) {
    error = std::string(type) + ": \"" + key + "\" is not a number a float holds";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool ReadVector(const Json& j, const char* key, Engine::Vector3& out, const char* type, std::string& error) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  // The size is tested before the elements, because indexing a const array past its end is
  // undefined.
  if (!it->is_array() || it->size() != 3 || !IsFloat((*it)[0]) || !IsFloat((*it)[1]) || !IsFloat((*it)[2])) {
    error = std::string(type) + ": \"" + key + "\" is not three numbers";
    return false;
  }
  out = Engine::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
  return true;
}

}  // namespace

void RegisterBattleDataAssetTypes() {
  if (!Engine::DataAssets::IsRegistered(BattlePosCoreData::kDataTypeName))
    Engine::DataAssets::Register(
        BattlePosCoreData::kDataTypeName, typeid(BattlePosCoreData),
        [](std::string_view document, std::string& error) -> std::unique_ptr<Engine::Asset> {
          const char* type = BattlePosCoreData::kDataTypeName;
          Json j;
          auto data = std::make_unique<BattlePosCoreData>();
          if (!Parse(document, type, j, error) || !ReadFloat(j, "F2CDis", data->F2CDis, type, error) ||
              !ReadFloat(j, "B2FDis", data->B2FDis, type, error) ||
              !ReadFloat(j, "SideDis", data->SideDis, type, error))
            return nullptr;
          return data;
        });
  if (!Engine::DataAssets::IsRegistered(BattleCamTranData::kDataTypeName))
    Engine::DataAssets::Register(
        BattleCamTranData::kDataTypeName, typeid(BattleCamTranData),
        [](std::string_view document, std::string& error) -> std::unique_ptr<Engine::Asset> {
          const char* type = BattleCamTranData::kDataTypeName;
          Json j;
          auto data = std::make_unique<BattleCamTranData>();
          if (!Parse(document, type, j, error) || !ReadVector(j, "CamPos", data->CamPos, type, error) ||
              !ReadVector(j, "CamRota", data->CamRota, type, error))
            return nullptr;
          return data;
        });
}

}  // namespace Game
