#pragma once
// Shaders as far as the system touches them: a name, property ids shared by every
// material, and the global shader values (colours, floats, vectors, matrices,
// textures, keywords) that every material sees unless it sets its own. Every global
// write is counted per property name (and per keyword), so a test can check that a
// value was published once. Main thread only.

#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace Engine {

class Shader {
 public:
  // The engine's built-in shader of that name: the same instance for the same name for
  // the life of the process. The stand-in knows every name unless a test marked it
  // missing (SetBuiltinMissing); an empty or missing name gives null.
  static Shader* Find(std::string_view name);
  // Makes the engine's lookup answer null for `name` (or find it again).
  static void SetBuiltinMissing(std::string_view name, bool missing = true);
  // A shader compiled from the source text of a shader asset: its first line names it,
  // `Shader "Group/Name"`, and `Pass` lines count its passes (at least one). A new
  // instance each call, alive for the process; null when the text names no shader.
  static Shader* Compile(std::string_view source);

  const std::string& Name() const { return name_; }
  // Whether the device can run it; tests switch it off to see the fallbacks.
  bool isSupported() const { return supported_; }
  void SetSupported(bool s) { supported_ = s; }
  int passCount() const { return passCount_; }
  void SetPassCount(int n) { passCount_ = n > 0 ? n : 1; }
  // True for a shader made by Compile (from a bundle), false for a built-in one.
  bool FromAsset() const { return fromAsset_; }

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
  static void SetGlobalInt(std::string_view name, int v) { SetGlobalFloat(name, static_cast<float>(v)); }
  static void SetGlobalVector(std::string_view name, const glm::vec4& v) {
    SetGlobalVector(PropertyToID(name), v);
  }
  static void SetGlobalVector(int id, const glm::vec4& v);
  static glm::vec4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
  static glm::vec4 GetGlobalVector(int id);
  static void SetGlobalMatrix(std::string_view name, const glm::mat4& m) {
    SetGlobalMatrix(PropertyToID(name), m);
  }
  static void SetGlobalMatrix(int id, const glm::mat4& m);
  // A matrix that was never set reads as all zeros.
  static glm::mat4 GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyToID(name)); }
  static glm::mat4 GetGlobalMatrix(int id);
  // Any texture object (a 2D texture, a cube map, a render texture); null clears it.
  static void SetGlobalTexture(std::string_view name, Object* t) { SetGlobalTexture(PropertyToID(name), t); }
  static void SetGlobalTexture(int id, Object* t);
  static Object* GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
  static Object* GetGlobalTexture(int id);
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  // How many times a global of that property was written (any kind), or a keyword
  // enabled or disabled, since the last ResetGlobals.
  static int GlobalWriteCount(std::string_view nameOrKeyword);

  // Forgets every global value, keyword and write count (ids stay), and makes every
  // built-in shader found and supported again: for tests and process restarts.
  static void ResetGlobals();

  explicit Shader(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  bool supported_ = true;
  int passCount_ = 1;
  bool fromAsset_ = false;
};

}  // namespace Engine
