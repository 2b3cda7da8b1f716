#pragma once
// The component-field codec of the serialisable dictionaries: {"_keys": [...],
// "_values": [...]}, each list read with its element type's codec, then the dictionary
// rebuilt from them. Brings the JSON reader and the field codecs: include it only in the
// .cpp that makes the codec for a dictionary type (see SerializableDictionary.h).

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFields.h"
#include "framework/core/SerializableDictionary.h"

namespace Engine {

template <class D>
void FieldCodec<D, std::enable_if_t<std::is_base_of_v<Orlith::SerializableDictionaryTag, D>>>::Read(
    const nlohmann::json& j, D& out, const FieldContext& ctx) {
  using K = typename D::key_type;
  using V = typename D::mapped_type;
  if (!j.is_object()) return;
  if (auto k = j.find("_keys"); k != j.end()) FieldCodec<std::vector<K>>::Read(*k, out._keys, ctx);
  if (auto v = j.find("_values"); v != j.end()) FieldCodec<std::vector<V>>::Read(*v, out._values, ctx);
  out.OnAfterDeserialize();
}

template <class D>
nlohmann::json
FieldCodec<D, std::enable_if_t<std::is_base_of_v<Orlith::SerializableDictionaryTag, D>>>::Write(const D& d) {
  using K = typename D::key_type;
  using V = typename D::mapped_type;
  D copy = d;
  copy.OnBeforeSerialize();
  return nlohmann::json{{"_keys", FieldCodec<std::vector<K>>::Write(copy._keys)},
                        {"_values", FieldCodec<std::vector<V>>::Write(copy._values)}};
}

}  // namespace Engine
