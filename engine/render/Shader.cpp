/*
 * Holds one process-wide registry behind the static Shader functions: property ids, shaders by
 * name, global values and write counts. Names become ids through PropertyToID, the setters store a
 * value under its id, and CountWrite turns the id back into its name, so writes of different kinds
 * add up under one key. ResetGlobals clears values and counts but leaves ids and shader objects in
 * place, so ids and Shader pointers held elsewhere stay good.
 */
#include "engine/render/Shader.h"

#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace Engine {
namespace {

struct Registry {
  // The reverse of `names`: each id is the index of its name there. The transparent comparator
  // lets find take a string_view without building a string.
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names{std::string()};  // index 0 is "no property"
  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::set<std::string, std::less<>> missing;
  // Held through pointers, so growth of the vector does not move a shader that Compile has handed
  // out.
  std::vector<std::unique_ptr<Shader>> compiled;
  std::unordered_map<int, float> floats;
  // Colours are stored here too, so a colour and a vector set under one id overwrite each other.
  std::unordered_map<int, glm::vec4> vectors;
  std::unordered_map<int, glm::mat4> matrices;
  std::unordered_map<int, Ref<Object>> textures;
  std::set<std::string, std::less<>> keywords;
  std::map<std::string, int, std::less<>> writes;
};

Registry& Reg() {
  static Registry r;
  return r;
}

// Keywords and property names share this map, so a keyword spelt like a property adds to the same
// count.
void CountWrite(std::string_view name) {
  auto& w = Reg().writes;
  auto it = w.find(name);
  if (it == w.end()) it = w.emplace(std::string(name), 0).first;
  ++it->second;
}
void CountWrite(int id) { CountWrite(Shader::IdToName(id)); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// The missing set is asked first, so marking a name hides a shader that already exists without
// destroying it; once unmarked, the same pointer comes back.
Shader* Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  Registry& r = Reg();
  if (r.missing.count(name) != 0) return nullptr;
  auto it = r.shaders.find(name);
  if (it == r.shaders.end())
    it = r.shaders.emplace(std::string(name), std::make_unique<Shader>(std::string(name))).first;
  return it->second.get();
}

void Shader::SetBuiltinMissing(std::string_view name, bool missing) {
  auto& m = Reg().missing;
  if (missing)
    m.emplace(name);
  else if (auto it = m.find(name); it != m.end())
    m.erase(it);
}

// The first non-empty line must be the header; later lines only count passes. `Shader "A/B"`
// followed by `Pass` and `Pass {` gives the name A/B and 2 passes, while `Passes` is not counted.
Shader* Shader::Compile(std::string_view source) {
  std::string name;
  int passes = 0;
  bool first = true;
  while (!source.empty()) {
    // On a last line without a newline, npos makes substr take the whole rest, and the empty view
    // then ends the loop.
    const size_t nl = source.find('\n');
    const std::string_view line = Trim(source.substr(0, nl));
    source = nl == std::string_view::npos ? std::string_view() : source.substr(nl + 1);
    if (first && !line.empty()) {
      first = false;
      constexpr std::string_view kHead = "Shader \"";
      if (line.substr(0, kHead.size()) != kHead) return nullptr;
      const std::string_view rest = line.substr(kHead.size());
      const size_t close = rest.find('"');
      if (close == std::string_view::npos || close == 0) return nullptr;
      name = std::string(rest.substr(0, close));
    } else if (line == "Pass" || line.substr(0, 5) == "Pass ") {
      ++passes;
    }
  }
  if (name.empty()) return nullptr;
  auto shader = std::make_unique<Shader>(name);
  // SetPassCount raises 0 to 1, which covers text without a Pass line.
  shader->SetPassCount(passes);
  shader->fromAsset_ = true;
  Reg().compiled.push_back(std::move(shader));
  return Reg().compiled.back().get();
}

int Shader::PropertyToID(std::string_view name) {
  Registry& r = Reg();
  auto it = r.ids.find(name);
  if (it != r.ids.end()) return it->second;
  // The id is the index the name is about to take, so it is read before the name is added: the
  // first name gets 1, the next 2. A getter called by name registers it too.
  const int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(std::string(name), id);
  return id;
}

// The reference points into a vector that PropertyToID can grow, so copy the name before
// registering a new one.
const std::string& Shader::IdToName(int id) {
  const auto& names = Reg().names;
  return (id > 0 && id < static_cast<int>(names.size())) ? names[static_cast<size_t>(id)] : names[0];
}

void Shader::SetGlobalColor(int id, const Color& c) {
  Reg().vectors[id] = c.ToVector();
  CountWrite(id);
}
Color Shader::GetGlobalColor(int id) { return Color(GetGlobalVector(id)); }
void Shader::SetGlobalFloat(int id, float v) {
  Reg().floats[id] = v;
  CountWrite(id);
}
float Shader::GetGlobalFloat(int id) {
  const auto& f = Reg().floats;
  auto it = f.find(id);
  return it == f.end() ? 0.0f : it->second;
}
void Shader::SetGlobalVector(int id, const glm::vec4& v) {
  Reg().vectors[id] = v;
  CountWrite(id);
}
glm::vec4 Shader::GetGlobalVector(int id) {
  const auto& v = Reg().vectors;
  auto it = v.find(id);
  return it == v.end() ? glm::vec4(0.0f) : it->second;
}
void Shader::SetGlobalMatrix(int id, const glm::mat4& m) {
  Reg().matrices[id] = m;
  CountWrite(id);
}
glm::mat4 Shader::GetGlobalMatrix(int id) {
  const auto& m = Reg().matrices;
  auto it = m.find(id);
  return it == m.end() ? glm::mat4(0.0f) : it->second;
}
void Shader::SetGlobalTexture(int id, Object* t) {
  auto& ts = Reg().textures;
  if (t)
    ts[id] = Ref<Object>(t);
  else
    ts.erase(id);
  // Clearing a texture counts as a write as well.
  CountWrite(id);
}
Object* Shader::GetGlobalTexture(int id) {
  const auto& t = Reg().textures;
  auto it = t.find(id);
  return it == t.end() ? nullptr : it->second.Get();
}
void Shader::EnableKeyword(std::string_view k) {
  Reg().keywords.emplace(k);
  CountWrite(k);
}
void Shader::DisableKeyword(std::string_view k) {
  auto& ks = Reg().keywords;
  if (auto it = ks.find(k); it != ks.end()) ks.erase(it);
  // Counted even when the keyword was not enabled.
  CountWrite(k);
}
bool Shader::IsKeywordEnabled(std::string_view k) {
  const auto& ks = Reg().keywords;
  return ks.find(k) != ks.end();
}

int Shader::GlobalWriteCount(std::string_view name) {
  const auto& w = Reg().writes;
  auto it = w.find(name);
  return it == w.end() ? 0 : it->second;
}

void Shader::ResetGlobals() {
  Registry& r = Reg();
  r.floats.clear();
  r.vectors.clear();
  r.matrices.clear();
  r.textures.clear();
  r.keywords.clear();
  r.writes.clear();
  r.missing.clear();
  // Only shaders made by Find are switched back on; compiled ones keep their flag.
  for (auto& [name, shader] : r.shaders) shader->SetSupported(true);
}

}  // namespace Engine
