#include "engine/render/Shader.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

struct Registry {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names{std::string()};  // index 0 is "no property"
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::unordered_map<int, float> floats;
  std::unordered_map<int, glm::vec4> vectors;
  std::set<std::string, std::less<>> keywords;
};

Registry& Reg() {
  static Registry r;
  return r;
}

}  // namespace

Shader* Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& shaders = Reg().shaders;
  auto it = shaders.find(name);
  if (it == shaders.end())
    it = shaders.emplace(std::string(name), std::make_unique<Shader>(std::string(name))).first;
  return it->second.get();
}

int Shader::PropertyToID(std::string_view name) {
  Registry& r = Reg();
  auto it = r.ids.find(name);
  if (it != r.ids.end()) return it->second;
  const int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::IdToName(int id) {
  const auto& names = Reg().names;
  return (id > 0 && id < static_cast<int>(names.size())) ? names[static_cast<size_t>(id)] : names[0];
}

void Shader::SetGlobalColor(int id, const Color& c) { Reg().vectors[id] = c.ToVector(); }
Color Shader::GetGlobalColor(int id) { return Color(GetGlobalVector(id)); }
void Shader::SetGlobalFloat(int id, float v) { Reg().floats[id] = v; }
float Shader::GetGlobalFloat(int id) {
  const auto& f = Reg().floats;
  auto it = f.find(id);
  return it == f.end() ? 0.0f : it->second;
}
void Shader::SetGlobalVector(int id, const glm::vec4& v) { Reg().vectors[id] = v; }
glm::vec4 Shader::GetGlobalVector(int id) {
  const auto& v = Reg().vectors;
  auto it = v.find(id);
  return it == v.end() ? glm::vec4(0.0f) : it->second;
}
void Shader::EnableKeyword(std::string_view k) { Reg().keywords.emplace(k); }
void Shader::DisableKeyword(std::string_view k) {
  auto& ks = Reg().keywords;
  if (auto it = ks.find(k); it != ks.end()) ks.erase(it);
}
bool Shader::IsKeywordEnabled(std::string_view k) {
  const auto& ks = Reg().keywords;
  return ks.find(k) != ks.end();
}

void Shader::ResetGlobals() {
  Registry& r = Reg();
  r.floats.clear();
  r.vectors.clear();
  r.keywords.clear();
}

}  // namespace Engine
