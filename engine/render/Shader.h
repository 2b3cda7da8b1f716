#pragma once
// Shaders as far as the system touches them: a name, property ids shared by every
// material, and the global shader values (colours, floats, vectors, keywords) that
// every material sees unless it sets its own. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Color.h"

namespace Engine {

class Shader {
 public:
  // The shader of that name; the same instance for the same name for the life of the
  // process. An empty name gives null, as the engine's Find does for a missing shader.
  static Shader* Find(std::string_view name);
  const std::string& Name() const { return name_; }

  // One id per property name, stable for the life of the process (never 0 or reused).
  static int PropertyToID(std::string_view name);
  // The name behind an id, or empty for an id that PropertyToID never gave.
  static const std::string& IdToName(int id);

  static void SetGlobalColor(std::string_view name, const Color& c) { SetGlobalColor(PropertyToID(name), c); }
  static void SetGlobalColor(int id, const Color& c);
  // A global that was never set reads as clear black (all zeros), as on the GPU.
  static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
  static Color GetGlobalColor(int id);
  static void SetGlobalFloat(std::string_view name, float v) { SetGlobalFloat(PropertyToID(name), v); }
  static void SetGlobalFloat(int id, float v);
  static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
  static float GetGlobalFloat(int id);
  static void SetGlobalVector(std::string_view name, const glm::vec4& v) {
    SetGlobalVector(PropertyToID(name), v);
  }
  static void SetGlobalVector(int id, const glm::vec4& v);
  static glm::vec4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
  static glm::vec4 GetGlobalVector(int id);
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  // Forgets every global value and keyword (ids stay): for tests and process restarts.
  static void ResetGlobals();

  explicit Shader(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

}  // namespace Engine
