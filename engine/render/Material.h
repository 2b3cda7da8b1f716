#pragma once
// Materials: a shader and named values (colours, floats, vectors, matrices, textures)
// and keywords. A
// value the material does not hold falls back to the global shader value, which is
// how the GPU resolves a property that only a global sets. Materials are engine
// objects owned by shared pointers, so a Ref<Material> reads null once the last owner
// lets go or the material is destroyed. Main thread only.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Shader.h"

namespace Engine {

// Shared ownership can be recovered from a material (for the scripts, which hand over
// bare objects): see weak_from_this.
class Material : public Object, public std::enable_shared_from_this<Material> {
 public:
  explicit Material(Shader* shader);
  // The engine's new Material(source): same shader, values and keywords, a new identity.
  Material(const Material& source);
  static std::shared_ptr<Material> Create(std::string_view shaderName);
  static std::shared_ptr<Material> CreateCopy(const Material& source) {
    return std::make_shared<Material>(source);
  }

  Shader* GetShader() const { return shader_; }
  void SetShader(Shader* shader) { shader_ = shader; }
  // -1 means "take the shader's queue".
  int RenderQueue() const { return renderQueue_; }
  void SetRenderQueue(int q) { renderQueue_ = q; }

  // True when the material holds a value of that property (of any kind).
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
  bool HasProperty(int id) const;

  void SetColor(std::string_view name, const Color& c) { SetColor(Shader::PropertyToID(name), c); }
  void SetColor(int id, const Color& c) { vectors_[id] = c.ToVector(); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  Color GetColor(int id) const;
  // The main colour, "_Color".
  Color color() const { return GetColor(MainColorId()); }
  void SetMainColor(const Color& c) { SetColor(MainColorId(), c); }

  void SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int id, float v) { floats_[id] = v; }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int id) const;
  void SetInt(std::string_view name, int v) { SetFloat(name, static_cast<float>(v)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

  void SetVector(std::string_view name, const glm::vec4& v) { SetVector(Shader::PropertyToID(name), v); }
  void SetVector(int id, const glm::vec4& v) { vectors_[id] = v; }
  glm::vec4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  glm::vec4 GetVector(int id) const;

  void SetMatrix(std::string_view name, const glm::mat4& m) { SetMatrix(Shader::PropertyToID(name), m); }
  void SetMatrix(int id, const glm::mat4& m) { matrices_[id] = m; }
  glm::mat4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  glm::mat4 GetMatrix(int id) const;
  // Any texture object, held by identity; null clears the material's own value.
  void SetTexture(std::string_view name, Object* t) { SetTexture(Shader::PropertyToID(name), t); }
  void SetTexture(int id, Object* t);
  Object* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
  Object* GetTexture(int id) const;

  // Tiling of a texture property: scale (1, 1) and offset (0, 0) until set.
  void SetTextureOffset(std::string_view name, const glm::vec2& o);
  glm::vec2 GetTextureOffset(std::string_view name) const;
  void SetTextureScale(std::string_view name, const glm::vec2& s);
  glm::vec2 GetTextureScale(std::string_view name) const;

  // The passes of its shader (1 without a shader).
  int passCount() const { return shader_ ? shader_->passCount() : 1; }

  void EnableKeyword(std::string_view k) { keywords_.emplace(k); }
  void DisableKeyword(std::string_view k);
  bool IsKeywordEnabled(std::string_view k) const { return keywords_.find(k) != keywords_.end(); }
  const std::set<std::string, std::less<>>& Keywords() const { return keywords_; }

  // Copies every value and keyword of `other`, keeping this material's shader.
  void CopyPropertiesFrom(const Material& other);

  static int MainColorId();

 private:
  void DestroyNow() override {}

  Shader* shader_ = nullptr;
  int renderQueue_ = -1;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, glm::vec4> vectors_;
  std::unordered_map<int, glm::mat4> matrices_;
  std::unordered_map<int, Ref<Object>> textures_;
  std::set<std::string, std::less<>> keywords_;
  std::unordered_map<int, glm::vec4> tiling_;  // (scale x, scale y, offset x, offset y)
};

}  // namespace Engine
