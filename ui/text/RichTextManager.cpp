/*
 * Connects rich text to script-supplied sprite and atlas loaders through one replaceable pointer,
 * and forwards click binding and height measuring to the component. Both load functions read that
 * pointer on every call, so a newly set loader serves the next look-up.
 */
#include "ui/text/RichTextManager.h"

#include <typeindex>
#include <utility>

#include "engine/core/GameObject.h"
#include "framework/assets/ResManager.h"
#include "ui/text/RichText.h"

namespace Game {

namespace {
// Returns a reference to the pointer itself, so setter and getter share one slot. The loader
// object must outlive its time in that slot.
RichTextManager::ScriptLoaders*& Loaders() {
  static RichTextManager::ScriptLoaders* loaders = nullptr;
  return loaders;
}
}  // namespace

void RichTextManager::SetScriptLoaders(ScriptLoaders* loaders) { Loaders() = loaders; }
RichTextManager::ScriptLoaders* RichTextManager::GetScriptLoaders() { return Loaders(); }

bool RichTextManager::LoadSprite(const std::string& spriteName, const std::string& iconType,
                                 Engine::Sprite*& sprite) {
  sprite = nullptr;
  ScriptLoaders* scripts = Loaders();
  if (scripts && scripts->Running()) {
    sprite = scripts->LoadSprite(spriteName, iconType);
  } else {
    // Reached only when no scripts run; a running script that answers null gets no fallback. The
    // cast gives null for an object of another type.
    Engine::Object* o = ResManager::LoadObjectSync("ui/icons/skill_icon", "s113", typeid(Engine::Sprite));
    sprite = dynamic_cast<Engine::Sprite*>(o);
  }
  if (sprite && !sprite->IsAlive()) sprite = nullptr;
  return sprite != nullptr;
}

bool RichTextManager::LoadSpriteAtlas(const std::string& atlasName, Engine::SpriteAtlas*& spriteAtlas) {
  spriteAtlas = nullptr;
  ScriptLoaders* scripts = Loaders();
  if (scripts && scripts->Running()) spriteAtlas = scripts->LoadSpriteAtlas(atlasName);
  if (spriteAtlas && !spriteAtlas->IsAlive()) spriteAtlas = nullptr;
  return spriteAtlas != nullptr;
}

void RichTextManager::Bind(RichText* richText, BindFunc bindFunc) {
  if (!richText || !richText->IsAlive() || !bindFunc) return;
  // The callback is moved into the listener, so whatever it captures must stay valid while the
  // component can raise clicks.
  richText->onClick().Add([f = std::move(bindFunc)](const RichTextParams* params) { f(params); });
}

// Width 0 leaves the rectangle as it is, so the height is measured at its present width.
float RichTextManager::CalcPreferredHeight(RichText* richText, const std::string& str) {
  return RichText::CalcPreferredHeight(richText, str, 0);
}

float RichTextManager::CalcPreferredHeight(RichText* richText, const std::string& str, float width) {
  return RichText::CalcPreferredHeight(richText, str, width);
}

}  // namespace Game
