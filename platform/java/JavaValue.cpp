#include "platform/java/JavaValue.h"

#include "platform/java/JavaVm.h"

namespace Platform::Java {

const char* TypeName(Type type) {
  switch (type) {
    case Type::Void:
      return "void";
    case Type::Int:
      return "int";
    case Type::Bool:
      return "boolean";
    case Type::String:
      return "String";
    case Type::StringArray:
      return "String[]";
    case Type::Object:
      return "Object";
  }
  return "?";
}

Type TypeOf(const JValue& value) {
  switch (value.index()) {
    case 1:
      return Type::Int;
    case 2:
      return Type::Bool;
    case 3:
      return Type::String;
    case 4:
      return Type::StringArray;
    case 5:
      return Type::Object;
    default:
      return Type::Void;
  }
}

std::string ValueText(const JValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "void"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(const NullableString& v) const { return v ? "\"" + *v + "\"" : "null"; }
    std::string operator()(const StringArray& v) const {
      if (!v) return "null";
      std::string out = "[";
      for (std::size_t i = 0; i < v->size(); ++i) out += (i ? ", " : "") + (*v)[i];
      return out + "]";
    }
    std::string operator()(const JRef& v) const { return v ? v->ClassName() : "null"; }
  };
  return std::visit(Visitor{}, value);
}

std::string SignatureText(const std::string& name, const std::vector<Type>& params, Type result) {
  std::string out = name + "(";
  for (std::size_t i = 0; i < params.size(); ++i) out += std::string(i ? ", " : "") + TypeName(params[i]);
  return out + ") -> " + TypeName(result);
}

JavaException::JavaException(std::string javaClass, std::string message)
    : std::runtime_error(javaClass + ": " + message),
      javaClass_(std::move(javaClass)),
      message_(std::move(message)) {}

}  // namespace Platform::Java
