#pragma once
// The native side of the engine's Java bridge, the seam through which game code talks
// to a phone's Java libraries: class handles by name, objects made with a class's
// no-argument constructor, static and instance calls by method name with typed
// arguments and a typed result, and proxies that implement a Java interface and route
// its methods by name to native handlers.
//
// Reference lifetime follows JNI. A handle obtained while a proxy handler runs (its
// arguments, and the results of calls it makes) is a local reference: it belongs to
// that handler call on that thread and is invalid once the handler returns. Keep()
// turns it into a global reference that any thread may use later. Handles obtained
// outside a handler are global. Using an invalid handle throws a JavaException of
// class Exceptions::kStaleReference.
//
// Every failure (unknown class or method, a Java exception, a misused handle) is a
// JavaException thrown to the caller.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/java/JavaValue.h"

namespace Platform::Java {

namespace detail {
struct LocalFrame;
}

class Proxy;

// A handle to a Java object (or to null).
class Object {
 public:
  Object() = default;
  // A new instance made with the class's no-argument constructor.
  explicit Object(const std::string& className);

  bool IsNull() const { return target_ == nullptr; }
  bool IsLocal() const { return frame_ != nullptr; }
  // The Java class name; checks the handle like a call does.
  std::string ClassName() const;
  // A global reference to the same object; the handle must still be valid.
  Object Keep() const;

  template <class R = void, class... A>
  R Call(const std::string& method, const A&... args) const;

  // --- Used by the bridge itself ---
  // Wraps a Java reference: local to the innermost handler call on this thread, if any.
  static Object Wrap(JRef target);
  // The Java reference behind a valid handle (null for a null handle).
  JRef Target() const;
  JValue Invoke(const std::string& method, JArgs args, Type result) const;

 private:
  JRef target_;
  std::shared_ptr<detail::LocalFrame> frame_;  // null for a global reference
};

// A handle to a Java class, for static calls.
class Class {
 public:
  // Throws ClassNotFoundException when no class has this name.
  explicit Class(const std::string& name);
  const std::string& Name() const { return name_; }

  template <class R = void, class... A>
  R CallStatic(const std::string& method, const A&... args) const;

  JValue InvokeStatic(const std::string& method, JArgs args, Type result) const;

 private:
  std::string name_;
};

// The arguments of one proxy method call, read by type. A wrong index or type throws.
class Args {
 public:
  explicit Args(const JArgs& values) : values_(values) {}
  std::size_t Count() const { return values_.size(); }
  int32_t Int(std::size_t i) const;
  bool Bool(std::size_t i) const;
  NullableString String(std::size_t i) const;
  StringArray Strings(std::size_t i) const;
  // A local reference, valid until the handler returns.
  Object Obj(std::size_t i) const;

 private:
  const JValue& At(std::size_t i, Type type) const;
  const JArgs& values_;
};

// A native object that implements a Java interface. Handlers are added while the
// proxy is being set up, before it is handed to Java; after that the table is only read,
// and the Java side may call it from any thread. A C++ exception from a handler reaches
// the Java caller as a java.lang.RuntimeException carrying its text.
class Proxy {
 public:
  using Handler = std::function<void(const Args&)>;
  // Throws ClassNotFoundException when the interface is not loaded.
  explicit Proxy(const std::string& interfaceName);

  void On(std::string method, std::vector<Type> params, Handler handler);
  // A global handle to pass to Java.
  Object AsObject() const;
  const std::string& InterfaceName() const { return interface_; }

 private:
  class Impl;
  std::string interface_;
  std::shared_ptr<Impl> impl_;
};

// --- Conversions between C++ values and Java values ---
namespace detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
JValue ToJValue(const T& v) {
  using D = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    return JValue(v);
  } else if constexpr (std::is_same_v<D, int> || std::is_same_v<D, int32_t>) {
    return JValue(static_cast<int32_t>(v));
  } else if constexpr (std::is_same_v<D, NullableString>) {
    return JValue(v);
  } else if constexpr (std::is_same_v<D, std::nullopt_t>) {
    return JValue(NullableString());
  } else if constexpr (std::is_same_v<D, std::nullptr_t>) {
    return JValue(JRef());
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return JValue(NullableString(std::string(std::string_view(v))));
  } else if constexpr (std::is_same_v<D, std::vector<std::string>>) {
    return JValue(StringArray(v));
  } else if constexpr (std::is_same_v<D, StringArray>) {
    return JValue(v);
  } else if constexpr (std::is_same_v<D, Object>) {
    return JValue(v.Target());
  } else if constexpr (std::is_same_v<D, Proxy>) {
    return JValue(v.AsObject().Target());
  } else {
    static_assert(kAlwaysFalse<T>, "no Java type for this argument");
  }
}

template <class R>
constexpr Type ResultType() {
  if constexpr (std::is_void_v<R>)
    return Type::Void;
  else if constexpr (std::is_same_v<R, int32_t>)
    return Type::Int;
  else if constexpr (std::is_same_v<R, bool>)
    return Type::Bool;
  else if constexpr (std::is_same_v<R, NullableString>)
    return Type::String;
  else if constexpr (std::is_same_v<R, StringArray>)
    return Type::StringArray;
  else if constexpr (std::is_same_v<R, Object>)
    return Type::Object;
  else
    static_assert(kAlwaysFalse<R>, "no Java type for this result");
}

template <class R>
R FromJValue(JValue v) {
  if constexpr (std::is_void_v<R>) {
    (void)v;
  } else if constexpr (std::is_same_v<R, Object>) {
    return Object::Wrap(std::get<JRef>(std::move(v)));
  } else {
    return std::get<R>(std::move(v));
  }
}

}  // namespace detail

template <class R, class... A>
R Object::Call(const std::string& method, const A&... args) const {
  return detail::FromJValue<R>(Invoke(method, JArgs{detail::ToJValue(args)...}, detail::ResultType<R>()));
}

template <class R, class... A>
R Class::CallStatic(const std::string& method, const A&... args) const {
  return detail::FromJValue<R>(
      InvokeStatic(method, JArgs{detail::ToJValue(args)...}, detail::ResultType<R>()));
}

}  // namespace Platform::Java
