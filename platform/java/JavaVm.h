#pragma once
// The Java side of the Java-bridge stand-in: the classes that play a phone's Java
// libraries are C++ classes registered here under their Java names. Game code never
// includes this header; it reaches these classes only through JavaBridge.h.
//
// Method tables are written while an object or class is built and only read after it
// is handed out, so calls may come from any thread. State that a Java class keeps
// behind its methods is that class's own business (and its own lock).

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/java/JavaValue.h"

namespace Platform::Java {

using MethodBody = std::function<JValue(const JArgs&)>;

struct MethodEntry {
  std::string name;
  std::vector<Type> params;
  Type result = Type::Void;
  MethodBody body;
};

// A table of methods looked up by name and parameter types.
class MethodTable {
 public:
  // A second definition with the same name and parameter types replaces the first.
  void Define(std::string name, std::vector<Type> params, Type result, MethodBody body);
  // Runs the method on the calling thread. Throws NoSuchMethodError when no method has
  // this name, these argument types and this result type; `owner` names the class in it.
  JValue Invoke(const std::string& owner, const std::string& name, const JArgs& args, Type result) const;
  bool Has(std::string_view name) const;

 private:
  std::vector<MethodEntry> methods_;
};

// An instance of a Java class. Every object answers toString() with "Class@id".
class JObject : public std::enable_shared_from_this<JObject> {
 public:
  explicit JObject(std::string className);
  virtual ~JObject() = default;
  JObject(const JObject&) = delete;
  JObject& operator=(const JObject&) = delete;

  const std::string& ClassName() const { return className_; }
  JValue Invoke(const std::string& name, const JArgs& args, Type result);
  virtual bool Implements(std::string_view interfaceName) const;

 protected:
  void Define(std::string name, std::vector<Type> params, Type result, MethodBody body);

 private:
  std::string className_;
  MethodTable methods_;
};

// A Java class or interface: its static methods and, when it has one, its no-argument
// constructor.
class JClass {
 public:
  using Constructor = std::function<JRef()>;
  explicit JClass(std::string name, bool isInterface = false);

  const std::string& Name() const { return name_; }
  bool IsInterface() const { return isInterface_; }
  void SetConstructor(Constructor ctor) { ctor_ = std::move(ctor); }
  void DefineStatic(std::string name, std::vector<Type> params, Type result, MethodBody body);

  // Throws NoSuchMethodError "<init>()" when the class has no no-argument constructor.
  JRef NewInstance() const;
  JValue InvokeStatic(const std::string& name, const JArgs& args, Type result) const;

 private:
  std::string name_;
  bool isInterface_;
  Constructor ctor_;
  MethodTable statics_;
};

// The loaded classes by Java name. Guarded by its own lock; any thread.
class JavaVm {
 public:
  // Replaces a class of the same name.
  static void RegisterClass(std::shared_ptr<JClass> cls);
  static void UnregisterClass(const std::string& name);
  // Throws ClassNotFoundException with the name.
  static std::shared_ptr<JClass> FindClass(const std::string& name);
  static bool HasClass(const std::string& name);
};

// java.util.HashMap with String keys and values, as the Java libraries hand maps over.
// Registered by the libraries that use it (RegisterStandardClasses).
class JavaStringMap final : public JObject {
 public:
  static constexpr const char* kClassName = "java.util.HashMap";
  JavaStringMap();
  void Put(std::string key, std::string value);

 private:
  mutable std::mutex lock_;  // guards entries_; any thread
  std::unordered_map<std::string, std::string> entries_;
};

// Registers the java.* classes the stand-in libraries hand out.
void RegisterStandardClasses();

}  // namespace Platform::Java
