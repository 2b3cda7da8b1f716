/*
 * Keeps a material's own values in one map per kind, keyed by the integer id that
 * Shader::PropertyToID gives a name. The value getters try the material's map first and ask Shader
 * for the global on a miss, so their answer does not tell who supplied it; HasProperty does.
 * Texture scale and offset share one vec4 per texture property and have fixed defaults instead of
 * a global fallback.
 */
#include "engine/render/Material.h"

namespace Engine {

Material::Material(Shader* shader) : Object(shader ? shader->Name() : std::string()), shader_(shader) {}

// Copying the enable_shared_from_this base carries over no ownership: the copy belongs to
// whichever shared pointer is made for it. A new kind of value must be added both here and in
// CopyPropertiesFrom.
Material::Material(const Material& source)
    : Object(source),
      std::enable_shared_from_this<Material>(source),
      shader_(source.shader_),
      renderQueue_(source.renderQueue_),
      floats_(source.floats_),
      vectors_(source.vectors_),
      matrices_(source.matrices_),
      textures_(source.textures_),
      keywords_(source.keywords_),
      tiling_(source.tiling_) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  return std::make_shared<Material>(Shader::Find(shaderName));
}

// Colours count, being stored as vectors; tiling and keywords do not.
bool Material::HasProperty(int id) const {
  return floats_.count(id) != 0 || vectors_.count(id) != 0 || matrices_.count(id) != 0 ||
         textures_.count(id) != 0;
}

Color Material::GetColor(int id) const { return Color(GetVector(id)); }

float Material::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? Shader::GetGlobalFloat(id) : it->second;
}

glm::vec4 Material::GetVector(int id) const {
  auto it = vectors_.find(id);
  return it == vectors_.end() ? Shader::GetGlobalVector(id) : it->second;
}

glm::mat4 Material::GetMatrix(int id) const {
  auto it = matrices_.find(id);
  return it == matrices_.end() ? Shader::GetGlobalMatrix(id) : it->second;
}

void Material::SetTexture(int id, Object* t) {
  // Null erases the entry rather than storing an empty reference, because GetTexture reaches the
  // global texture only when no entry exists.
  if (t)
    textures_[id] = Ref<Object>(t);
  else
    textures_.erase(id);
}

Object* Material::GetTexture(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? Shader::GetGlobalTexture(id) : it->second.Get();
}

void Material::DisableKeyword(std::string_view k) {
  // The set's std::less<> lets find take the view without building a string.
  if (auto it = keywords_.find(k); it != keywords_.end()) keywords_.erase(it);
}

void Material::CopyPropertiesFrom(const Material& other) {
  floats_ = other.floats_;
  vectors_ = other.vectors_;
  matrices_ = other.matrices_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
  tiling_ = other.tiling_;
  renderQueue_ = other.renderQueue_;
}

void Material::SetTextureOffset(std::string_view name, const glm::vec2& o) {
  // Inserts scale (1, 1) and offset (0, 0) only when there is no entry, so a scale set earlier
  // survives. A first offset of (0.5, 0) stores (1, 1, 0.5, 0).
  auto [it, fresh] = tiling_.try_emplace(Shader::PropertyToID(name), 1.0f, 1.0f, 0.0f, 0.0f);
  it->second.z = o.x;
  it->second.w = o.y;
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
  auto it = tiling_.find(Shader::PropertyToID(name));
  return it == tiling_.end() ? glm::vec2(0.0f) : glm::vec2(it->second.z, it->second.w);
}

void Material::SetTextureScale(std::string_view name, const glm::vec2& sc) {
  auto [it, fresh] = tiling_.try_emplace(Shader::PropertyToID(name), 1.0f, 1.0f, 0.0f, 0.0f);
  it->second.x = sc.x;
  it->second.y = sc.y;
}

glm::vec2 Material::GetTextureScale(std::string_view name) const {
  auto it = tiling_.find(Shader::PropertyToID(name));
  return it == tiling_.end() ? glm::vec2(1.0f) : glm::vec2(it->second.x, it->second.y);
}

int Material::MainColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

}  // namespace Engine
