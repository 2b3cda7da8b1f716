/*
 * Ties engine components to Lua tables. A LuaComponent gets its table from the LuaManager when it
 * wakes or when the table is first asked for, and forwards engine events whose bits are set in
 * behaviourFlag to the table functions of the same names. Its LuaComponentData holds typed
 * key/value lists, merged on first read into one ordered list with an index beside it. The codec
 * near the end reads and writes those lists as JSON. Once OnDestroy has begun, Table makes no new
 * table, and the handle is dropped when OnDestroy ends.
 */
#include "shell/lua/LuaComponent.h"

#include <cctype>
#include <limits>
#include <stdexcept>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "shell/lua/LuaManager.h"

namespace Game {
namespace {

// Bytes from 0x80 up count as word characters, so UTF-8 names pass byte by byte.
bool IsWordChar(unsigned char c) { return c == '_' || std::isalnum(c) || c >= 0x80; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Splits "_AY_<name>_<digits>" (the pattern ^_AY_(\w+)_(\d+)$). Only one split can
// match: the underscore just before the trailing run of digits; the name before it
// is as long as the pattern allows.
bool SplitArrayKey(std::string_view key, std::string_view& name, std::string_view& digits) {
  constexpr std::string_view kPrefix = "_AY_";
  // substr clamps to the key's length, so a key shorter than the prefix compares unequal instead
  // of throwing.
  if (key.substr(0, kPrefix.size()) != kPrefix) return false;
  const std::string_view rest = key.substr(kPrefix.size());
  for (unsigned char c : rest)
    if (!IsWordChar(c)) return false;
  size_t d = rest.size();
  while (d > 0 && IsDigit(static_cast<unsigned char>(rest[d - 1]))) --d;
  // "_AY_item_12" leaves "item_12": d stops at 5, so the name is "item" and the digits are "12". d
  // must be at least 2 to leave one character of name before the underscore, so "_AY__1" fails
  // here.
  if (d == rest.size() || d < 2 || rest[d - 1] != '_') return false;
  name = rest.substr(0, d - 1);
  digits = rest.substr(d);
  return true;
}

// Calls table[name](table, obj) through the host's guard, in one lookup. A behaviour
// defines only the events it cares about: a missing function is skipped, not raised
// as a Lua error. A Lua error comes out as Lua::LuaException with the Lua traceback,
// as from the state's protected calls. The traceback handler goes on the stack first,
// under the function, so nothing has to be moved around it: "Update" runs this for
// every component every frame.
void CallBehaviour(const Lua::LuaTable& table, const char* name, Engine::GameObject* obj, bool withObject) {
  if (table.IsNone() || !LuaManager::callAble(table)) return;
  Lua::LuaState* state = table.State();
  Lua::LuaState::Busy busy(state);
  lua_State* L = state->L();
  // The exits below restore this height, so the caller's stack doesn't grow. It also fixes the
  // handler's slot at top + 1.
  const int top = lua_gettop(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, state->TracebackRef());
  table.Push(L);
  try {
    Lua::detail::ProtectedGetField(L, -1, name);  // the table's metamethods may raise
  } catch (...) {
    lua_settop(L, top);
    throw;
  }
  if (!lua_isfunction(L, -1)) {
    lua_settop(L, top);
    return;
  }
  // The table has to end up above the function, because it is the first argument, the self of the
  // Lua method.
  lua_insert(L, -2);  // handler, function, table
  if (withObject) Lua::Stack<Engine::GameObject*>::Push(L, obj);
  // The argument count is 2 with an object, even a null one, so Push must leave exactly one value
  // on the stack in that case too.
  if (lua_pcall(L, withObject ? 2 : 1, 0, top + 1) != 0) Lua::detail::ThrowCallError(L, top);
  lua_settop(L, top);
}

}  // namespace

// ---------------------------------------------------------------------------------
// LuaComponentData

void LuaComponentData::Build() {
  // Both containers are filled as locals and moved in at the end, so a duplicate key that throws
  // leaves the data unbuilt, and the next read tries again.
  std::vector<std::pair<std::string, LuaValue>> entries;
  std::unordered_map<std::string, std::size_t> index;
  auto add = [&](const std::string& key, LuaValue v) {
    // The index stores the position the entry is about to take, so this must come before the entry
    // is appended. Keys must be unique across all five lists, not just within their own.
    if (!index.emplace(key, entries.size()).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    entries.emplace_back(key, std::move(v));
  };
  for (const auto& e : strings) add(e.key, e.value);
  for (const auto& e : ints) add(e.key, e.value);
  for (const auto& e : objects) {
    // An object that is itself a LuaComponent goes in as its Lua table, which Table may create at
    // this point, so scripts see the table and not the component.
    if (auto* lc = dynamic_cast<LuaComponent*>(e.value.Get()))
      add(e.key, LuaValue(Lua::LuaRef(lc->Table())));
    else
      add(e.key, LuaValue(e.value.Get()));
  }
  for (const auto& e : bools) add(e.key, e.value);
  for (const auto& e : luaComponents) {
    LuaComponent* lc = e.value.Get();
    // A null reference keeps its key with an empty value: HasValue is then true, while GetValue
    // returns the same as for a missing key.
    add(e.key, lc ? LuaValue(Lua::LuaRef(lc->Table())) : LuaValue());
  }
  lookup_ = std::move(entries);
  index_ = std::move(index);
  built_ = true;
}

const std::vector<std::pair<std::string, LuaValue>>& LuaComponentData::dataDic() {
  if (!built_) Build();
  return lookup_;
}

void LuaComponentData::AddToLookUp(const std::string& key, LuaValue value) {
  // Forces the build first; otherwise a later Build would replace the list and lose this entry.
  dataDic();
  if (!index_.emplace(key, lookup_.size()).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
  lookup_.emplace_back(key, std::move(value));
}

LuaValue LuaComponentData::GetValue(const std::string& key) {
  dataDic();
  auto it = index_.find(key);
  return it == index_.end() ? LuaValue() : lookup_[it->second].second;
}

bool LuaComponentData::HasValue(const std::string& key) {
  dataDic();
  return index_.count(key) > 0;
}

int LuaComponentData::GetArrayCount(const std::string& arrayName) {
  // Counts up from index 1 to the first gap: with items 1, 2 and 4 present the result is 2.
  int n = 0;
  while (n < std::numeric_limits<int>::max() && HasValue(ArrayToKey(arrayName, n + 1))) ++n;
  return n;
}

// The name "item" with index 3 gives "_AY_item_3", the form SplitArrayKey takes apart.
std::string LuaComponentData::ArrayToKey(std::string_view arrayName, int index) {
  std::string key = "_AY_";
  key.append(arrayName);
  key += '_';
  key += std::to_string(index);
  return key;
}

bool LuaComponentData::IsArrayKey(std::string_view key) {
  std::string_view name, digits;
  return SplitArrayKey(key, name, digits);
}

std::pair<std::string, int> LuaComponentData::KeyToArray(std::string_view key) {
  std::string_view name, digits;
  if (!SplitArrayKey(key, name, digits)) return {"", 0};
  long long value = 0;
  for (char c : digits) {
    // The value is wider than an int and is checked after each digit, so a long run of digits
    // can't overflow it. With a 32-bit int, "2147483648" is turned away at its last digit.
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<int>::max()) return {"", 0};  // does not fit an int
  }
  return {std::string(name), static_cast<int>(value)};
}

void LuaComponentData::logAllField() {
  std::string text = "LuaComponentData:\n";
  for (const auto& [key, value] : dataDic())
    text += "[" + key + "]=[" + value.ToString() + "],[" + value.TypeName() + "]\n";
  Engine::Debug::LogError(std::move(text));
}

// ---------------------------------------------------------------------------------
// LuaComponent

LuaComponent::LuaComponent(const LuaComponent& other)
    : Engine::MonoBehaviour(other),
      tableName(other.tableName),
      serializeData(other.serializeData),
      behaviourFlag(other.behaviourFlag) {}

LuaComponent::~LuaComponent() = default;

LuaComponent* LuaComponent::Create(Engine::GameObject* obj, std::string tableName) {
  if (Engine::IsNull(obj)) return nullptr;
  auto* c = obj->AddComponent<LuaComponent>();
  c->tableName = std::move(tableName);
  if (!c->setupLuaTable()) {
    // A failed setup removes the new component, so the caller gets either one with a table or null
    // with nothing left on the object.
    Engine::Object::DestroyImmediate(c);
    return nullptr;
  }
  // Its own creation event ran before the table existed.
  if (c->IsActiveAndEnabled()) CallBehaviour(c->tableHold, "Awake", nullptr, false);
  return c;
}

bool LuaComponent::setupLuaTable() {
  // While Lua is off this fails quietly and leaves the handle empty, so Table tries again on its
  // next call.
  if (!LuaManager::Enable()) return false;
  tableHold =
      LuaManager::Invoke<Lua::LuaTable>(LuaManager::Singleton()->CreateLuaComponent(), tableName, this);
  return static_cast<bool>(tableHold);
}

Lua::LuaTable LuaComponent::Table() {
  // A copied component starts without a table, because its copy constructor leaves the handle out,
  // and gets its own here or in Awake.
  if (!tableHold && !hasDestroyed && !tableName.empty()) setupLuaTable();
  return tableHold;
}

void LuaComponent::onBehaviour(int bit, const char* function, Engine::GameObject* obj) {
  // The bit is tested before the table is asked for, so an event the flag leaves out creates no
  // table here.
  if (!checkBehaviour(bit)) return;
  // The table may be created late, for example when Lua wasn't enabled yet at Awake; if that
  // fails, the event is dropped.
  if (tableHold.IsNone() && !Table()) return;
  CallBehaviour(tableHold, function, obj, true);
}

void LuaComponent::Awake() {
  if (!tableHold && !tableName.empty()) setupLuaTable();
  onBehaviour(Behaviour::Awake, "Awake", nullptr);
}
void LuaComponent::Start() { onBehaviour(Behaviour::Start, "Start", nullptr); }
void LuaComponent::OnEnable() { onBehaviour(Behaviour::OnEnable, "OnEnable", nullptr); }
void LuaComponent::OnDisable() { onBehaviour(Behaviour::OnDisable, "OnDisable", nullptr); }
void LuaComponent::Update() {
  if (behaviourFlag & Behaviour::Update) onBehaviour(Behaviour::Update, "Update", nullptr);
}

void LuaComponent::OnDestroy() {
  // Set first, so that Table, which onBehaviour may call below, doesn't create a table for a
  // component that is going away.
  hasDestroyed = true;
  // The handle goes whatever the script does: a throwing OnDestroy must not keep the
  // table referenced by a dead component.
  struct Drop {
    Lua::LuaTable& t;
    ~Drop() { t.Dispose(); }
  } drop{tableHold};
  onBehaviour(Behaviour::OnDestroy, "OnDestroy", nullptr);
}

void LuaComponent::OnTriggerEnter(Engine::Collider* other) {
  // The script receives the other game object, not the collider; a null collider becomes a null
  // object.
  onBehaviour(Behaviour::OnTriggerEnter, "OnTriggerEnter", other ? other->gameObject() : nullptr);
}
void LuaComponent::OnTriggerExit(Engine::Collider* other) {
  onBehaviour(Behaviour::OnTriggerExit, "OnTriggerExit", other ? other->gameObject() : nullptr);
}

void LuaComponent::RemapReferences(const Engine::RefRemap& map) {
  // The other lists hold plain values, so these two are the ones to point at the copy's objects.
  // This changes the lists and not a lookup already built, so it has to run before the first read.
  for (auto& e : serializeData.objects) e.value = map.Remap(e.value);
  for (auto& e : serializeData.luaComponents) e.value = map.Remap(e.value);
}

Lua::LuaTable LuaComponent::FindComponentTable(std::string_view name) {
  LuaComponent* found = nullptr;
  Engine::World::ForEachGameObject([&](Engine::GameObject* go) {
    // The callback has no way to end the walk, so after a match the remaining calls just return.
    // Objects inactive in the hierarchy are passed over.
    if (found || !go->ActiveInHierarchy()) return;
    for (LuaComponent* c : go->GetComponents<LuaComponent>())
      if (c->tableName == name) {
        found = c;
        return;
      }
  });
  // Table is called after the walk, so creating a table, which runs Lua code, can't disturb the
  // iteration.
  return found ? found->Table() : Lua::LuaTable();
}

Lua::LuaTable GameObjectLuaComponentExtensions::GetLuaComponent(const Engine::GameObject* obj,
                                                                std::string_view name) {
  if (Engine::IsNull(obj)) return {};
  // Unlike FindComponentTable, this doesn't ask whether the object is active.
  for (LuaComponent* c : obj->GetComponents<LuaComponent>())
    if (c->TableName() == name) return c->Table();
  return {};
}

}  // namespace Game

// Editor data in templates: {"tableName": "...", "behaviourFlag": 96,
// "serializeData": {"strings": [{"key": "k", "value": "v"}], "ints": [...],
// "bools": [...], "objects": [{"key": "k", "value": <object reference>}],
// "luaComponents": [...]}}.
namespace Engine {
// Stands before RegisterComponentType, whose serializeData field needs it: a specialisation has to
// be declared before the first use that would instantiate the template.
template <>
struct FieldCodec<Game::LuaComponentData> {
  template <class V>
  static void ReadEntries(const nlohmann::json& j, const char* name,
                          std::vector<Game::LuaComponentData::Entry<V>>& out, const FieldContext& ctx) {
    // An absent or non-array member leaves the list as it was, while an empty array clears it.
    if (!j.contains(name) || !j[name].is_array()) return;
    out.clear();
    for (const auto& item : j[name]) {
      // One bad entry is skipped without losing the rest; an entry with a key but no value is
      // still added.
      if (!item.is_object() || !item.contains("key") || !item["key"].is_string()) continue;
      Game::LuaComponentData::Entry<V> e;
      e.key = item["key"].get<std::string>();
      if (item.contains("value")) FieldCodec<V>::Read(item["value"], e.value, ctx);
      out.push_back(std::move(e));
    }
  }
  template <class V>
  static nlohmann::json WriteEntries(const std::vector<Game::LuaComponentData::Entry<V>>& in) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& e : in) a.push_back({{"key", e.key}, {"value", FieldCodec<V>::Write(e.value)}});
    return a;
  }
  static void Read(const nlohmann::json& j, Game::LuaComponentData& d, const FieldContext& ctx) {
    if (!j.is_object()) return;
    ReadEntries(j, "objects", d.objects, ctx);
    ReadEntries(j, "strings", d.strings, ctx);
    ReadEntries(j, "ints", d.ints, ctx);
    ReadEntries(j, "bools", d.bools, ctx);
    ReadEntries(j, "luaComponents", d.luaComponents, ctx);
  }
  static nlohmann::json Write(const Game::LuaComponentData& d) {
    return {{"objects", WriteEntries(d.objects)},
            {"strings", WriteEntries(d.strings)},
            {"ints", WriteEntries(d.ints)},
            {"bools", WriteEntries(d.bools)},
            {"luaComponents", WriteEntries(d.luaComponents)}};
  }
};
}  // namespace Engine

namespace Game {
void LuaComponent::RegisterComponentType() {
  Engine::ComponentRegistry::Register<LuaComponent>("LuaComponent")
      .Field("tableName", &LuaComponent::tableName)
      .Field("serializeData", &LuaComponent::serializeData)
      .Field("behaviourFlag", &LuaComponent::behaviourFlag);
}
}  // namespace Game
