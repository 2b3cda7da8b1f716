#include "platform/java/JavaBridge.h"

#include <atomic>
#include <thread>

#include "platform/java/JavaVm.h"

namespace Platform::Java {
namespace detail {

// The local references of one proxy handler call. `open` is read by any thread that
// holds a handle (to refuse it), written only by the handler's own thread.
struct LocalFrame {
  std::atomic<bool> open{true};
  std::thread::id thread = std::this_thread::get_id();
};

namespace {
// The handler calls running on this thread, innermost last.
thread_local std::vector<std::shared_ptr<LocalFrame>> t_frames;

struct FrameScope {
  FrameScope() { t_frames.push_back(std::make_shared<LocalFrame>()); }
  ~FrameScope() {
    t_frames.back()->open.store(false);
    t_frames.pop_back();
  }
  FrameScope(const FrameScope&) = delete;
  FrameScope& operator=(const FrameScope&) = delete;
};
}  // namespace
}  // namespace detail

Object::Object(const std::string& className) { *this = Wrap(JavaVm::FindClass(className)->NewInstance()); }

Object Object::Wrap(JRef target) {
  Object o;
  o.target_ = std::move(target);
  if (o.target_ && !detail::t_frames.empty()) o.frame_ = detail::t_frames.back();
  return o;
}

JRef Object::Target() const {
  if (frame_) {
    if (!frame_->open.load())
      throw JavaException(Exceptions::kStaleReference, "local reference to " + target_->ClassName() +
                                                           " used after its handler call returned");
    if (frame_->thread != std::this_thread::get_id())
      throw JavaException(Exceptions::kStaleReference,
                          "local reference to " + target_->ClassName() + " used on another thread");
  }
  return target_;
}

std::string Object::ClassName() const {
  JRef t = Target();
  return t ? t->ClassName() : "null";
}

Object Object::Keep() const {
  Object o;
  o.target_ = Target();
  return o;
}

JValue Object::Invoke(const std::string& method, JArgs args, Type result) const {
  JRef t = Target();
  if (!t) throw JavaException(Exceptions::kNullPointer, "call of " + method + " on a null object");
  return t->Invoke(method, args, result);
}

Class::Class(const std::string& name) : name_(name) { JavaVm::FindClass(name); }

JValue Class::InvokeStatic(const std::string& method, JArgs args, Type result) const {
  return JavaVm::FindClass(name_)->InvokeStatic(method, args, result);
}

const JValue& Args::At(std::size_t i, Type type) const {
  if (i >= values_.size())
    throw JavaException(Exceptions::kRuntime,
                        "argument " + std::to_string(i) + " of " + std::to_string(values_.size()) + " read");
  if (TypeOf(values_[i]) != type)
    throw JavaException(Exceptions::kClassCast, "argument " + std::to_string(i) + " is a " +
                                                    TypeName(TypeOf(values_[i])) + ", not a " +
                                                    TypeName(type));
  return values_[i];
}

int32_t Args::Int(std::size_t i) const { return std::get<int32_t>(At(i, Type::Int)); }
bool Args::Bool(std::size_t i) const { return std::get<bool>(At(i, Type::Bool)); }
NullableString Args::String(std::size_t i) const { return std::get<NullableString>(At(i, Type::String)); }
StringArray Args::Strings(std::size_t i) const { return std::get<StringArray>(At(i, Type::StringArray)); }
Object Args::Obj(std::size_t i) const { return Object::Wrap(std::get<JRef>(At(i, Type::Object))); }

// The Java object behind a proxy: its methods are the handlers, each run inside its own
// local frame.
class Proxy::Impl final : public JObject {
 public:
  explicit Impl(const std::string& interfaceName)
      : JObject("$Proxy[" + interfaceName + "]"), interface_(interfaceName) {}

  bool Implements(std::string_view name) const override { return name == interface_; }

  void Add(std::string method, std::vector<Type> params, Handler handler) {
    Define(std::move(method), std::move(params), Type::Void, [handler = std::move(handler)](const JArgs& a) {
      detail::FrameScope frame;
      try {
        handler(Args(a));
      } catch (const JavaException&) {
        throw;
      } catch (const std::exception& e) {
        throw JavaException(Exceptions::kRuntime, e.what());
      }
      return JValue();
    });
  }

 private:
  std::string interface_;
};

Proxy::Proxy(const std::string& interfaceName) : interface_(interfaceName) {
  auto cls = JavaVm::FindClass(interfaceName);
  if (!cls->IsInterface())
    throw JavaException(Exceptions::kClassCast, interfaceName + " is not an interface");
  impl_ = std::make_shared<Impl>(interfaceName);
}

void Proxy::On(std::string method, std::vector<Type> params, Handler handler) {
  impl_->Add(std::move(method), std::move(params), std::move(handler));
}

Object Proxy::AsObject() const {
  Object o = Object::Wrap(impl_);
  return o.Keep();
}

}  // namespace Platform::Java
