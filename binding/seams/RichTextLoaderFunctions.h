#pragma once
// The rich text's sprite loaders as the scripts supply them: the global functions
// "RichTextLoader.LoadSprite" (sprite name, icon type) and "RichTextLoader.LoadSpriteAtlas"
// (atlas name) of the Lua host's state, looked up at each call so a script may define or
// replace them at any time. A missing function finds nothing; an error raised inside one
// comes out as Lua::LuaException. Main thread.

#include "ui/text/RichTextManager.h"

namespace Game {

class RichTextLoaderFunctions final : public RichTextManager::ScriptLoaders {
 public:
  static RichTextLoaderFunctions& Instance();
  // Puts the functions in place as the rich text's script loaders.
  static void Install();

  bool Running() override;
  Engine::Sprite* LoadSprite(const std::string& spriteName, const std::string& iconType) override;
  Engine::SpriteAtlas* LoadSpriteAtlas(const std::string& atlasName) override;
};

}  // namespace Game
