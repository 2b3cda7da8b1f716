// Text assets as the scripts see them.
#include "binding/glue/Glue.h"
#include "engine/assets/AssetBundle.h"

// clang-format off
VELMORA_LUA_WRAPPER(Engine_TextAssetWrap,
  Lua::Class<Engine::TextAsset, Engine::Object, "Engine.TextAsset",
    Lua::Var<"text", &Engine::TextAsset::text>,
    // A loaded object reaches the scripts as an engine object; this views it as text.
    Lua::Fn<"Cast", +[](Engine::Object* o) { return dynamic_cast<Engine::TextAsset*>(o); }>>)
// clang-format on
