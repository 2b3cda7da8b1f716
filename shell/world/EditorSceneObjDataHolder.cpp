/*
 * Stores typed, boxed properties by key and carries their values to and from XML. On reading, the
 * child element's text is gathered and converted by the property's declared type; on writing, the
 * value's text goes into a new element. Declaring a property, an accepted SetData and a successful
 * conversion each set the dirty flag. Updata then turns any number of such changes into one call
 * of the change callback. Callbacks come from Init, and an empty one is skipped.
 */
#include "shell/world/EditorSceneObjDataHolder.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "engine/core/Debug.h"

namespace Game {
namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// The result is a view into the caller's text; a text of white space alone gives an empty one.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// The whole text as a 32-bit decimal integer, with an optional sign.
int ParseInt(std::string_view data, std::string_view key) {
  std::string_view text = Trimmed(data);
  // std::from_chars accepts a leading minus but no plus, so the plus is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  const std::string where =
      "EditorSceneObjDataHolder::setDataByString: '" + std::string(data) + "' for key=" + std::string(key);
  if (ec == std::errc::result_out_of_range) throw std::out_of_range(where + " does not fit in 32 bits");
  // Requiring the end to be reached refuses "12abc", where the parse stops after 12. Blank text is
  // refused too.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    throw std::invalid_argument(where + " is not an integer");
  return value;
}

// Every text below the element, in document order.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
  // Nested elements contribute in place, so <a>1<b>2</b>3</a> yields "123"; comments and other
  // node types are skipped.
  for (const pugi::xml_node& child : node.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      out += child.value();
    else if (child.type() == pugi::node_element)
      AppendInnerText(child, out);
  }
}

}  // namespace

namespace detail {
void LogGetDataTypeError(std::string_view key, const EditorValueType& declared) {
  Engine::Debug::LogError("EditorSceneObjDataHolder::GetData<> error!type not fill!key=" + std::string(key) +
                          ",data type=" + declared.Name());
}
}  // namespace detail

std::string EditorValue::ToText() const {
  if (!box_) return {};
  if (!box_->type->toText_) return box_->type->Name();
  return box_->type->toText_(box_->value);
}

// Touches neither the properties nor the dirty flag; a second call replaces the kind and all four
// callbacks.
void EditorSceneObjDataHolder::Init(SceneEditorObj type, Callback dataChange, Callback onGui,
                                    Callback onGuiEnable, Callback onDestroy) {
  m_Type = type;
  m_DataChangeNotify = std::move(dataChange);
  m_OnGuiDel = std::move(onGui);
  onGuiEnable_ = std::move(onGuiEnable);
  m_OnDestroy = std::move(onDestroy);
}

void EditorSceneObjDataHolder::AddProperty(const std::string& key, const std::string& showName,
                                           const EditorValueType& perType, EditorValue defaultVal,
                                           GuiType guiType) {
  if (m_Data.find(key) != m_Data.end()) {
    Engine::Debug::LogError("Add same property in EditorSceneObjDataHolder!!!key=" + key);
    return;
  }
  // The address of perType is kept, so the type object must outlive the holder; those from
  // EditorValueType::Of are static and do.
  m_Data.emplace(key, Data{key, showName, &perType, std::move(defaultVal), guiType});
  SetDirty();
}

const EditorSceneObjDataHolder::Data* EditorSceneObjDataHolder::getData(std::string_view key) const {
  const auto it = m_Data.find(key);
  if (it == m_Data.end()) {
    Engine::Debug::LogError("EditorSceneObjDataHolder::getData error,data not exist with key!key=" +
                            std::string(key));
    return nullptr;
  }
  // Map nodes do not move when others are added, and nothing in this class erases one, so the
  // pointer stays good while the holder lives. Later sets show through it.
  return &it->second;
}

std::optional<std::string> EditorSceneObjDataHolder::GetDisplayName(std::string_view key) const {
  const Data* d = getData(key);
  if (!d) return std::nullopt;
  return d->showName;
}

void EditorSceneObjDataHolder::SetData(std::string_view key, const EditorValue& data) {
  const auto it = m_Data.find(key);
  if (it == m_Data.end()) return;
  Data& d = it->second;
  // Compares the box, not its content: setting 5 over a stored 5 through a fresh box still counts
  // as a change and marks the holder dirty.
  if (d.data.SameObject(data)) return;
  if (data.Type() != d.type) {
    Engine::Debug::LogError(
        "EditorSceneObjDataHolder::SetData error!type not fixed!data type=" + d.type->Name() +
        ",value type=" + (data.Type() ? data.Type()->Name() : std::string("null")));
    return;
  }
  d.data = data;
  SetDirty();
}

