/*
 * Turns a string into a row of image objects and loads the character table that picks their
 * sprites. SpriteFont::Read builds a font from JSON or fails as a whole, and GetSymbol then goes
 * from character to sprite name to atlas sprite. On the component side, a change of text only sets
 * the dirty flag. LateRefresh later decodes the text, asks ImageAt for one clone per code point
 * and switches off the clones left over from a longer text.
 */
#include "ui/text/SpriteText.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextGenerator.h"
#include "framework/core/SerializableDictionaryCodec.h"
#include "ui/text/RichTextMarkup.h"

// Instantiates the field codec for the symbol table here, where the dictionary codec header is
// included.
template struct Engine::FieldCodec<Game::SpriteFont::Symbols>;

namespace Game {

Engine::Sprite* SpriteFont::GetSymbol(std::string_view keyChar) const {
  // Two lookups in a row: with the entry "1" to "num_1", the character "1" gives the atlas sprite
  // "num_1".
  const auto it = symbols.find(std::string(keyChar));
  if (it == symbols.end() || !atlas) return nullptr;
  return atlas->GetSprite(it->second);
}

std::unique_ptr<SpriteFont> SpriteFont::Read(std::string_view document, std::string& error) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test turns into an error.
  const nlohmann::json j = nlohmann::json::parse(document, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = std::string(kDataTypeName) + ": not a JSON object";
    return nullptr;
  }
  // Every early return below destroys this half-filled font, so a caller gets a complete one or
  // null.
  auto font = std::make_unique<SpriteFont>("");
  // A missing "atlas" is no error: the font loads and GetSymbol returns null. When present, the
  // object is turned back into text because the atlas reader takes a document.
  if (auto a = j.find("atlas"); a != j.end()) {
    std::string why;
    font->ownAtlas_ = Engine::SpriteAtlas::Read(a->dump(), why);
    if (!font->ownAtlas_) {
      error = std::string(kDataTypeName) + ": \"atlas\": " + why;
      return nullptr;
    }
    font->atlas = font->ownAtlas_.get();
  }
  if (auto s = j.find("symbols"); s != j.end()) {
    // When "symbols" is no object, both iterators become its end, so the check below rejects it
    // before either is dereferenced.
    const auto keys = s->is_object() ? s->find("_keys") : s->end();
    const auto values = s->is_object() ? s->find("_values") : s->end();
    if (keys == s->end() || values == s->end() || !keys->is_array() || !values->is_array() ||
        keys->size() != values->size()) {
      error = std::string(kDataTypeName) + ": \"symbols\" must hold \"_keys\" and \"_values\" of one length";
      return nullptr;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
      if (!(*keys)[i].is_string() || !(*values)[i].is_string()) {
        error =
            std::string(kDataTypeName) + ": \"symbols\" entry " + std::to_string(i) + " is not two strings";
        return nullptr;
      }
      // The insertion reports whether the key was new, so a second entry for one character fails
      // the load instead of being dropped silently.
      if (!font->symbols.emplace((*keys)[i].get<std::string>(), (*values)[i].get<std::string>()).second) {
        error = std::string(kDataTypeName) + ": \"symbols\" key \"" + (*keys)[i].get<std::string>() +
                "\" is repeated";
        return nullptr;
      }
    }
  }
  return font;
}

void SpriteFont::RegisterDataAssetType() {
  if (Engine::DataAssets::IsRegistered(kDataTypeName)) return;
  Engine::DataAssets::Register(
      kDataTypeName, typeid(SpriteFont),
      [](std::string_view document, std::string& error) -> std::unique_ptr<Engine::Asset> {
        return Read(document, error);
      });
}

void SpriteText::RegisterComponentType() {
  Engine::ComponentRegistry::Register<SpriteText>("Game.SpriteText")
      .Field("m_Text", &SpriteText::m_Text)
      .Field("m_Font", &SpriteText::m_Font)
      .Field("cloneImg", &SpriteText::cloneImg);
}

// Setting the same text again costs no refresh. Writing m_Text directly or changing m_Font
// bypasses this flag, so such a caller has to use SetDirty.
void SpriteText::SetText(std::string value) {
  if (value == m_Text) return;
  m_Text = std::move(value);
  m_IsDirty = true;
}

Engine::Image* SpriteText::ImageAt(std::size_t i) {
  // Clones are added until slot i exists. LateRefresh asks for rising positions, so one call adds
  // at most one clone.
  while (usedCharImgs.size() <= i) {
    if (!cloneImg) {
      Engine::Debug::LogError("SpriteText: no cloneImg to show \"" + m_Text + "\" on " + gameObject()->Name(),
                              this);
      return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(cloneImg->gameObject(), gameObject()->transform(), false);
    usedCharImgs.emplace_back(copy->GetComponent<Engine::Image>());
  }
  return usedCharImgs[i].Get();
}

void SpriteText::LateRefresh() {
  if (!m_IsDirty) return;
  // Cleared before the work, so a missing template is logged once per change and not on every
  // frame.
  m_IsDirty = false;
  const std::u32string chars = Engine::DecodeUtf8(m_Text);
  std::size_t shown = 0;
  for (; shown < chars.size(); ++shown) {
    Engine::Image* image = ImageAt(shown);
    if (!image) break;
    // A character without a sprite still takes its slot, with a null sprite, so later characters
    // keep their positions.
    image->SetSprite(m_Font ? m_Font->GetSymbol(EncodeUtf8(chars.substr(shown, 1))) : nullptr);
    image->SetNativeSize();
    if (!image->gameObject()->ActiveSelf()) image->gameObject()->SetActive(true);
  }
  // Going from "1234" to "56" reuses images 0 and 1 and deactivates 2 and 3, which stay in the
  // list for a longer text.
  for (std::size_t i = shown; i < usedCharImgs.size(); ++i) {
    Engine::Image* image = usedCharImgs[i].Get();
    if (image && image->gameObject()->ActiveSelf()) image->gameObject()->SetActive(false);
  }
}

}  // namespace Game
