#pragma once
// Dictionaries that the engine can store in data assets and components: before
// serialising, the content is flattened into the parallel lists _keys and _values;
// after deserialising, the dictionary is rebuilt from them pairwise (up to the shorter
// list) and the lists are cleared. A key that occurs twice stops the rebuild at that
// entry with std::invalid_argument; the lists are then left as they were, so nothing
// is lost. As component fields they read and write {"_keys": [...], "_values": [...]}:
// the codec is declared here and defined in SerializableDictionaryCodec.h, which only the
// .cpp that makes it for a dictionary type includes (this library's for its named
// dictionaries, SerializableDictionaryCodec.cpp). Main thread only.

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"

namespace Orlith {

namespace detail {
template <class K>
std::string KeyText(const K& key) {
  if constexpr (requires(std::ostream & os) { os << key; }) {
    std::ostringstream os;
    os << key;
    return os.str();
  } else {
    return "(key)";
  }
}
}  // namespace detail

struct SerializableDictionaryTag {};

template <class Map>
class BasicSerializableDictionary : public Map, public SerializableDictionaryTag {
 public:
  using Map::Map;
  using key_type = typename Map::key_type;
  using mapped_type = typename Map::mapped_type;

  std::vector<key_type> _keys;
  std::vector<mapped_type> _values;

  void OnBeforeSerialize() {
    _keys.clear();
    _values.clear();
    _keys.reserve(this->size());
    _values.reserve(this->size());
    for (const auto& [k, v] : static_cast<const Map&>(*this)) {
      _keys.push_back(k);
      _values.push_back(v);
    }
  }

  void OnAfterDeserialize() {
    this->clear();
    const size_t n = std::min(_keys.size(), _values.size());
    for (size_t i = 0; i < n; ++i) {
      if (!this->emplace(_keys[i], _values[i]).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    detail::KeyText(_keys[i]));
    }
    _keys.clear();
    _values.clear();
  }
};

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class SerializableDictionary : public BasicSerializableDictionary<std::unordered_map<K, V, Hash, Eq>> {
 public:
  using BasicSerializableDictionary<std::unordered_map<K, V, Hash, Eq>>::BasicSerializableDictionary;
};

template <class K, class V, class Less = std::less<K>>
class SortedSerializableDictionary : public BasicSerializableDictionary<std::map<K, V, Less>> {
 public:
  using BasicSerializableDictionary<std::map<K, V, Less>>::BasicSerializableDictionary;
};

class IntIntSerializeDic : public SerializableDictionary<int, int> {};
class StringStringSerializeDic : public SerializableDictionary<std::string, std::string> {};

}  // namespace Orlith

namespace Velmora {
template <class K, class V>
class SerializableDictionary : public Orlith::BasicSerializableDictionary<std::unordered_map<K, V>> {};
}  // namespace Velmora

namespace Engine {

// Made, with SerializableDictionaryCodec.h, by
//   template struct Engine::FieldCodec<MyDictionary>;
// in the .cpp that registers the field.
template <class D>
struct FieldCodec<D, std::enable_if_t<std::is_base_of_v<Orlith::SerializableDictionaryTag, D>>> {
  static void Read(const nlohmann::json& j, D& out, const FieldContext& ctx);
  static nlohmann::json Write(const D& d);
};

extern template struct FieldCodec<Orlith::IntIntSerializeDic>;
extern template struct FieldCodec<Orlith::StringStringSerializeDic>;

}  // namespace Engine
