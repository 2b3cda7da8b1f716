#pragma once
// The display strings of the running program, read from a text asset of "key,value"
// lines ("//" starts a comment line), and the component that fills a text graphic from
// them when it is made. Malformed and repeated lines are logged as warnings and skipped;
// a missing key reads as the empty string. Main thread only.

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"

namespace Game {

class Localization {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  // Replaces the table with the asset's lines; a null asset is logged and changes nothing.
  static void SetupData(const Engine::TextAsset* textAss);
  static std::string Get(std::string_view key);
  // The line reader: empties `dic`, then adds the lines of `text`.
  static void fileDataToDic(Table& dic, std::string_view text);

  static Table& data();
};

// Reads the table once, when made: set the table up before such objects are made.
class LocalizationText : public Engine::MonoBehaviour {
 public:
  LocalizationText() = default;
  LocalizationText(const LocalizationText& other) : Engine::MonoBehaviour(other), key(other.key) {}

  static void RegisterComponentType();
  void Awake() override;

  std::string key;
};

}  // namespace Game
