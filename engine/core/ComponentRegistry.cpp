/*
 * Keeps two process-wide tables: component descriptions by C++ type, and names that lead to those
 * types. A lookup by name goes through both, while Clone and NameOf start from the object's
 * dynamic type. Slot makes a description on first request, so a type can have a cloner before it
 * has a name.
 */
#include "engine/core/ComponentRegistry.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace Engine {
namespace {
std::unordered_map<std::type_index, ComponentType>& Types() {
  static auto* types = new std::unordered_map<std::type_index, ComponentType>();
  return *types;
}
}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

ComponentType& ComponentRegistry::Slot(std::type_index type) {
  // Map nodes stay where they are when the table grows, so a Builder may keep the returned
  // reference.
  auto [it, inserted] = Types().try_emplace(type);
  if (inserted) it->second.type = type;
  return it->second;
}

std::map<std::string, std::type_index, std::less<>>& ComponentRegistry::ByName() {
  static auto* names = new std::map<std::string, std::type_index, std::less<>>();
  return *names;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto it = ByName().find(name);
  if (it == ByName().end()) return nullptr;
  return Find(it->second);
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
  auto it = Types().find(type);
  return it == Types().end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
  const ComponentType* t = Find(name);
  return t && t->create ? t->create() : nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) {
  const ComponentType* t = Find(std::type_index(typeid(c)));
  if (!t || !t->clone) return nullptr;
  auto copy = t->clone(c);
  // Types without a copy constructor are copied field by field.
  if (copy && !t->cloneCopiesFields) {
    for (const auto& f : t->fields) {
      // A get followed by a set goes through JSON with a context that has no resolver; copy avoids
      // that detour for object references.
      if (f.copy)
        f.copy(*copy, c);
      else
        f.set(*copy, f.get(c), FieldContext{});
    }
  }
  return copy;
}

std::string ComponentRegistry::NameOf(const Component& c) {
  const ComponentType* t = Find(std::type_index(typeid(c)));
  return t ? t->name : std::string();
}

}  // namespace Engine
