// The glue conventions, on a small class made for the purpose: argument checks and
// their texts, overload choice, conversions, out parameters, variables, objects.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/glue/Glue.h"
#include "engine/core/GameObject.h"
#include "tests/support/lua/LuaBindingTest.h"

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Registers small C++ types with the Lua glue, runs scripts against them and compares C++ fields,
// Lua values and error texts. Each fixture first sets up the base state, then registers its
// wrappers between paired module calls, and only then creates the globals its scripts use. Several
// methods write a trace string when they run, since the choice of an overload cannot be seen from
// the script otherwise. Speakers and the pool are fixture members handed to Lua by address, so a
// change made on one side is visible on the other.
enum class Mood { Calm = 0, Angry = 3 };

// Play and Take record in lastForm which form ran and with what, and Lua may read that field but
// not write it. `counter` is static, so its value outlives a test, and a test that changes it has
// to set it back to 0.
struct Sample {
  int number = 0;
  std::string text;
  static inline int counter = 0;
  std::string lastForm;

  static int Add(int a, int b) { return a + b; }
  static double Half(double v) { return v / 2; }
  void Play(std::string_view path) { lastForm = "path:" + std::string(path); }
  void Play(Sample* other) { lastForm = other ? "object" : "nil-object"; }
  void Take(int a, bool b) { lastForm = std::to_string(a) + (b ? "+" : "-"); }
  std::string Greet(const std::string& who, int times) const {
    std::string s;
    for (int i = 0; i < times; ++i) s += who;
    return s;
  }
  // Cuts the key at its first '#': "hero#7" yields name "hero", index 7 and true. Without a '#' it
  // returns false and leaves both outputs as they were. std::stoi throws if no number follows the
  // '#'.
  bool Split(const std::string& key, std::string& name, int& index) const {
    auto pos = key.find('#');
    if (pos == std::string::npos) return false;
    name = key.substr(0, pos);
    index = std::stoi(key.substr(pos + 1));
    return true;
  }
  Mood GetMood() const { return mood; }
  void SetMood(Mood m) { mood = m; }
  // Throws on purpose, to show that a C++ exception reaches the script as a Lua error.
  void Fail() { throw std::runtime_error("member failed"); }
  Mood mood = Mood::Calm;
  long long big = 0;
};

// Its Lua base is registered as Engine::Component although it derives from MonoBehaviour. The
// wrapper lists only Hit and hits, so `p.gameObject` has to be found through that base.
struct Probe : Engine::MonoBehaviour {
  int hits = 0;
  void Hit() { ++hits; }
};

}  // namespace

namespace Lua {
template <>
inline constexpr bool kIsValueRecord<glm::ivec2> = true;
}

// clang-format off
VELMORA_LUA_WRAPPER(Test_SampleWrap,
  Lua::Class<Sample, void, "Test.Sample",
    Lua::Fn<"Add", &Sample::Add>,
    Lua::Fn<"Half", &Sample::Half>,
    Lua::Fn<"Play", Lua::Pick<void(std::string_view)>(&Sample::Play), Lua::Pick<void(Sample*)>(&Sample::Play)>,
    Lua::Fn<"Take", &Sample::Take>,
    Lua::Fn<"Greet", &Sample::Greet, +[](const Sample& s, const std::string& who) { return s.Greet(who, 1); }>,
    Lua::Fn<"Split", &Sample::Split>,
    Lua::Fn<"Fail", &Sample::Fail>,
    Lua::New<&Lua::Construct<Sample>>,
    Lua::Var<"number", &Sample::number>,
    Lua::Var<"text", &Sample::text>,
    Lua::Var<"big", &Sample::big>,
    Lua::Var<"counter", &Sample::counter>,
    Lua::Var<"lastForm", &Sample::lastForm, Lua::kReadOnly>,
    Lua::Var<"mood", &Sample::GetMood, &Sample::SetMood>>)
// clang-format on

// clang-format off
VELMORA_LUA_WRAPPER(Test_MoodWrap,
  Lua::Enum<Mood, "Test.Mood", Lua::EnumValue<"Calm", Mood::Calm>, Lua::EnumValue<"Angry", Mood::Angry>>)
// clang-format on

// clang-format off
VELMORA_LUA_WRAPPER(Test_ProbeWrap,
  Lua::Class<Probe, Engine::Component, "Test.Probe",
    Lua::Fn<"Hit", &Probe::Hit>,
    Lua::Var<"hits", &Probe::hits>>)
