#include "engine/render/Material.h"

namespace Engine {

Material::Material(Shader* shader) : Object(shader ? shader->Name() : std::string()), shader_(shader) {}

Material::Material(const Material& source)
    : Object(source),
      shader_(source.shader_),
      renderQueue_(source.renderQueue_),
      floats_(source.floats_),
      vectors_(source.vectors_),
      matrices_(source.matrices_),
      textures_(source.textures_),
      keywords_(source.keywords_) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  return std::make_shared<Material>(Shader::Find(shaderName));
}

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
  if (auto it = keywords_.find(k); it != keywords_.end()) keywords_.erase(it);
}

void Material::CopyPropertiesFrom(const Material& other) {
  floats_ = other.floats_;
  vectors_ = other.vectors_;
  matrices_ = other.matrices_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
  renderQueue_ = other.renderQueue_;
}

int Material::MainColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

}  // namespace Engine
