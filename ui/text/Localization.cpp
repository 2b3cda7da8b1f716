/*
 * Fills one process-wide key-to-string map from a text asset and serves look-ups from it.
 * SetupData passes the asset's text to fileDataToDic, which refills the map held by data(); Get
 * and, through it, LocalizationText::Awake only read that map.
 */
#include "ui/text/Localization.h"

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Game {

Localization::Table& Localization::data() {
  static Table table;
  return table;
}

void Localization::SetupData(const Engine::TextAsset* textAss) {
  if (!textAss) {
    Engine::Debug::LogError("Localization.SetupData: no text asset");
    return;
  }
  fileDataToDic(data(), textAss->text());
}

// The map's transparent comparator lets find take the view without building a string. The result
// is a copy, so it outlives a reload that clears the map.
std::string Localization::Get(std::string_view key) {
  const auto it = data().find(key);
  return it == data().end() ? std::string() : it->second;
}

void Localization::fileDataToDic(Table& dic, std::string_view text) {
  dic.clear();
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a newline. Then `end` is npos, and npos + 1 would wrap to 0 and
    // repeat the same line forever, so the rest is emptied instead.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.starts_with("//")) continue;
    // At most two parts, empty ones dropped; the value keeps any further commas.
    std::string_view rest = line.substr(std::min(line.find_first_not_of(','), line.size()));
    // For ",,a,,b,c" the key is "a" and the value "b,c"; "a," leaves the value empty and is
    // rejected below.
    const std::size_t comma = rest.find(',');
    const std::string_view key = rest.substr(0, comma);
    std::string_view value;
    if (comma != std::string_view::npos) {
      value = rest.substr(comma + 1);
      value = value.substr(std::min(value.find_first_not_of(','), value.size()));
    }
    if (key.empty() || value.empty()) {
      Engine::Debug::LogWarning("localization data error:" + std::string(line));
      continue;
    }
    // emplace leaves an existing entry alone, so the first of two equal keys wins.
    if (!dic.emplace(std::string(key), std::string(value)).second)
      Engine::Debug::LogWarning("localization data same key:" + std::string(key));
  }
}

void LocalizationText::RegisterComponentType() {
  Engine::ComponentRegistry::Register<LocalizationText>("Game.LocalizationText")
      .Field("key", &LocalizationText::key);
}

void LocalizationText::Awake() {
  if (auto* text = gameObject()->GetComponent<Engine::Text>())
    text->SetText(Localization::Get(key));
  else
    Engine::Debug::LogError(
        "LocalizationText: no text graphic on " + gameObject()->Name() + " for \"" + key + "\"", this);
}

}  // namespace Game