// clang-format on

class GlueTest : public Lua::Testing::LuaBindingTest {
 protected:
  // BeginModule(nullptr) opens the outermost level and "Test" nests inside it, which is why two
  // EndModule calls follow. The global `s` comes last because Test.Sample.New exists only after
  // registration.
  void SetUp() override {
    LuaBindingTest::SetUp();
    State().BeginModule(nullptr);
    State().BeginModule("Test");
    Test_SampleWrap::Register(State());
    Test_MoodWrap::Register(State());
    Test_ProbeWrap::Register(State());
    State().EndModule();
    State().EndModule();
    Run("s = Test.Sample.New()");
  }
};

TEST_F(GlueTest, OneFormChecksCountAndTypes) {
  EXPECT_EQ(Eval<int>("Test.Sample.Add(2, 3)"), 5);
  EXPECT_EQ(Eval<int>("Test.Sample.Add('4', 1)"), 5);  // numeric strings are numbers
  EXPECT_THAT(Error("Test.Sample.Add(1)"), HasSubstr("no overload for method takes '1' arguments"));
  EXPECT_THAT(Error("Test.Sample.Add(1, 2, 3)"), HasSubstr("no overload for method takes '3' arguments"));
  EXPECT_THAT(Error("Test.Sample.Add(1, {})"),
              HasSubstr("bad argument #2 to 'Add' (number expected, got table)"));
  // Zero counts as true in a Lua condition, yet the glue does not take a number where a boolean is
  // due.
  EXPECT_THAT(Error("s:Take(1, 0)"), HasSubstr("boolean expected, got number"));
  EXPECT_THAT(Error("s:Split({}, nil, nil)"), HasSubstr("string expected, got table"));
  // An object of a registered class is reported by its Lua class name, while the plain table above
  // is just "table".
  EXPECT_THAT(Error("s:Split(s, nil, nil)"), HasSubstr("string expected, got Test.Sample"));
}

