#include "engine/assets/DataAssets.h"

#include <map>

namespace Engine {

namespace {

struct Entry {
  std::type_index type;
  DataAssets::Reader reader;
};

std::map<std::string, Entry, std::less<>>& Types() {
  static std::map<std::string, Entry, std::less<>> types;
  return types;
}

}  // namespace

void DataAssets::Register(std::string typeName, std::type_index type, Reader reader) {
  Types().insert_or_assign(std::move(typeName), Entry{type, std::move(reader)});
}

bool DataAssets::IsRegistered(std::string_view typeName) { return Types().count(typeName) != 0; }

std::string DataAssets::Payload(std::string_view typeName, std::string_view document) {
  std::string out;
  out.reserve(typeName.size() + 1 + document.size());
  out.append(typeName).append(1, '\n').append(document);
  return out;
}

bool DataAssets::Split(std::string_view payload, std::string_view& typeName, std::string_view& document) {
  const auto eol = payload.find('\n');
  if (eol == std::string_view::npos || eol == 0) return false;
  typeName = payload.substr(0, eol);
  document = payload.substr(eol + 1);
  return true;
}

std::unique_ptr<Asset> DataAssets::Read(std::string_view payload, std::string& error) {
  std::string_view typeName;
  std::string_view document;
  if (!Split(payload, typeName, document)) {
    error = "data asset without a type line";
    return nullptr;
  }
  auto it = Types().find(typeName);
  if (it == Types().end()) {
    error = "no reader for data asset type '" + std::string(typeName) + "'";
    return nullptr;
  }
  std::string why;
  std::unique_ptr<Asset> asset = it->second.reader(document, why);
  if (!asset) error = std::string(typeName).append(": ").append(why);
  return asset;
}

glm::vec4 Sprite::OuterUV() const {
  const Texture2D* t = texture.Get();
  if (!t || t->width <= 0 || t->height <= 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  return {x / w, y / h, (x + width) / w, (y + height) / h};
}

glm::vec4 Sprite::InnerUV() const {
  const Texture2D* t = texture.Get();
  if (!t || t->width <= 0 || t->height <= 0) {
    if (width <= 0 || height <= 0) return {0, 0, 1, 1};
    return {border.x / width, border.y / height, 1 - border.z / width, 1 - border.w / height};
  }
  const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
  return {(x + border.x) / w, (y + border.y) / h, (x + width - border.z) / w, (y + height - border.w) / h};
}

}  // namespace Engine
