/*
 * Hands the rich text code one shared object that forwards each sprite or atlas request to a Lua
 * function found by name at that moment, so no function reference is kept between calls.
 */
#include "binding/seams/RichTextLoaderFunctions.h"

#include "platform/lua/Stack.h"
#include "shell/lua/LuaManager.h"

namespace Game {

namespace {
// With no host, or a host without a state, this returns an empty function, which the loaders pass
// to Invoke like a found one.
Lua::LuaFunction Find(const char* name) {
  LuaManager* host = LuaManager::Singleton();
  Lua::LuaState* state = host ? host->LuaState() : nullptr;
  if (!state) return {};
  return state->GetFunction(name, false);
}
}  // namespace

RichTextLoaderFunctions& RichTextLoaderFunctions::Instance() {
  static RichTextLoaderFunctions functions;
  return functions;
}

void RichTextLoaderFunctions::Install() { RichTextManager::SetScriptLoaders(&Instance()); }

bool RichTextLoaderFunctions::Running() { return LuaManager::Enable(); }

Engine::Sprite* RichTextLoaderFunctions::LoadSprite(const std::string& spriteName,
                                                    const std::string& iconType) {
  return LuaManager::Invoke<Engine::Sprite*>(Find("RichTextLoader.LoadSprite"), spriteName, iconType);
}

Engine::SpriteAtlas* RichTextLoaderFunctions::LoadSpriteAtlas(const std::string& atlasName) {
  return LuaManager::Invoke<Engine::SpriteAtlas*>(Find("RichTextLoader.LoadSpriteAtlas"), atlasName);
}

}  // namespace Game
