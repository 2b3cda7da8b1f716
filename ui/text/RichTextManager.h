#pragma once
// The rich text's facade for the scripts: the sprite and atlas loaders the sprite tags
// resolve through, click binding and measuring. The loaders ask the scripts (the global
// functions "RichTextLoader.LoadSprite" and "RichTextLoader.LoadSpriteAtlas") through
// a seam that the binding puts in place; without a running Lua host the icon loader
// falls back to the sprite "s113" of the bundle "ui/icons/skill_icon" when that bundle
// is loaded, and the atlas loader finds nothing. A loader is called in the middle of a
// parse and must hand back objects that are already loaded; an error it raises escapes
// to the code that changed the text. Main thread only.

#include <functional>
#include <string>

#include "engine/assets/DataAssets.h"
#include "engine/assets/SpriteAtlas.h"
#include "ui/text/RichText.h"

namespace Game {

class RichText;

class RichTextManager {
 public:
  // What the scripts supply. `running` is false when there is no Lua host with a state;
  // then the functions are not asked. A missing function answers null.
  class ScriptLoaders {
   public:
    virtual ~ScriptLoaders() = default;
    virtual bool Running() = 0;
    virtual Engine::Sprite* LoadSprite(const std::string& spriteName, const std::string& iconType) = 0;
    virtual Engine::SpriteAtlas* LoadSpriteAtlas(const std::string& atlasName) = 0;
  };
  // The loaders in place (null: no scripts); not owned.
  static void SetScriptLoaders(ScriptLoaders* loaders);
  static ScriptLoaders* GetScriptLoaders();

  using BindFunc = std::function<void(const RichTextParams*)>;

  // The sprite is cleared first; true when one was obtained.
  static bool LoadSprite(const std::string& spriteName, const std::string& iconType, Engine::Sprite*& sprite);
  static bool LoadSpriteAtlas(const std::string& atlasName, Engine::SpriteAtlas*& spriteAtlas);
  // Adds a listener to the component's click event that calls bindFunc with the clicked
  // link's attributes (null outside every link). Listeners are never taken off.
  static void Bind(RichText* richText, BindFunc bindFunc);
  static float CalcPreferredHeight(RichText* richText, const std::string& str);
  static float CalcPreferredHeight(RichText* richText, const std::string& str, float width);
};

}  // namespace Game
