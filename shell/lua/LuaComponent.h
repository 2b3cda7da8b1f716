#pragma once
// Lua-driven components: a scene object's behaviour written in Lua. The component
// holds a table made by the scripts' factory "CreateLuaBehaviourByTypeName" (table
// name, component) and forwards the engine's life-cycle and trigger events to the
// table's functions, one bit of `behaviourFlag` per event; each function is called
// with the table first. LuaComponentData carries editor-set values to the table.
//
// The component's handle on its table is dropped when the component is destroyed,
// so a destroyed component keeps no reference to the Lua value alive; the Lua side
// owns the table. Main thread only.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/lua/LuaRef.h"
#include "shell/lua/LuaValue.h"

namespace Game {

class LuaComponent;

class LuaComponentData {
 public:
  template <class V>
  struct Entry {
    std::string key;
    V value{};
  };

  std::vector<Entry<Engine::Ref<Engine::Object>>> objects;
  std::vector<Entry<std::string>> strings;
  std::vector<Entry<int>> ints;
  std::vector<Entry<bool>> bools;
  std::vector<Entry<Engine::Ref<LuaComponent>>> luaComponents;

  LuaComponentData() = default;
  // A copy takes the editor arrays; its dictionary is built afresh on first use.
  LuaComponentData(const LuaComponentData& o)
      : objects(o.objects),
        strings(o.strings),
        ints(o.ints),
        bools(o.bools),
        luaComponents(o.luaComponents) {}
  LuaComponentData& operator=(const LuaComponentData& o) {
    if (this != &o) *this = LuaComponentData(o);
    return *this;
  }
  LuaComponentData& operator=(LuaComponentData&&) = default;
  LuaComponentData(LuaComponentData&&) = default;

  // Built on first use: strings, ints, objects (a Lua component's table in place of
  // the component), bools, Lua components' tables. A key repeated across the arrays
  // throws std::invalid_argument naming the key (and the dictionary stays unbuilt).
  const std::vector<std::pair<std::string, LuaValue>>& dataDic();
  void AddToLookUp(const std::string& key, LuaValue value);
  LuaValue GetValue(const std::string& key);
  bool HasValue(const std::string& key);
  // n such that the keys of indices 1..n of the array are all present.
  int GetArrayCount(const std::string& arrayName);

  static std::string ArrayToKey(std::string_view arrayName, int index);
  // Whether the key has the form "_AY_<name>_<digits>".
  static bool IsArrayKey(std::string_view key);
  // The name and index of an array key (the name takes as much as it can); ("", 0)
  // for any other key and for an index too large for an int.
  static std::pair<std::string, int> KeyToArray(std::string_view key);
  // One engine error line listing every entry.
  void logAllField();

 private:
  void Build();
  bool built_ = false;
  std::vector<std::pair<std::string, LuaValue>> lookup_;
  std::unordered_map<std::string, std::size_t> index_;
};

class LuaComponent : public Engine::MonoBehaviour {
 public:
  // Bits of behaviourFlag.
  struct Behaviour {
    static constexpr int Awake = 1;
    static constexpr int Start = 2;
    static constexpr int OnEnable = 4;
    static constexpr int OnDisable = 8;
    static constexpr int OnDestroy = 16;
    static constexpr int OnTriggerEnter = 32;
    static constexpr int OnTriggerExit = 64;
    // Beyond the editor's set: per-frame forwarding for behaviours that need it.
    static constexpr int Update = 128;
  };

  LuaComponent() = default;
  LuaComponent(const LuaComponent& other);
  ~LuaComponent() override;

  // Adds a component with `tableName` and sets its table up; null (and no component)
  // when that fails. Calls the table's "Awake" when the component is active.
  static LuaComponent* Create(Engine::GameObject* obj, std::string tableName);
  // The first active component of the open scenes with that table name gives its table.
  static Lua::LuaTable FindComponentTable(std::string_view tableName);

  bool setupLuaTable();
  const std::string& TableName() const { return tableName; }
  LuaComponentData& Data() { return serializeData; }
  // Sets the table up on first use (not once destroyed); none when that failed.
  Lua::LuaTable Table();
  bool checkBehaviour(int bits) const { return (behaviourFlag & bits) != 0; }
  void onBehaviour(int bit, const char* function, Engine::GameObject* obj);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(Engine::Collider* other) override;
  void OnTriggerExit(Engine::Collider* other) override;

  // A copy made by Instantiate points at the copies of objects of the original tree.
  void RemapReferences(const Engine::RefRemap& map) override;

  // Registers "LuaComponent" by name, with its editor fields.
  static void RegisterComponentType();

  std::string tableName;
  LuaComponentData serializeData;
  int behaviourFlag = 0;
  Lua::LuaTable tableHold;
  bool hasDestroyed = false;
};

struct GameObjectLuaComponentExtensions {
  // The table of the object's first Lua component whose table name is `name`.
  static Lua::LuaTable GetLuaComponent(const Engine::GameObject* obj, std::string_view name);
};

}  // namespace Game
