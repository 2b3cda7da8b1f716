#pragma once
// Resolves a stored property path ("field.Array.data[3].other") to an object. The
// engine stand-in has no run-time reflection, so the types whose fields paths may
// name register them here (object fields and arrays of objects). Main thread only.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace Orlith {

// A field's value: one object (possibly none) or an array of objects.
struct PropertyValue {
  Engine::Object* object = nullptr;
  std::vector<Engine::Object*> array;
  bool isArray = false;

  static PropertyValue Of(Engine::Object* o) { return {o, {}, false}; }
  static PropertyValue OfArray(std::vector<Engine::Object*> a) { return {nullptr, std::move(a), true}; }
  bool IsNone() const { return !isArray && object == nullptr; }
};

class PropertyTool {
 public:
  using Getter = std::function<PropertyValue(const Engine::Object&)>;

  // Registers field `name` of type T (its exact run-time type).
  template <class T>
  static void RegisterField(const std::string& name, std::function<PropertyValue(const T&)> get) {
    Fields()[std::type_index(typeid(T))][name] = [get = std::move(get)](const Engine::Object& o) {
      return get(static_cast<const T&>(o));
    };
  }

  // Walks `path` from `obj`. A segment naming no field of the current object's type,
  // or a step through none, throws std::runtime_error naming the segment.
  static PropertyValue GetObjectWithPropertyPath(const PropertyValue& obj, const std::string& path);
  static PropertyValue GetObjectWithPropertyPath(Engine::Object* obj, const std::string& path) {
    return GetObjectWithPropertyPath(PropertyValue::Of(obj), path);
  }

 private:
  static std::map<std::type_index, std::map<std::string, Getter>>& Fields();
};

// Inspector markers of the kit: they only carry data for editor tooling.
struct SetCustomDrawerPropertyAttribute {
  explicit SetCustomDrawerPropertyAttribute(std::string name) : Name(std::move(name)) {}
  std::string Name;
};
struct OrlithSaveDuringPlayAttribute {};
struct OrlithNoSaveDuringPlayAttribute {};

}  // namespace Orlith
