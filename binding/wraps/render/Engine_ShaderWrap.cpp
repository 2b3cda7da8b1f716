// The engine's global shader values as the scripts read them, so that a script can
// see what the rendering kit published (a tier's top light, the shadow keywords).
#include <string>

#include "binding/glue/Glue.h"
#include "engine/render/Shader.h"

using Engine::Shader;

// clang-format off
VELMORA_LUA_WRAPPER(Engine_ShaderWrap,
  Lua::StaticLib<"Engine.Shader",
    Lua::Fn<"GetGlobalFloat", +[](const std::string& name) { return Shader::GetGlobalFloat(name); }>,
    Lua::Fn<"GetGlobalColor", +[](const std::string& name) { return Shader::GetGlobalColor(name); }>,
    Lua::Fn<"GetGlobalVector", +[](const std::string& name) { return Shader::GetGlobalVector(name); }>,
    Lua::Fn<"GetGlobalTexture", +[](const std::string& name) { return Shader::GetGlobalTexture(name); }>,
    Lua::Fn<"IsKeywordEnabled", +[](const std::string& name) { return Shader::IsKeywordEnabled(name); }>>)
// clang-format on
