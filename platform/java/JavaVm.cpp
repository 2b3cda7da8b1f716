/*
 * Dispatches calls by Java name and signature to C++ functions. A class comes out of one locked
 * table for the whole process; a static call then goes through the class's method table, and an
 * instance call through the table inside the object. Both tables share one lookup, which throws a
 * JavaException naming the owner and signature when nothing fits. The class lock covers only the
 * table of classes, not the running of a method, so a method body may itself look up or register
 * classes.
 */
#include "platform/java/JavaVm.h"

#include <atomic>
#include <cstdio>
#include <map>

namespace Platform::Java {
namespace {

// Types must be equal, with no conversion: an int argument does not match a Bool parameter. The
// size test comes first so that params[i] stays in range.
bool Matches(const MethodEntry& m, const std::string& name, const JArgs& args, Type result) {
  if (m.name != name || m.result != result || m.params.size() != args.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (TypeOf(args[i]) != m.params[i]) return false;
  return true;
}

std::vector<Type> TypesOf(const JArgs& args) {
  std::vector<Type> types;
  types.reserve(args.size());
  for (const JValue& a : args) types.push_back(TypeOf(a));
  return types;
}

struct ClassTable {
  std::mutex lock;  // guards classes; any thread
  std::map<std::string, std::shared_ptr<JClass>> classes;
};

ClassTable& Classes() {
  static ClassTable* table = new ClassTable();  // lives for the process
  return *table;
}

// Atomic because objects may be built on several threads at once.
std::atomic<unsigned> g_nextObjectId{1};

}  // namespace

void MethodTable::Define(std::string name, std::vector<Type> params, Type result, MethodBody body) {
  for (MethodEntry& m : methods_) {
    // The result type is not compared, so defining f(int) again with another result replaces the
    // old entry instead of adding an overload.
    if (m.name == name && m.params == params) {
      m.result = result;
      m.body = std::move(body);
      return;
    }
  }
  methods_.push_back({std::move(name), std::move(params), result, std::move(body)});
}

JValue MethodTable::Invoke(const std::string& owner, const std::string& name, const JArgs& args,
                           Type result) const {
  for (const MethodEntry& m : methods_) {
    if (!Matches(m, name, args, result)) continue;
    JValue out = m.body(args);
    // A body can return any alternative of JValue whatever its entry declares. Checking here lets
    // the caller read the result as the type it asked for.
    if (TypeOf(out) != result)
      throw JavaException(Exceptions::kRuntime, owner + "." + SignatureText(name, m.params, result) +
                                                    " returned a " + TypeName(TypeOf(out)));
    return out;
  }
  // Uses the types of the arguments passed, since there is no matching entry to take them from.
  throw JavaException(Exceptions::kNoSuchMethod, owner + "." + SignatureText(name, TypesOf(args), result));
}

bool MethodTable::Has(std::string_view name) const {
  for (const MethodEntry& m : methods_)
    if (m.name == name) return true;
  return false;
}

JObject::JObject(std::string className) : className_(std::move(className)) {
  char id[16];
  std::snprintf(id, sizeof id, "@%x", g_nextObjectId.fetch_add(1));
  // The text is built once and captured by value, for example id 26 gives "@1a" after the class
  // name. A subclass that defines toString with no parameters replaces this entry.
  std::string text = className_ + id;
  Define("toString", {}, Type::String, [text](const JArgs&) { return JValue(NullableString(text)); });
}

JValue JObject::Invoke(const std::string& name, const JArgs& args, Type result) {
  return methods_.Invoke(className_, name, args, result);
}

bool JObject::Implements(std::string_view) const { return false; }

void JObject::Define(std::string name, std::vector<Type> params, Type result, MethodBody body) {
  methods_.Define(std::move(name), std::move(params), result, std::move(body));
}

JClass::JClass(std::string name, bool isInterface) : name_(std::move(name)), isInterface_(isInterface) {}

void JClass::DefineStatic(std::string name, std::vector<Type> params, Type result, MethodBody body) {
  statics_.Define(std::move(name), std::move(params), result, std::move(body));
}

JRef JClass::NewInstance() const {
  // An interface is refused even if a constructor was set on it.
  if (!ctor_ || isInterface_) throw JavaException(Exceptions::kNoSuchMethod, name_ + ".<init>()");
  return ctor_();
}

JValue JClass::InvokeStatic(const std::string& name, const JArgs& args, Type result) const {
  return statics_.Invoke(name_, name, args, result);
}

void JavaVm::RegisterClass(std::shared_ptr<JClass> cls) {
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> hold(t.lock);
  t.classes[cls->Name()] = std::move(cls);
}

void JavaVm::UnregisterClass(const std::string& name) {
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> hold(t.lock);
  t.classes.erase(name);
}

std::shared_ptr<JClass> JavaVm::FindClass(const std::string& name) {
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.classes.find(name);
  if (it == t.classes.end()) throw JavaException(Exceptions::kClassNotFound, name);
  // The caller gets a share of the class, so it stays usable after the lock is released and even
  // after the name is unregistered or replaced.
  return it->second;
}

bool JavaVm::HasClass(const std::string& name) {
  ClassTable& t = Classes();
  std::lock_guard<std::mutex> hold(t.lock);
  return t.classes.count(name) != 0;
}

JavaStringMap::JavaStringMap() : JObject(kClassName) {
  // The bodies capture a plain this because they live in this object's own table; a JRef here
  // would keep the map alive for ever. Each std::get matches the declared parameter type, which
  // the lookup has already checked.
  Define("containsKey", {Type::String}, Type::Bool, [this](const JArgs& a) {
    const NullableString& key = std::get<NullableString>(a[0]);
    std::lock_guard<std::mutex> hold(lock_);
    return JValue(key.has_value() && entries_.count(*key) != 0);
  });
  Define("get", {Type::String}, Type::String, [this](const JArgs& a) {
    const NullableString& key = std::get<NullableString>(a[0]);
    std::lock_guard<std::mutex> hold(lock_);
    if (!key) return JValue(NullableString());
    auto it = entries_.find(*key);
    return JValue(it == entries_.end() ? NullableString() : NullableString(it->second));
  });
  Define("put", {Type::String, Type::String}, Type::Void, [this](const JArgs& a) {
    const NullableString& key = std::get<NullableString>(a[0]);
    const NullableString& value = std::get<NullableString>(a[1]);
    if (!key) throw JavaException(Exceptions::kNullPointer, "HashMap.put with a null key");
    // Put takes lock_ itself, and the mutex is not recursive, so it must not be held here. A null
    // value is stored as an empty string, which get then returns instead of null.
    Put(*key, value.value_or(std::string()));
    return JValue();
  });
}

void JavaStringMap::Put(std::string key, std::string value) {
  std::lock_guard<std::mutex> hold(lock_);
  entries_[std::move(key)] = std::move(value);
}

void RegisterStandardClasses() {
  auto map = std::make_shared<JClass>(JavaStringMap::kClassName);
  // Set before registering, because from then on other threads can find the class and construct
  // from it.
  map->SetConstructor([] { return std::make_shared<JavaStringMap>(); });
  JavaVm::RegisterClass(std::move(map));
}

}  // namespace Platform::Java