void EditorSceneObjDataHolder::setDataByString(std::string_view data, std::string_view key) {
  const auto it = m_Data.find(key);
  if (it == m_Data.end()) return;
  Data& d = it->second;
  switch (d.type->GetKind()) {
    case EditorValueType::Kind::Int:
      // ParseInt throws before the assignment, so a bad text leaves the old value and the dirty
      // flag as they were. The box is replaced rather than edited, so copies read earlier keep
      // their value.
      d.data = EditorValue::Box(ParseInt(data, key));
      break;
    case EditorValueType::Kind::String:
      d.data = EditorValue::Box(std::string(data));
      break;
    case EditorValueType::Kind::Bool:
      d.data = EditorValue::Box(ParseInt(data, key) != 0);
      break;
    case EditorValueType::Kind::Enum:
      // The C++ type is known only to the declared type, whose fromInt_ makes the cast. The
      // integer is not checked against the enumerators.
      d.data = EditorValue::FromAny(*d.type, d.type->fromInt_(ParseInt(data, key)));
      break;
    case EditorValueType::Kind::Other:
      Engine::Debug::LogError("EditorSceneObjDataHolder::setDataByString error!type not exsit!!type=" +
                              d.type->Name());
      return;
  }
  SetDirty();
}

std::optional<std::string> EditorSceneObjDataHolder::dataToXmlString(std::string_view key) const {
  const auto it = m_Data.find(key);
  if (it == m_Data.end()) return std::nullopt;
  const EditorValue& value = it->second.data;
  // The value's own text would be "true" or "false", which ParseInt refuses on reading back.
  if (const bool* b = value.As<bool>()) return std::string(*b ? "1" : "0");
  // Enumerations already write their integer.
  return value.ToText();
}

void EditorSceneObjDataHolder::ReadProperty(std::string_view key, const pugi::xml_node& node,
                                            std::optional<std::string_view> dataAttri) {
  const std::string name(dataAttri ? *dataAttri : key);
  if (name.empty()) {
    Engine::Debug::LogError("EditorSceneObjDataHolder::ReadProperty: no element name for key=" +
                            std::string(key));
    return;
  }
  const pugi::xml_node element = node.child(name.c_str());
  // Without the element the property keeps its value. An element that is present but empty does
  // get converted: a string becomes empty, while a number throws.
  if (!element) return;
  std::string text;
  AppendInnerText(element, text);
  setDataByString(text, key);
}

void EditorSceneObjDataHolder::WriteProperty(std::string_view key, pugi::xml_node writeTo,
                                             std::optional<std::string_view> dataAttr) const {
  const std::string name(dataAttr ? *dataAttr : key);
  if (name.empty()) {
    Engine::Debug::LogError("EditorSceneObjDataHolder::WriteProperty: no element name for key=" +
                            std::string(key));
    return;
  }
  pugi::xml_node element = writeTo.append_child(name.c_str());
  const std::optional<std::string> text = dataToXmlString(key);
  // An empty string leaves the element without a text node, and ReadProperty turns that back into
  // an empty string.
  if (text && !text->empty()) element.append_child(pugi::node_pcdata).set_value(text->c_str());
}

void EditorSceneObjDataHolder::Updata() {  // NOLINT(bugprone-virtual-near-miss)
  if (!m_Dirty || !m_DataChangeNotify) return;
  m_DataChangeNotify();
  // Cleared after the call, so changes the callback itself makes to the properties do not trigger
  // another round, and a callback that throws leaves the flag set.
  m_Dirty = false;
}

void EditorSceneObjDataHolder::OnGUIEnable() {
  if (onGuiEnable_) onGuiEnable_();
}

void EditorSceneObjDataHolder::OnInspectorGUI() {
  if (m_OnGuiDel) m_OnGuiDel();
  // The map is sorted, so properties are visited in key order, not in the order they were
  // declared.
  for (const auto& [key, data] : m_Data) showDataInspector(data);
}

void EditorSceneObjDataHolder::showDataInspector(const Data& /*data*/) const {}

void EditorSceneObjDataHolder::OnDestroy() {
  if (m_OnDestroy) m_OnDestroy();
}

}  // namespace Game
