// Materials as the scripts see them: their render queue and keywords.
#include "binding/glue/Glue.h"
#include "binding/wraps/engine/EngineLua.h"
#include "engine/render/Material.h"

using Engine::Material;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_MaterialWrap,
  Lua::Class<Material, Engine::Object, "Engine.Material",
    Lua::Fn<"EnableKeyword", +[](Material& m, const std::string& k) { m.EnableKeyword(k); }>,
    Lua::Fn<"DisableKeyword", +[](Material& m, const std::string& k) { m.DisableKeyword(k); }>,
    Lua::Fn<"IsKeywordEnabled", +[](Material& m, const std::string& k) { return m.IsKeywordEnabled(k); }>,
    Lua::Var<"renderQueue", &Material::RenderQueue, &Material::SetRenderQueue>>)
// clang-format on
