#pragma once
// Text shown as a row of images: each character (code point) of the text is a sprite
// looked up through a sprite font. The images are clones of a template under the
// component's own object, reused by position and only ever added; their placement is
// the object's layout. The refresh runs after all updates of a frame in which the text
// changed. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAssets.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/core/SerializableDictionary.h"

namespace Game {

// A character-to-sprite table over one atlas. In a bundle it is a data asset of the kind
// "Game.SpriteFont":
//   {"atlas": {<a "SpriteAtlas" document>}, "symbols": {"_keys": ["1", ...], "_values": ["num_1", ...]}}
// The atlas read from the document belongs to the font.
class SpriteFont final : public Engine::ScriptableObject {
 public:
  static constexpr const char* kDataTypeName = "Game.SpriteFont";
  class Symbols : public Orlith::SerializableDictionary<std::string, std::string> {};

  using Engine::ScriptableObject::ScriptableObject;

  // The atlas's sprite that the table names for `keyChar` (one character as UTF-8);
  // none without an entry, an atlas or such a sprite.
  Engine::Sprite* GetSymbol(std::string_view keyChar) const;

  Engine::Ref<Engine::SpriteAtlas> atlas;
  Symbols symbols;

  // Null with `error` naming the failing field.
  static std::unique_ptr<SpriteFont> Read(std::string_view document, std::string& error);
  static void RegisterDataAssetType();

 private:
  std::unique_ptr<Engine::SpriteAtlas> ownAtlas_;
};

class SpriteText : public Engine::MonoBehaviour {
 public:
  SpriteText() = default;
  SpriteText(const SpriteText& other)
      : Engine::MonoBehaviour(other), m_Text(other.m_Text), m_Font(other.m_Font), cloneImg(other.cloneImg) {}

  static void RegisterComponentType();

  const std::string& text() const { return m_Text; }
  void SetText(std::string value);
  void SetDirty() { m_IsDirty = true; }
  // The refresh, when dirty; the frame loop runs it after all updates.
  void LateRefresh();
  void LateUpdate() override { LateRefresh(); }
  void RemapReferences(const Engine::RefRemap& map) override { cloneImg = map.Remap(cloneImg); }

  const std::vector<Engine::Ref<Engine::Image>>& images() const { return usedCharImgs; }

  std::string m_Text;
  Engine::Ref<SpriteFont> m_Font;
  Engine::Ref<Engine::Image> cloneImg;
  bool m_IsDirty = true;

 private:
  Engine::Image* ImageAt(std::size_t i);

  std::vector<Engine::Ref<Engine::Image>> usedCharImgs;
};

}  // namespace Game
