/*
 * Exercises the bridge between C++ and a small simulated Java VM in both directions. Outgoing
 * calls name a class and a method, and the argument types and the wanted result together choose
 * the method. Incoming calls reach C++ handlers through a Proxy, which looks them up by name and
 * argument types. Failures on either side arrive as a JavaException with a Java class name.
 * References received inside a handler are local to that call and thread, unless they are kept.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/java/JavaBridge.h"
#include "platform/java/JavaVm.h"

namespace Platform::Java {
namespace {

// A tiny Java class: an object with typed methods, a static factory and a method that
// calls back into a listener it was given.
class Echo final : public JObject {
 public:
  Echo() : JObject("test.Echo") {
    // The signature is matched before the body runs, and a call with other types fails as no such
    // method, so std::get finds the type it asks for.
    Define("Add", {Type::Int, Type::Int}, Type::Int,
           [](const JArgs& a) { return JValue(std::get<int32_t>(a[0]) + std::get<int32_t>(a[1])); });
    Define("Describe", {Type::String, Type::Bool, Type::StringArray, Type::Object}, Type::String,
           [](const JArgs& a) {
             std::string out;
             for (const JValue& v : a) out += ValueText(v) + ";";
             return JValue(NullableString(out));
           });
    // A null Java string, which is not the same as an empty one.
    Define("Nothing", {}, Type::String, [](const JArgs&) { return JValue(NullableString()); });
    // The body only throws, so the return type has to be written out; it would otherwise be
    // deduced as void.
    Define("Fail", {}, Type::Void, [](const JArgs&) -> JValue {
      throw JavaException("java.lang.IllegalStateException", "not ready");
    });
    Define("Child", {}, Type::Object, [](const JArgs&) { return JValue(JRef(std::make_shared<Echo>())); });
    // Holds the listener beyond the call, which lets a test later invoke it the way Java code
    // would.
    Define("SetListener", {Type::Object}, Type::Void, [this](const JArgs& a) {
      listener = std::get<JRef>(a[0]);
      return JValue();
    });
  }
  JRef listener;
};

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto echo = std::make_shared<JClass>("test.Echo");
    // Gives new objects their C++ type. The listener interface gets no constructor, which is why
    // creating one fails below.
    echo->SetConstructor([] { return std::make_shared<Echo>(); });
    echo->DefineStatic("Make", {}, Type::Object,
                       [](const JArgs&) { return JValue(JRef(std::make_shared<Echo>())); });
    echo->DefineStatic("Twice", {Type::String}, Type::String, [](const JArgs& a) {
      // Null in gives null out, so the string is never dereferenced when absent.
      const auto& s = std::get<NullableString>(a[0]);
      return JValue(s ? NullableString(*s + *s) : NullableString());
    });
    JavaVm::RegisterClass(echo);
    JavaVm::RegisterClass(std::make_shared<JClass>("test.IListener", true));
  }
  // The registry is global, so the names are taken out again to leave nothing for the next test.
  void TearDown() override {
    JavaVm::UnregisterClass("test.Echo");
    JavaVm::UnregisterClass("test.IListener");
  }

  // Runs f and returns a copy of the exception it threw. If nothing was thrown the test is marked
  // as failed, and the dummy result lets the caller's comparisons go on without a crash.
  template <class F>
  static JavaException Thrown(F&& f) {
    try {
      f();
    } catch (const JavaException& e) {
      return e;
    }
    ADD_FAILURE() << "no JavaException";
    return JavaException("none", "none");
  }
};

TEST_F(JavaBridgeTest, TypedCallsPassAndReturnEveryKindOfValue) {
  Object echo("test.Echo");
  EXPECT_EQ(echo.ClassName(), "test.Echo");
  EXPECT_EQ(echo.Call<int32_t>("Add", 2, 40), 42);
  Object other = Class("test.Echo").CallStatic<Object>("Make");
  EXPECT_EQ(echo.Call<NullableString>("Describe", "a", true, std::vector<std::string>{"x", "y"}, other),
            "\"a\";true;[x, y];test.Echo;");
  // Each kind of null keeps its own type on the way in: nullopt goes as a String, an empty
  // StringArray as an array and nullptr as an object, so the same four-argument method is still
  // found.
  EXPECT_EQ(echo.Call<NullableString>("Describe", std::nullopt, false, StringArray(), nullptr),
            "null;false;null;null;");
  EXPECT_EQ(echo.Call<NullableString>("Nothing"), std::nullopt);
  EXPECT_EQ(Class("test.Echo").CallStatic<NullableString>("Twice", std::string("ab")), "abab");
  // Echo defines no toString; it comes with the base object.
  EXPECT_FALSE(echo.Call<NullableString>("toString")->empty());
}

TEST_F(JavaBridgeTest, UnknownNamesWrongSignaturesAndJavaExceptionsReachTheCaller) {
  // One row per failure: the call, the Java exception class it must raise and a piece of text its
  // message must contain. The result type belongs to the lookup, so asking Add for a String, or
  // Make for nothing, fails as no such method although the name exists.
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* javaClass;
    const char* mentions;
  };
  Object echo("test.Echo");
  const Case cases[] = {
      {"unknown class", [] { Class("test.Missing"); }, Exceptions::kClassNotFound, "test.Missing"},
      {"unknown class for new", [] { Object("test.Missing"); }, Exceptions::kClassNotFound, "test.Missing"},
      {"no constructor", [] { Object("test.IListener"); }, Exceptions::kNoSuchMethod, "<init>"},
      {"unknown method", [&] { echo.Call("Missing"); }, Exceptions::kNoSuchMethod, "test.Echo.Missing()"},
      {"wrong argument type", [&] { echo.Call<int32_t>("Add", 1, "2"); }, Exceptions::kNoSuchMethod,
       "Add(int, String) -> int"},
      {"wrong result type", [&] { echo.Call<NullableString>("Add", 1, 2); }, Exceptions::kNoSuchMethod,
       "-> String"},
      {"unknown static", [] { Class("test.Echo").CallStatic("Make"); }, Exceptions::kNoSuchMethod,
       "Make() -> void"},
      {"java exception", [&] { echo.Call("Fail"); }, "java.lang.IllegalStateException", "not ready"},
      {"call on null", [] { Object().Call("Add", 1, 2); }, Exceptions::kNullPointer, "Add"},
  };
  for (const Case& c : cases) {
    JavaException e = Thrown(c.call);
    EXPECT_EQ(e.JavaClass(), c.javaClass) << c.what;
    EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.what << ": " << e.what();
  }
}

TEST_F(JavaBridgeTest, ProxyRoutesByNameAndArgumentTypes) {
  Proxy proxy("test.IListener");
  std::vector<std::string> seen;
  // Two handlers share this name and differ only in the argument type.
  proxy.On("onLogout", {Type::String},
           [&](const Args& a) { seen.push_back("string " + a.String(0).value_or("null")); });
  proxy.On("onLogout", {Type::Object},
           [&](const Args& a) { seen.push_back("object " + a.Obj(0).ClassName()); });
  proxy.On("onFail", {}, [](const Args&) { throw std::runtime_error("handler broke"); });
  JRef java = proxy.AsObject().Target();
  ASSERT_TRUE(java->Implements("test.IListener"));

  java->Invoke("onLogout", {JValue(NullableString("bye"))}, Type::Void);
  // Even a null carries a type: the null String goes to the first handler, and the null object
  // further down goes to the second.
  java->Invoke("onLogout", {JValue(NullableString())}, Type::Void);
  java->Invoke("onLogout", {JValue(JRef(std::make_shared<Echo>()))}, Type::Void);
  java->Invoke("onLogout", {JValue(JRef())}, Type::Void);
  EXPECT_EQ(seen, (std::vector<std::string>{"string bye", "string null", "object test.Echo", "object null"}));

  // What the Java caller sees: a method nobody handles, and a handler that throws.
  EXPECT_EQ(Thrown([&] { java->Invoke("onLogin", {}, Type::Void); }).JavaClass(), Exceptions::kNoSuchMethod);
  // A C++ exception must not cross into Java as it is. It arrives as a Java runtime exception with
  // the same message.
  JavaException broke = Thrown([&] { java->Invoke("onFail", {}, Type::Void); });
  EXPECT_EQ(broke.JavaClass(), Exceptions::kRuntime);
  EXPECT_EQ(broke.JavaMessage(), "handler broke");
  // Only an interface can be implemented by a proxy, and test.Echo is an ordinary class.
  EXPECT_EQ(Thrown([] { Proxy("test.Echo"); }).JavaClass(), Exceptions::kClassCast);
}

TEST_F(JavaBridgeTest, LocalReferencesDieWithTheHandlerCallUnlessKept) {
  Proxy proxy("test.IListener");
  Object kept, notKept, resultNotKept;
  std::string otherThreadError;
  proxy.On("onReport", {Type::Object}, [&](const Args& a) {
    Object report = a.Obj(0);
    EXPECT_TRUE(report.IsLocal());
    EXPECT_EQ(report.Call<int32_t>("Add", 1, 1), 2);  // valid while the handler runs
    // The join keeps the handler running meanwhile, so the failure comes from the other thread and
    // not from the reference having expired. The catch sits inside the thread because an exception
    // leaving a std::thread ends the program.
    std::thread([&] {
      try {
        report.Call<int32_t>("Add", 1, 1);
      } catch (const JavaException& e) {
        otherThreadError = e.JavaClass();
      }
    }).join();
    // Copying the Object does not prolong the reference; only Keep gives one that outlives the
    // handler.
    notKept = report;
    kept = report.Keep();
    resultNotKept = report.Call<Object>("Child");  // results inside a handler are local too
  });
  Object echo("test.Echo");
  echo.Call("SetListener", proxy);
  // The cast is sound because the registered constructor makes exactly this type.
  auto listener = std::static_pointer_cast<Echo>(echo.Target())->listener;
  listener->Invoke("onReport", {JValue(JRef(std::make_shared<Echo>()))}, Type::Void);

  EXPECT_EQ(otherThreadError, Exceptions::kStaleReference);
  // An expired reference is refused in each role: as the target of a call, when asked for its
  // class name, and as an argument to another object.
  EXPECT_EQ(Thrown([&] { notKept.Call<int32_t>("Add", 1, 2); }).JavaClass(), Exceptions::kStaleReference);
  EXPECT_EQ(Thrown([&] { resultNotKept.ClassName(); }).JavaClass(), Exceptions::kStaleReference);
  EXPECT_EQ(Thrown([&] { echo.Call("SetListener", notKept); }).JavaClass(), Exceptions::kStaleReference);
  int32_t fromOtherThread = 0;
  // A kept reference is tied neither to the handler nor to its thread.
  std::thread([&] { fromOtherThread = kept.Call<int32_t>("Add", 3, 4); }).join();
  EXPECT_EQ(fromOtherThread, 7);
  EXPECT_FALSE(echo.Call<Object>("Child").IsLocal());  // outside a handler results are global
}

}  // namespace
}  // namespace Platform::Java
