#pragma once
// The property bag of an object placed with the in-game scene editor (start points,
// characters, doors, monsters, ...): properties declared by key with a display name,
// a type and a default, edited, and read from or written to XML elements by their
// text form. Values are boxed: a value read back and set again is the very object
// stored, and setting it changes nothing. Main thread only.

#include <any>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <pugixml.hpp>

#include "engine/core/Component.h"
#include "framework/core/TypeName.h"

namespace Game {

// The kind of an edited object.
enum class SceneEditorObj {
  Scene,
  Start,
  Npc,
  Door,
  TownPoint,
  Entrance,
  Count,
  Gather,
  Monster,
  Decorations
};

// How the inspector shows a property.
enum class GuiType { NotShow, EditAble, EditDisable };

// The declared type of a property: its name as the logs show it and how its values
// convert to text. One instance per C++ type, compared by identity.
class EditorValueType {
 public:
  enum class Kind { Int, String, Bool, Enum, Other };

  template <class T>
  static const EditorValueType& Of();

  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  bool operator==(const EditorValueType& other) const { return this == &other; }

 private:
  friend class EditorValue;
  friend class EditorSceneObjDataHolder;
  using ToText = std::string (*)(const std::any&);
  using FromInt = std::any (*)(int);
  EditorValueType(std::string name, Kind kind, ToText toText, FromInt fromInt)
      : name_(std::move(name)), kind_(kind), toText_(toText), fromInt_(fromInt) {}

  std::string name_;
  Kind kind_;
  ToText toText_;    // the value's own text form; null when the type has none
  FromInt fromInt_;  // enumerations only
};

// A boxed value of any type, or none.
class EditorValue {
 public:
  EditorValue() = default;
  template <class T>
  static EditorValue Box(T value) {
    EditorValue v;
    v.box_ = std::make_shared<const Boxed>(Boxed{&EditorValueType::Of<T>(), std::any(std::move(value))});
    return v;
  }

  bool HasValue() const { return box_ != nullptr; }
  // Null for none.
  const EditorValueType* Type() const { return box_ ? box_->type : nullptr; }
  // The value when it is a T, else null.
  template <class T>
  const T* As() const {
    return box_ ? std::any_cast<T>(&box_->value) : nullptr;
  }
  // The value's own text form: empty for none, the type's name for a type without one.
  std::string ToText() const;
  bool SameObject(const EditorValue& other) const { return box_ == other.box_; }

 private:
  friend class EditorSceneObjDataHolder;
  struct Boxed {
    const EditorValueType* type;
    std::any value;
  };
  static EditorValue FromAny(const EditorValueType& type, std::any value) {
    EditorValue v;
    v.box_ = std::make_shared<const Boxed>(Boxed{&type, std::move(value)});
    return v;
  }
  std::shared_ptr<const Boxed> box_;
};

class EditorSceneObjDataHolder : public Engine::Component {
 public:
  using Callback = std::function<void()>;

  // One property.
  struct Data {
    std::string key;
    std::string showName;
    const EditorValueType* type = nullptr;
    EditorValue data;
    GuiType guiShowType = GuiType::EditAble;
  };

  void Init(SceneEditorObj type, Callback dataChange, Callback onGui, Callback onGuiEnable,
            Callback onDestroy);
  SceneEditorObj Type() const { return m_Type; }

  // A key already present is logged and keeps its first declaration.
  void AddProperty(const std::string& key, const std::string& showName, const EditorValueType& perType,
                   EditorValue defaultVal, GuiType guiType = GuiType::EditAble);
  template <class T>
  void AddProperty(const std::string& key, const std::string& showName, T defaultVal,
                   GuiType guiType = GuiType::EditAble) {
    AddProperty(key, showName, EditorValueType::Of<T>(), EditorValue::Box(std::move(defaultVal)), guiType);
  }

  // Null (after an error line) for a missing key.
  const Data* getData(std::string_view key) const;
  // The value as a T: T{} silently for a missing key, T{} after an error line when the
  // property is declared with another type.
  template <class T>
  T GetData(std::string_view key) const;
  int GetInt(std::string_view key) const { return GetData<int>(key); }
  std::string GetString(std::string_view key) const { return GetData<std::string>(key); }
  bool GetBoolean(std::string_view key) const { return GetData<bool>(key); }
  std::optional<std::string> GetDisplayName(std::string_view key) const;

