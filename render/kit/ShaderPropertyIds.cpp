/*
 * Looks up shader property ids by name through one process-wide cache and forwards global shader
 * writes with the cached id. Keywords bypass the cache, because the engine takes them by name.
 */
#include "render/kit/ShaderPropertyIds.h"

#include <functional>
#include <unordered_map>

#include "engine/render/Shader.h"

namespace Orlith {
namespace {

// is_transparent, together with std::equal_to<>, lets find take a string_view directly, so a cache
// hit builds no temporary std::string.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Both sources must agree on the spelling: i = 2 gives built[2], while 5 gives the prefix plus "5"
// and -1 the prefix plus "-1".
std::string Indexed(std::string_view prefix, const std::array<std::string_view, 4>& built, int i) {
  if (i >= 0 && i < static_cast<int>(built.size())) return std::string(built[static_cast<size_t>(i)]);
  return std::string(prefix) + std::to_string(i);
}

}  // namespace

int ShaderPropertyIds::Get(std::string_view name) {
  static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
  if (auto it = ids.find(name); it != ids.end()) return it->second;
  const int id = Engine::Shader::PropertyToID(name);
  // The key is a copy that the map owns, so the caller's view need not outlive the call.
  ids.emplace(std::string(name), id);
  return id;
}

std::string ShaderPropertyName::GetAdditionLightColor(int i) {
  return Indexed(ADDITION_LIGHT_COLOR_PREFIX, ADDITION_LIGHT_COLORS, i);
}
std::string ShaderPropertyName::GetAdditionLightDir(int i) {
  return Indexed(ADDITION_LIGHT_DIR_PREFIX, ADDITION_LIGHT_DIRS, i);
}
std::string ShaderPropertyName::GetAdditionLightKeyworld(int i) {
  return Indexed(KW_ADDITION_LIGHT_PREFIX, KW_ADDITION_LIGHTS, i);
}

void ShaderParamHandler::SetGlobalFloat(std::string_view name, float v) {
  Engine::Shader::SetGlobalFloat(ShaderPropertyIds::Get(name), v);
}
void ShaderParamHandler::SetGlobalColor(std::string_view name, const Engine::Color& c) {
  Engine::Shader::SetGlobalColor(ShaderPropertyIds::Get(name), c);
}
void ShaderParamHandler::SetGlobalVector(std::string_view name, const glm::vec4& v) {
  Engine::Shader::SetGlobalVector(ShaderPropertyIds::Get(name), v);
}
void ShaderParamHandler::SetGlobalMatrix(std::string_view name, const glm::mat4& m) {
  Engine::Shader::SetGlobalMatrix(ShaderPropertyIds::Get(name), m);
}
void ShaderParamHandler::SetGlobalTexture(std::string_view name, Engine::Object* texture) {
  Engine::Shader::SetGlobalTexture(ShaderPropertyIds::Get(name), texture);
}
void ShaderParamHandler::EnableKeyword(std::string_view keyword, bool enable) {
  if (enable)
    Engine::Shader::EnableKeyword(keyword);
  else
    Engine::Shader::DisableKeyword(keyword);
}

}  // namespace Orlith
