/*
 * Finds the kind of a shader property by name and copies its value with the getter and setter of
 * that kind. Callers look the kind up first and pass it to CopyValue, whose two overloads share
 * one template for materials and property blocks.
 */
#include "render/effects/ShaderPropertyType.h"

#include "engine/core/Debug.h"

namespace Game {
namespace {

void LogMissing(const std::string& name) {
  Engine::Debug::LogError("ShaderPropertyType:GetPropertyType GetERROR name=" + name);
}

}  // namespace

ShaderPropertyType::Type ShaderPropertyType::GetPropertyType(const std::string& name) const {
  if (data) {
    // A missing data asset, an unknown name and an entry stored as None all fall through to the
    // same log line.
    auto it = data->types.find(name);
    if (it != data->types.end() && it->second != Type::None) return it->second;
  }
  LogMissing(name);
  return Type::None;
}

ShaderPropertyType::Type ShaderPropertyType::Lookup(const std::string& name) {
  if (ShaderPropertyType* table = Singleton()) return table->GetPropertyType(name);
  LogMissing(name);
  return Type::None;
}

namespace {

// Material and property block share the setters this needs but no base class.
template <typename Target>
bool CopyInto(const Engine::Material& from, const std::string& name, ShaderPropertyType::Type type,
              Target& to) {
  using Type = ShaderPropertyType::Type;
  // The kind is taken as given and not checked against the name, so it should come from the
  // lookup.
  switch (type) {
    case Type::Float:
      to.SetFloat(name, from.GetFloat(name));
      return true;
    case Type::Vector:
      to.SetVector(name, from.GetVector(name));
      return true;
    case Type::Texture:
      // An empty texture slot leaves the target untouched: it keeps the texture it had, and the
      // caller gets false.
      if (Engine::Object* t = from.GetTexture(name)) {
        to.SetTexture(name, t);
        return true;
      }
      return false;
    case Type::None:
      break;
  }
  return false;
}

}  // namespace

bool ShaderPropertyType::CopyValue(const Engine::Material& from, const std::string& name, Type type,
                                   Engine::Material& to) {
  return CopyInto(from, name, type, to);
}

bool ShaderPropertyType::CopyValue(const Engine::Material& from, const std::string& name, Type type,
                                   Engine::MaterialPropertyBlock& to) {
  return CopyInto(from, name, type, to);
}

}  // namespace Game