  // Nothing for a missing key or the very value stored; a value of another type than
  // declared is logged and refused.
  void SetData(std::string_view key, const EditorValue& data);
  template <class T>
  void SetData(std::string_view key, T value) {
    SetData(key, EditorValue::Box(std::move(value)));
  }
  // Converts the whole text by the declared type (integers, booleans and enumerations
  // as decimal integers, surrounding white space allowed). Throws std::invalid_argument
  // for a text that is not a number and std::out_of_range for one past 32 bits; a type
  // without a text form is logged and keeps its value. Nothing for a missing key.
  void setDataByString(std::string_view data, std::string_view key);
  // Booleans as "1" or "0", enumerations as their integer, the rest by their own text
  // form; none for a missing key.
  std::optional<std::string> dataToXmlString(std::string_view key) const;

  // The child element `dataAttri` (or `key`) of `node`, when there is one, read into
  // the property by its inner text.
  void ReadProperty(std::string_view key, const pugi::xml_node& node,
                    std::optional<std::string_view> dataAttri = std::nullopt);
  // Appends an element `dataAttr` (or `key`) holding the property's text.
  void WriteProperty(std::string_view key, pugi::xml_node writeTo,
                     std::optional<std::string_view> dataAttr = std::nullopt) const;

  void SetDirty() { m_Dirty = true; }
  bool IsDirty() const { return m_Dirty; }
  // Tells the change callback once per batch of changes; without one the flag stays.
  void Updata();  // NOLINT(bugprone-virtual-near-miss): called by the editor, not a frame hook
  void OnGUIEnable();
  void OnInspectorGUI();

  const std::map<std::string, Data, std::less<>>& Properties() const { return m_Data; }

 protected:
  void OnDestroy() override;

 private:
  // Drawing one property is the inspector's business; the holder draws none.
  void showDataInspector(const Data& data) const;

  SceneEditorObj m_Type = SceneEditorObj::Scene;
  std::map<std::string, Data, std::less<>> m_Data;
  bool m_Dirty = false;
  Callback m_DataChangeNotify;
  Callback m_OnGuiDel;
  Callback onGuiEnable_;
  Callback m_OnDestroy;
};

namespace detail {
void LogGetDataTypeError(std::string_view key, const EditorValueType& declared);
// The shortest text that reads back as the same number.
template <class N>
std::string NumberText(N n) {
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
  return std::string(buffer, end);
}
}  // namespace detail

template <class T>
const EditorValueType& EditorValueType::Of() {
  static const EditorValueType type = [] {
    if constexpr (std::is_same_v<T, int>) {
      return EditorValueType(
          "int", Kind::Int, [](const std::any& v) { return std::to_string(std::any_cast<int>(v)); }, nullptr);
    } else if constexpr (std::is_same_v<T, std::string>) {
      return EditorValueType(
          "string", Kind::String, [](const std::any& v) { return std::any_cast<std::string>(v); }, nullptr);
    } else if constexpr (std::is_same_v<T, bool>) {
      return EditorValueType(
          "bool", Kind::Bool,
          [](const std::any& v) { return std::string(std::any_cast<bool>(v) ? "true" : "false"); }, nullptr);
    } else if constexpr (std::is_enum_v<T>) {
      return EditorValueType(
          Velmora::ShortTypeName<T>(), Kind::Enum,
          [](const std::any& v) { return std::to_string(static_cast<long long>(std::any_cast<T>(v))); },
          [](int i) { return std::any(static_cast<T>(i)); });
    } else if constexpr (std::is_arithmetic_v<T>) {
      return EditorValueType(
          Velmora::ShortTypeName<T>(), Kind::Other,
          [](const std::any& v) { return detail::NumberText(std::any_cast<T>(v)); }, nullptr);
    } else {
      return EditorValueType(Velmora::ShortTypeName<T>(), Kind::Other, nullptr, nullptr);
    }
  }();
  return type;
}

template <class T>
T EditorSceneObjDataHolder::GetData(std::string_view key) const {
  const auto it = m_Data.find(key);
  if (it == m_Data.end()) return T{};
  const Data& d = it->second;
  if (d.type != &EditorValueType::Of<T>()) {
    detail::LogGetDataTypeError(key, *d.type);
    return T{};
  }
  const T* value = d.data.As<T>();
  return value ? *value : T{};
}

}  // namespace Game
