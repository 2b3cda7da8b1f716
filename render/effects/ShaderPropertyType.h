#pragma once
// Which kind of value (float, texture or vector) each named shader property is, for
// the material effects that copy properties from a renderer's own material. One scene
// component holds the table; without it every name reads as unknown. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "framework/core/ComponentSingleton.h"

namespace Game {

class ShaderPropertyType : public ComponentSingleton<ShaderPropertyType> {
 public:
  enum class Type { None = 0, Float = 1, Texture = 2, Vector = 3 };

  // The data asset: property name to kind.
  struct ShaderPropertyTypeData {
    std::unordered_map<std::string, Type> types;
  };
  std::shared_ptr<ShaderPropertyTypeData> data;

  // The kind of `name`; a missing name (or None) logs
  // "ShaderPropertyType:GetPropertyType GetERROR name=<name>" and gives None.
  Type GetPropertyType(const std::string& name) const;
  // The same through the scene's instance (None, with the same error, without one).
  static Type Lookup(const std::string& name);

  // Copies the value of `name` of kind `type` from `from` into `to`; false when there is
  // nothing to copy (None, or a texture slot the material leaves empty).
  static bool CopyValue(const Engine::Material& from, const std::string& name, Type type,
                        Engine::Material& to);
  static bool CopyValue(const Engine::Material& from, const std::string& name, Type type,
                        Engine::MaterialPropertyBlock& to);
};

}  // namespace Game
