#pragma once
// The engine's material property block: values that override a renderer's materials
// for one draw without changing the materials. A renderer keeps a copy of the block
// it is given (see Renderer::SetPropertyBlock). Textures are any texture object,
// compared by identity. Main thread only.

#include <map>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Shader.h"

namespace Engine {

class MaterialPropertyBlock {
 public:
  void SetFloat(int id, float v) { floats_[id] = v; }
  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetColor(int id, const Color& c) { vectors_[id] = c.ToVector(); }
  void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
  void SetVector(int id, const glm::vec4& v) { vectors_[id] = v; }
  void SetVector(std::string_view name, const glm::vec4& v) { SetVector(Shader::PropertyToID(name), v); }
  void SetMatrix(int id, const glm::mat4& m) { matrices_[id] = m; }
  void SetMatrix(std::string_view name, const glm::mat4& m) { SetMatrix(Shader::PropertyToID(name), m); }
  void SetTexture(int id, Object* t) { textures_[id] = Ref<Object>(t); }
  void SetTexture(std::string_view name, Object* t) { SetTexture(Shader::PropertyToID(name), t); }

  bool HasFloat(int id) const { return floats_.count(id) != 0; }
  bool HasVector(int id) const { return vectors_.count(id) != 0; }
  bool HasMatrix(int id) const { return matrices_.count(id) != 0; }
  bool HasTexture(int id) const { return textures_.count(id) != 0; }
  // Zero (or null) for a value the block does not hold.
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  Color GetColor(int id) const { return Color(GetVector(id)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  glm::vec4 GetVector(int id) const;
  glm::vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  glm::mat4 GetMatrix(int id) const;
  glm::mat4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  Object* GetTexture(int id) const;
  Object* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

  void Clear();
  bool isEmpty() const {
    return floats_.empty() && vectors_.empty() && matrices_.empty() && textures_.empty();
  }
  // Number of values of every kind.
  int Count() const {
    return static_cast<int>(floats_.size() + vectors_.size() + matrices_.size() + textures_.size());
  }

 private:
  std::map<int, float> floats_;
  std::map<int, glm::vec4> vectors_;
  std::map<int, glm::mat4> matrices_;
  std::map<int, Ref<Object>> textures_;
};

}  // namespace Engine
