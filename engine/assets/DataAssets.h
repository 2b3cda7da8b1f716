#pragma once
// Data assets: plain records authored as one JSON document each (skills, buffs and the
// like), stored in a bundle as AssetKind::Data. The payload is the type name on the
// first line and the document after it; the library that owns the type registers a
// reader for it, so the engine opens bundles without knowing the game's types.
// Registration runs at start-up; reads happen on the main thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/assets/AssetObjects.h"

namespace Engine {

class DataAssets {
 public:
  // Makes the asset from its document, or returns null with `error` set.
  using Reader = std::function<std::unique_ptr<Asset>(std::string_view document, std::string& error)>;

  // A later registration of the same name replaces the earlier one.
  static void Register(std::string typeName, std::type_index type, Reader reader);
  static bool IsRegistered(std::string_view typeName);

  // "<type name>\n<document>".
  static std::string Payload(std::string_view typeName, std::string_view document);
  // Splits a payload; false when it has no type line.
  static bool Split(std::string_view payload, std::string_view& typeName, std::string_view& document);
  // Reads a payload with the reader of its type; null with `error` naming the type when
  // it is unknown or the reader refuses the document.
  static std::unique_ptr<Asset> Read(std::string_view payload, std::string& error);
};

}  // namespace Engine
