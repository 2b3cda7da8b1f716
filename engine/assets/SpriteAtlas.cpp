/*
 * Turns a JSON document into an atlas of named sprites and answers lookups by name. Read parses
 * the text, checks each sprite entry and passes it to AddSprite, which keeps names unique; the
 * first bad value ends the read with an error that says where it is. The texture is only a name at
 * this point, copied into each sprite, until SetTexture supplies the object. RegisterDataAssetType
 * makes Read available to the data asset registry.
 */
#include "engine/assets/SpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Json = nlohmann::json;

// Reads an array of `n` numbers at `key` when present; false with `error` when malformed.
std::string NotNumbers(const std::string& where, const char* key, std::size_t n) {
  std::string e = where;
  e += ": \"";
  e += key;
  e += "\" must be an array of ";
  e += std::to_string(n);
  e += " numbers";
  return e;
}

// N comes from the caller's array, so the length check cannot drift from the buffer. A missing key
// returns true and leaves the defaults in `out`. On failure, elements before the bad one are
// already written, so the caller must drop the array.
template <std::size_t N>
bool ReadNumbers(const Json& j, const char* key, float (&out)[N], const std::string& where,
                 std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_array() || it->size() != N) {
    error = NotNumbers(where, key, N);
    return false;
  }
  for (std::size_t i = 0; i < N; ++i) {
    if (!(*it)[i].is_number()) {
      error = NotNumbers(where, key, N);
      return false;
    }
    out[i] = (*it)[i].get<float>();
  }
  return true;
}

}  // namespace

// A linear search. The pointer stays good while more sprites are added, because the vector moves
// its unique_ptrs and not the sprites.
Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  for (const auto& s : sprites_)
    if (s->Name() == name) return s.get();
  return nullptr;
}

bool SpriteAtlas::AddSprite(std::unique_ptr<Sprite> sprite) {
  if (!sprite || GetSprite(sprite->Name())) return false;
  sprites_.push_back(std::move(sprite));
  return true;
}

// Reaches only the sprites held now; one added later keeps the texture it came with.
void SpriteAtlas::SetTexture(Texture2D* t) {
  for (auto& s : sprites_) s->texture = Ref<Texture2D>(t);
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Read(std::string_view document, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  const Json j = Json::parse(document, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = std::string(kDataTypeName) + ": not a JSON object";
    return nullptr;
  }
  auto atlas = std::make_unique<SpriteAtlas>();
  if (auto t = j.find("texture"); t != j.end()) {
    if (!t->is_string()) {
      error = std::string(kDataTypeName) + ": \"texture\" must be a string";
      return nullptr;
    }
    atlas->textureName_ = t->get<std::string>();
  }
  auto list = j.find("sprites");
  // A document without "sprites" is valid and gives an empty atlas.
  if (list == j.end()) return atlas;
  if (!list->is_array()) {
    error = std::string(kDataTypeName) + ": \"sprites\" must be an array";
    return nullptr;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& e = (*list)[i];
    const std::string where = std::string(kDataTypeName) + " sprite " + std::to_string(i);
    // The order matters: const operator[] must not be asked for a missing key, so contains runs
    // first.
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) {
      error = where + ": needs a \"name\" string";
      return nullptr;
    }
    const std::string name = e["name"].get<std::string>();
    std::string named = where;
    named += " \"";
    named += name;
    named += "\"";
    float rect[4] = {0, 0, 0, 0}, border[4] = {0, 0, 0, 0}, pivot[2] = {0.5f, 0.5f};
    // The || stops at the first failure, so `error` describes that array and no later one.
    if (!ReadNumbers(e, "rect", rect, named, error) || !ReadNumbers(e, "border", border, named, error) ||
        !ReadNumbers(e, "pivot", pivot, named, error))
      return nullptr;
    auto s = std::make_unique<Sprite>(name);
    s->textureName = atlas->textureName_;
    s->x = rect[0];
    s->y = rect[1];
    s->width = rect[2];
    s->height = rect[3];
    s->border = {border[0], border[1], border[2], border[3]};
    s->pivot = {pivot[0], pivot[1]};
    if (auto p = e.find("pixelsPerUnit"); p != e.end()) {
      if (!p->is_number() || p->get<float>() <= 0) {
        error = named + ": \"pixelsPerUnit\" must be a number above 0";
        return nullptr;
      }
      s->pixelsPerUnit = p->get<float>();
    }
    if (!atlas->AddSprite(std::move(s))) {
      error = named + ": the name is already taken";
      return nullptr;
    }
  }
  return atlas;
}

void SpriteAtlas::RegisterDataAssetType() {
  // Makes repeated calls harmless to the registry: only the first registers.
  if (DataAssets::IsRegistered(kDataTypeName)) return;
  DataAssets::Register(kDataTypeName, typeid(SpriteAtlas),
                       [](std::string_view document, std::string& error) -> std::unique_ptr<Asset> {
                         return Read(document, error);
                       });
}

}  // namespace Engine