TEST_F(GlueTest, IntegersTruncateTowardZeroAndSaturate) {
  // The second operand is 0, so Add hands back the converted first operand and cannot overflow
  // itself. 2.9 becomes 2 and -2.9 becomes -2, values out of range stop at the nearest int limit,
  // and 0/0, which is NaN, becomes 0. The lowest int is written as -2147483647 - 1 because
  // 2147483648 does not fit an int literal.
  struct Case {
    const char* expr;
    int expected;
  } cases[] = {
      {"2.9, 0", 2}, {"-2.9, 0", -2}, {"1e300, 0", 2147483647}, {"-1e300, 0", -2147483647 - 1}, {"0/0, 0", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Eval<int>(std::string("Test.Sample.Add(") + c.expr + ")"), c.expected) << c.expr;
  EXPECT_DOUBLE_EQ(Eval<double>("Test.Sample.Half(3)"), 1.5);
}

TEST_F(GlueTest, OverloadsChooseByCountThenTypeInOrder) {
  Run("s:Play('a/b')");
  EXPECT_EQ(Eval<std::string>("s.lastForm"), "path:a/b");
  Run("s:Play(Test.Sample.New())");
  EXPECT_EQ(Eval<std::string>("s.lastForm"), "object");
  // nil passes every reference type: the first such form in order wins.
  Run("s:Play(nil)");
  // The string form received an empty view, hence "path:" with nothing after it. The object form
  // would have left "nil-object".
  EXPECT_EQ(Eval<std::string>("s.lastForm"), "path:");
  // With two forms to choose from, a number matches neither the string nor the object. Compare Add
  // above, where a single form converts '4' to a number.
  std::string err = Error("s:Play(3)");
  EXPECT_THAT(err, StartsWith("invalid arguments to method: Test.Sample.Play"));
  EXPECT_THAT(err, HasSubstr("stack traceback"));
  // A defaulted trailing parameter is a second form.
  EXPECT_EQ(Eval<std::string>("s:Greet('ab', 2)"), "abab");
  // The shorter count selects the lambda in the wrapper, which calls Greet with times = 1.
  EXPECT_EQ(Eval<std::string>("s:Greet('ab')"), "ab");
  // A constructor of one form given the wrong count names the class it could not make.
  EXPECT_THAT(Error("Test.Sample.New(1)"), StartsWith("invalid arguments to ctor method: Test.Sample.New"));
}

TEST_F(GlueTest, OutParametersFollowTheResult) {
  // The two nils hold the places of the out parameters. The call returns the bool first, then name
  // and index in the order they are declared.
  Run("ok, name, index = s:Split('hero#7', nil, nil)");
  EXPECT_TRUE(Eval<bool>("ok"));
  EXPECT_EQ(Eval<std::string>("name"), "hero");
  EXPECT_EQ(Eval<int>("index"), 7);
  // The count includes the object: `s` and 'x' make 2, while the full call has 4.
  EXPECT_THAT(Error("s:Split('x')"), HasSubstr("no overload for method takes '2' arguments"));
}

TEST_F(GlueTest, VariablesReadWriteAndRefuse) {
  Run("s.number = 4.7; s.text = 'hi'; Test.Sample.counter = 9");
  EXPECT_EQ(Eval<int>("s.number"), 4);
  EXPECT_EQ(Eval<std::string>("s.text"), "hi");
  EXPECT_EQ(Sample::counter, 9);
  EXPECT_EQ(Eval<int>("Test.Sample.counter"), 9);
  EXPECT_THAT(Error("s.lastForm = 'x'"), HasSubstr("read-only"));
  EXPECT_THAT(Error("s.number = 'abc'"), HasSubstr("number expected, got string"));
  EXPECT_THAT(Error("s.nothing = 1"), HasSubstr("does not exist"));
  // `number` belongs to an instance, so reading it on the class itself fails.
  EXPECT_THAT(Error("local t = Test.Sample.number"), HasSubstr("attempt to index number on a nil value"));
  // The static field outlives this fixture, so it is put back to its initial value.
  Sample::counter = 0;
}

TEST_F(GlueTest, MemberFailuresBecomeLuaErrors) {
  EXPECT_THAT(Error("s:Fail()"), HasSubstr("member failed"));
  // Calling with a dot passes the object explicitly, which lets nil and 42 stand where a Sample is
  // due. The two give different errors: a missing object and a wrong type.
  EXPECT_THAT(Error("Test.Sample.Fail(nil)"),
              HasSubstr("Object reference not set to an instance of an object"));
  EXPECT_THAT(Error("Test.Sample.Fail(42)"), HasSubstr("Test.Sample expected, got number"));
  // The stack is balanced after an error inside glue.
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(GlueTest, EnumerationsAreObjectsOfTheirType) {
  Run("s.mood = Test.Mood.Angry");
  EXPECT_TRUE(Eval<bool>("s.mood == Test.Mood.Angry"));
  EXPECT_TRUE(Eval<bool>("Test.Mood.IntToEnum(3) == Test.Mood.Angry"));
  // The number is truncated before the lookup, so 3.9 becomes 3 and finds Angry. On the next line
  // 'x' counts as 0, which is Calm.
  EXPECT_TRUE(Eval<bool>("Test.Mood.IntToEnum(3.9) == Test.Mood.Angry"));
  EXPECT_TRUE(Eval<bool>("Test.Mood.IntToEnum('x') == Test.Mood.Calm"));
  // A number without a named value still yields an enumeration value, one that equals neither Calm
  // nor Angry.
  Run("odd = Test.Mood.IntToEnum(42)");
  EXPECT_FALSE(Eval<bool>("odd == Test.Mood.Calm or odd == Test.Mood.Angry"));
  // Although 3 is Angry's value, a bare number is refused. A script has to go through IntToEnum.
  EXPECT_THAT(Error("s.mood = 3"), HasSubstr("Test.Mood expected, got number"));
}

TEST_F(GlueTest, SixtyFourBitValues) {
  // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. As a Lua number
  // it would round to 9007199254740992, so it is passed as a string.
  Run("s.big = int64.new('9007199254740993')");
  EXPECT_EQ(Eval<std::string>("tostring(s.big)"), "9007199254740993");
  // The two sides are separate int64 values, so this holds only if equality compares contents and
  // not identity.
  EXPECT_TRUE(Eval<bool>("s.big == int64.new('9007199254740993')"));
  // A plain number is accepted for a 64-bit field as well, and what is read back supports
  // arithmetic: 12 + 1 prints as 13.
  Run("s.big = 12");
  EXPECT_EQ(Eval<std::string>("tostring(s.big + 1)"), "13");
}

TEST_F(GlueTest, DestroyedEngineObjectsReadAsNil) {
  auto* go = Engine::GameObject::Create("probe");
  auto* probe = go->AddComponent<Probe>();
  lua_pushnil(L());  // keep the stack non-empty check meaningful below
  lua_pop(L(), 1);
  Lua::Stack<Probe*>::Push(L(), probe);
  lua_setglobal(L(), "p");
  // Hit raises the count to 1, then the script reads it and writes back 1 + 1 = 2, so one line
  // covers a method, a read and a write.
  Run("p:Hit(); p.hits = p.hits + 1");
  EXPECT_EQ(probe->hits, 2);
  EXPECT_TRUE(Eval<bool>("p.gameObject.name == 'probe'"));
  EXPECT_FALSE(Eval<bool>("IsNil(p)"));
  // Destroying the game object takes its component along. From here on `probe` must not be
  // dereferenced, so the remaining checks go through Lua only.
  Engine::Object::DestroyImmediate(go);
  EXPECT_TRUE(Eval<bool>("IsNil(p)"));
  EXPECT_THAT(Error("local x = p.hits"), HasSubstr("attempt to index hits on a nil value"));
  EXPECT_THAT(Error("p.hits = 1"), HasSubstr("attempt to index hits on a nil value"));
  // A field access fails at the index itself, but a method call gets further and fails on the
  // object check, hence the different text.
  EXPECT_THAT(Error("p:Hit()"), HasSubstr("Object reference not set"));
}

namespace {
// OnFlag belongs to one speaker while OnCount is shared by the whole class, so a handler left on
// OnCount would outlast its test.
struct Speaker {
  Engine::Action<bool> OnFlag;
  static inline Engine::Action<int> OnCount;
  void Raise(bool v) { OnFlag.Invoke(v); }
};
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Test_SpeakerWrap,
  Lua::Class<Speaker, void, "Test.Speaker",
    Lua::Fn<"Raise", &Speaker::Raise>,
    Lua::Event<"OnFlag", &Speaker::OnFlag>,
    Lua::Event<"OnCount", &Speaker::OnCount>>)
// clang-format on

class EventGlueTest : public Lua::Testing::LuaBindingTest {
 protected:
  // `a` and `b` give the tests two separate holders for one Lua function. `f` stores its argument
  // as a string, so booleans and numbers can be joined and compared as text.
  void SetUp() override {
    LuaBindingTest::SetUp();
    State().BeginModule(nullptr);
    State().BeginModule("Test");
    Test_SpeakerWrap::Register(State());
    State().EndModule();
    State().EndModule();
    Lua::Stack<Speaker*>::Push(L(), &a);
    lua_setglobal(L(), "a");
    Lua::Stack<Speaker*>::Push(L(), &b);
    lua_setglobal(L(), "b");
    Run("seen = {}; function f(v) seen[#seen + 1] = tostring(v) end");
  }
  Speaker a, b;
};

TEST_F(EventGlueTest, PlusSubscribesMinusUnsubscribesTheSameFunction) {
  // Lua has no += operator, so a subscription reads the event, adds the function and assigns the
  // result back.
  Run("a.OnFlag = a.OnFlag + f");
  a.Raise(true);
  Run("a.OnFlag = a.OnFlag - f");
  a.Raise(false);
  Run("a.OnFlag = a.OnFlag - function() end");  // never added: nothing happens
  // Only the first Raise was heard, because `f` had been removed before Raise(false).
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"), "true");
  EXPECT_EQ(a.OnFlag.Count(), 0u);
  EXPECT_THAT(Error("a.OnFlag = f"), StartsWith("The event 'Test.Speaker.OnFlag' can only appear on the left "
                                                "hand side of += or -= when used outside "
                                                "of the type 'Test.Speaker'"));
  Run("Test.Speaker.OnCount = Test.Speaker.OnCount + f");
  Speaker::OnCount.Invoke(5);
  Run("Test.Speaker.OnCount = Test.Speaker.OnCount - f");
  // seen[1] still holds "true" from the OnFlag part, so the value from OnCount lands in slot 2.
  EXPECT_EQ(Eval<std::string>("seen[2]"), "5");
}

TEST_F(EventGlueTest, RemovingFromOneHolderKeepsTheFunctionForTheOthers) {
  // Afterwards `a` holds `f` twice and `b` holds it once, three subscriptions of the same Lua
  // function.
  Run("a.OnFlag = a.OnFlag + f; b.OnFlag = b.OnFlag + f; a.OnFlag = a.OnFlag + f");
  Run("a.OnFlag = a.OnFlag - f");  // a chain holding f twice loses one of them
  EXPECT_EQ(a.OnFlag.Count(), 1u);
  Run("a.OnFlag = a.OnFlag - f");
  // `a` has just dropped its last subscription. Both collections run before `b` raises its event,
  // so a reference given up too early would show in the next call.
  State().Collect();
  State().FullGC();
  b.Raise(true);  // b still holds f: its reference was not released
  EXPECT_EQ(Eval<std::string>("table.concat(seen, ',')"), "true");
  Run("b.OnFlag = b.OnFlag - f");
  State().Collect();
  // With the last holder gone and a collection done, no release may be left waiting.
  EXPECT_EQ(State().PendingReleases(), 0u);
}

namespace {
// The Register and Fetch forms write their own mark to `last` before they run a callback, so a
// test can tell the form even when the callback is empty. Their order in the wrapper matters,
// because the first form that fits is taken.
struct Pool {
  std::string last;
  std::function<void(std::string)> kept;
  // Two forms told apart by the callback's type: only a constructed callback matches.
  void Register(std::string_view key, std::function<void(std::string)> done) {
    last = "string-callback";
    if (done) done(std::string(key));
  }
  void Register(std::string_view key, int count) {
    last = "count:" + std::string(key) + std::to_string(count);
  }
  // One form: a plain function is taken too.
  void Load(std::string_view key, std::function<void(std::string)> done) {
    done("loaded " + std::string(key));
  }
  // Forms told apart by the count where it is theirs alone: (key), (key, done) and
  // (key, count, done); two share the count of (key, tag, count).
  void Fetch(std::string_view key) { last = "fetch:" + std::string(key); }
  void Fetch(std::string_view key, std::function<void(std::string)> done) {
    last = "fetch-callback";
    if (done) done("fetched " + std::string(key));
  }
  void Fetch(std::string_view key, int count, std::function<void(std::string)> done) {
    last = "fetch-count-callback";
    if (done) done("fetched " + std::string(key) + std::to_string(count));
  }
  void Fetch(std::string_view key, std::string_view tag, int count) {
    last = "fetch-tag:" + std::string(key) + std::string(tag) + std::to_string(count);
  }
  glm::vec3 Scale(glm::vec3 v, float k) const { return v * k; }
};
}  // namespace

// clang-format off
VELMORA_LUA_WRAPPER(Test_PoolWrap,
  Lua::Class<Pool, void, "Test.Pool",
    Lua::Fn<"Register", Lua::Pick<void(std::string_view, std::function<void(std::string)>)>(&Pool::Register),
                        Lua::Pick<void(std::string_view, int)>(&Pool::Register)>,
    Lua::Fn<"Load", &Pool::Load>,
    Lua::Fn<"Fetch", Lua::Pick<void(std::string_view)>(&Pool::Fetch),
                     Lua::Pick<void(std::string_view, std::function<void(std::string)>)>(&Pool::Fetch),
                     Lua::Pick<void(std::string_view, int, std::function<void(std::string)>)>(&Pool::Fetch),
                     Lua::Pick<void(std::string_view, std::string_view, int)>(&Pool::Fetch)>,
    Lua::Fn<"Scale", &Pool::Scale>,
    Lua::Var<"kept", &Pool::kept>>)
// clang-format on

class CallbackGlueTest : public Lua::Testing::LuaBindingTest {
 protected:
  // The pool is a member pushed by address, so a test can read `pool.last` in C++ straight after a
  // script line.
  void SetUp() override {
    LuaBindingTest::SetUp();
    State().BeginModule(nullptr);
    State().BeginModule("Test");
    Test_PoolWrap::Register(State());
    State().EndModule();
    State().EndModule();
    Lua::Stack<Pool*>::Push(L(), &pool);
    lua_setglobal(L(), "pool");
  }
  Pool pool;
};

TEST_F(CallbackGlueTest, PlainFunctionsOnlyWhereThereIsOneForm) {
  Run("pool:Load('a', function(msg) got = msg end)");
  EXPECT_EQ(Eval<std::string>("got"), "loaded a");
  // A Lua function carries no parameter types, and both Register forms take two arguments, so
  // neither type nor count can settle the choice.
  EXPECT_THAT(Error("pool:Register('k', function() end)"),
              StartsWith("invalid arguments to method: Test.Pool.Register"));
  // System.Action_string gives the function a callback type, which is what lets the first form
  // match.
  Run("pool:Register('k', System.Action_string(function(key) got = 'cb ' .. key end))");
  EXPECT_EQ(pool.last, "string-callback");
  EXPECT_EQ(Eval<std::string>("got"), "cb k");
  Run("pool:Register('k', 3)");
  EXPECT_EQ(pool.last, "count:k3");
  Run("pool:Register('k', nil)");  // nil passes the callback form, the first one listed
  EXPECT_EQ(pool.last, "string-callback");
  // A callback of another type with the same test does not pass.
  EXPECT_THAT(Error("pool:Register('k', System.Action_int(print))"), StartsWith("invalid arguments"));
}

TEST_F(CallbackGlueTest, PlainFunctionsWhereTheArgumentCountPicksTheForm) {
  const struct {
    const char* call;
    const char* form;
    const char* got;  // what the callback received, or null when none ran
  } cases[] = {
      {"pool:Fetch('a')", "fetch:a", nullptr},
      {"pool:Fetch('a', function(msg) got = msg end)", "fetch-callback", "fetched a"},
      {"pool:Fetch('a', System.Action_string(function(msg) got = msg end))", "fetch-callback", "fetched a"},
      {"pool:Fetch('a', nil)", "fetch-callback", nullptr},
      // (key, count, done) shares its count with (key, tag, count): the types decide.
      {"pool:Fetch('a', 'b', 2)", "fetch-tag:ab2", nullptr},
      {"pool:Fetch('a', 2, System.Action_string(function(msg) got = msg end))", "fetch-count-callback",
       "fetched a2"},
  };
  // Clearing `got` before each call keeps a message from an earlier row from passing as this row's
  // result.
  for (const auto& c : cases) {
    Run("got = nil");
    Run(c.call);
    EXPECT_EQ(pool.last, c.form) << c.call;
    if (c.got)
      EXPECT_EQ(Eval<std::string>("got"), c.got) << c.call;
    else
      EXPECT_TRUE(Eval<bool>("got == nil")) << c.call;
  }
  // Three arguments fit two forms, so types decide and a plain function does not pass. With two
  // arguments only the callback form is left, and neither 5 nor a callback taking an int fits it.
  for (const char* refused : {"pool:Fetch('a', 2, function() end)", "pool:Fetch('a', 5)",
                              "pool:Fetch('a', System.Action_int(print))"})
    EXPECT_THAT(Error(refused), StartsWith("invalid arguments to method: Test.Pool.Fetch")) << refused;
}

TEST_F(CallbackGlueTest, CallbackFieldsAndVectors) {
  // A field has just one type, so a plain function is converted without a constructor. Assigning
  // nil below leaves the std::function empty.
  Run("pool.kept = function(s) got = s end");
  ASSERT_TRUE(static_cast<bool>(pool.kept));
  pool.kept("from C++");
  EXPECT_EQ(Eval<std::string>("got"), "from C++");
  Run("pool.kept = nil");
  EXPECT_FALSE(static_cast<bool>(pool.kept));
  // A plain table with x, y and z serves as a vec3. The result is (1, 2, 3) times 2, and it has
  // named fields and a text form of its own.
  Run("v = pool:Scale({ x = 1, y = 2, z = 3 }, 2)");
  EXPECT_FLOAT_EQ(Eval<float>("v.z"), 6.0f);
  EXPECT_EQ(Eval<std::string>("tostring(v)"), "(2, 4, 6)");
}

TEST_F(CallbackGlueTest, ColoursAndByteBuffersAsTheScriptsWriteThem) {
  lua_State* s = L();
  Lua::Stack<Engine::Color>::Push(s, Engine::Color(0.5f, 0.25f, 1.0f, 0.75f));
  lua_setglobal(s, "c");
  EXPECT_FLOAT_EQ(Eval<float>("c.g"), 0.25f);
  EXPECT_FLOAT_EQ(Eval<Engine::Color>("{ r = 1, g = 0, b = 0, a = 0.5 }").a, 0.5f);
  // The doubled backslashes leave the escapes for Lua to read, giving the bytes 1, 0 and 255. The
  // zero in the middle shows that the string's length is used and not a terminator.
  auto bytes = Eval<std::vector<std::uint8_t>>("'\\1\\0\\255'");
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0, 255}));
  // Table elements are clamped to a byte and do not wrap: 300 becomes 255, not 44, and -1 becomes
  // 0, not 255.
  EXPECT_EQ(Eval<std::vector<std::uint8_t>>("{ 7, 300, -1 }"), (std::vector<std::uint8_t>{7, 255, 0}));
}
