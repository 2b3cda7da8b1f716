#pragma once
// Values and errors shared by both sides of the Java-bridge stand-in: the Java side
// (classes written in C++ that play the phone's Java libraries, JavaVm.h) and the
// native side that the game calls through (JavaBridge.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Platform::Java {

// The Java types a bridge call can pass or return. A method is found by its name and
// these types, as a JNI signature would find it.
enum class Type { Void, Int, Bool, String, StringArray, Object };
const char* TypeName(Type type);

// A Java string may be null; so may a Java array.
using NullableString = std::optional<std::string>;
using StringArray = std::optional<std::vector<std::string>>;

class JObject;
// A reference held by the Java side; null is the Java null object.
using JRef = std::shared_ptr<JObject>;

// One Java value. The alternative is its Java type: a null string is still a String,
// a null object still an Object, so overloads such as f(String) and f(Object) stay apart.
using JValue = std::variant<std::monostate, int32_t, bool, NullableString, StringArray, JRef>;
using JArgs = std::vector<JValue>;

Type TypeOf(const JValue& value);
// A short text of a value for call records and error texts ("null", "\"abc\"", "[a, b]").
std::string ValueText(const JValue& value);
// "Name(String, int) -> bool"
std::string SignatureText(const std::string& name, const std::vector<Type>& params, Type result);

// Everything that goes wrong in a bridge call: a Java exception thrown by the Java side,
// a class or method that does not exist, or a misused handle. `JavaClass` is the Java
// exception's class name ("java.lang.ClassNotFoundException", ...).
class JavaException : public std::runtime_error {
 public:
  JavaException(std::string javaClass, std::string message);
  const std::string& JavaClass() const { return javaClass_; }
  const std::string& JavaMessage() const { return message_; }

 private:
  std::string javaClass_;
  std::string message_;
};

namespace Exceptions {
inline constexpr const char* kClassNotFound = "java.lang.ClassNotFoundException";
inline constexpr const char* kNoSuchMethod = "java.lang.NoSuchMethodError";
inline constexpr const char* kNullPointer = "java.lang.NullPointerException";
inline constexpr const char* kClassCast = "java.lang.ClassCastException";
inline constexpr const char* kRuntime = "java.lang.RuntimeException";
// Not a Java class: a phone would abort the process for these; the stand-in throws.
inline constexpr const char* kStaleReference = "jni.StaleLocalReference";
}  // namespace Exceptions

}  // namespace Platform::Java
