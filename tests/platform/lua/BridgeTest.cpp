// The bridge layer on its own: references, state generations, script loading through
// the reader slot, the bundled C modules, the looper and Lua routines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/lua/Coroutines.h"
#include "platform/lua/Looper.h"
#include "platform/lua/Lua.h"

using ::testing::HasSubstr;

namespace {

// Base of the tests below: a new world, an empty console and a started state for each test. The
// reader is declared before the state and so outlives it.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    // Tests compare exact counts of error lines, so lines logged by an earlier test must be gone.
    Engine::Console::Clear();
    reader.AddBridgeScripts();
    Lua::ScriptReader::SetInstance(&reader);
    state = std::make_unique<Lua::LuaState>();
    state->OpenLibs();
    state->Start();
  }
  // Closes the state first, while the reader it loads scripts from is still in the slot, then
  // drops the slot's pointer to this fixture's member.
  void TearDown() override {
    state.reset();
    Lua::ScriptReader::SetInstance(nullptr);
  }
  // Returns the message of the exception that fn throws. A call that does not throw yields "(no
  // error)", which no expected text contains, so a missing error fails the comparison instead of
  // passing unnoticed.
  std::string ErrorOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }
  Lua::MemoryReader reader;
  std::unique_ptr<Lua::LuaState> state;
};

// f and g name the same function value, so both handles share one reference with two holders.
// Disposing the last holder only queues the release: the live count stays the same with one
// release pending, and Collect then lowers it by one.
TEST_F(BridgeTest, OneReferencePerValueReleasedAfterTheLastHolder) {
  state->DoString("function f() return 1 end; g = f");
  Lua::LuaFunction a = state->GetFunction("f");
  Lua::LuaFunction b = state->GetFunction("g");
  ASSERT_FALSE(a.IsNone());
  EXPECT_EQ(a.GetReference(), b.GetReference());
  EXPECT_EQ(a.Holders(), 2u);
  b.Dispose();  // one holder goes: the other still calls the function
  state->Collect();
  EXPECT_EQ(a.Invoke<int>(), 1);
  // Taken after b is gone and a collection has run, so the later drop of one can come only from a.
  const std::size_t live = state->LiveReferences();
  a.Dispose();
  EXPECT_EQ(state->LiveReferences(), live);  // released only at the next collection step
  EXPECT_EQ(state->PendingReleases(), 1u);
  state->Collect();
  EXPECT_EQ(state->LiveReferences(), live - 1);
}

// The temporary handle is the only holder, so its Dispose queues a release. Taking f again must
// cancel that release; otherwise Collect would free the reference while the new handle still uses
// it.
TEST_F(BridgeTest, ReferenceTakenAgainBeforeTheReleaseRunsStaysLive) {
  state->DoString("function f() return 2 end");
  state->GetFunction("f").Dispose();
  Lua::LuaFunction again = state->GetFunction("f");  // queued record revived
  state->Collect();
  EXPECT_EQ(again.Invoke<int>(), 2);
}

// A glue call made from inside a Lua coroutine reads its arguments from that
// coroutine's stack: a function handed over there must be the one that is kept.
Lua::LuaFunction g_kept;
// Reads argument 1 from the L it is called with, which is the coroutine's own thread here and not
// the main state. It returns 0 because it leaves no results for Lua.
int KeepFunction(lua_State* L) {
  g_kept = Lua::Stack<Lua::LuaFunction>::To(L, 1);
  return 0;
}

// The closure captured 40 and 2, so the answer 42 proves that the right function was kept. It is
// called from the main state after the coroutine has ended, so the reference must not depend on
// that coroutine.
TEST_F(BridgeTest, FunctionsHandedOverInsideACoroutineAreTheOnesKept) {
  lua_register(state->L(), "keep", &KeepFunction);
  state->DoString(R"(
    local filler = {}  -- the main stack holds other values at the same heights
    local co = coroutine.create(function(a, b) keep(function() return a + b end) end)
    assert(coroutine.resume(co, 40, 2))
  )");
  ASSERT_FALSE(g_kept.IsNone());
  EXPECT_EQ(g_kept.Invoke<int>(), 42);
  // The handle is a global and would outlive this test's state, so it is let go while the state is
  // still open.
  g_kept.Dispose();
}

// A reference is just a number, and the same number may name another value in a newer state. The
// generation tells the states apart: the old handle reads as none and Call throws, instead of
// running the new f and returning 4.
TEST_F(BridgeTest, ReferencesOfAClosedStateNeverRunOnANewOne) {
  state->DoString("function f() return 3 end");
  Lua::LuaFunction f = state->GetFunction("f");
  const auto oldGeneration = state->Generation();
  // The new state is built before the assignment closes the old one, so for a moment both exist.
  state = std::make_unique<Lua::LuaState>();
  state->DoString("function f() return 4 end");
  EXPECT_NE(state->Generation(), oldGeneration);
  EXPECT_TRUE(f.IsNone());
  EXPECT_EQ(f.State(), nullptr);
  EXPECT_EQ(ErrorOf([&] { f.Call(); }), "LuaFunction has been disposed");
}

TEST_F(BridgeTest, ProtectedCallsCarryTheLuaErrorAndRestoreTheStack) {
  state->DoString("function boom(x) error('bad ' .. x) end; function num() return 'text' end");
  // A marker value under the calls: with the stack at a known height above zero, a pop too many
  // shows up as well as a pop too few.
  lua_pushinteger(state->L(), 7);
  const int top = lua_gettop(state->L());
  Lua::LuaFunction boom = state->GetFunction("boom");
  EXPECT_THAT(ErrorOf([&] { boom.Call(5); }), HasSubstr("bad 5"));
  EXPECT_EQ(lua_gettop(state->L()), top);
  Lua::LuaFunction num = state->GetFunction("num");
  // Here the Lua call itself succeeds and the conversion of its result fails. The unread result
  // must still be popped, which the next line checks.
  EXPECT_THAT(ErrorOf([&] { num.Invoke<bool>(); }), HasSubstr("boolean expected, got string"));
  EXPECT_EQ(lua_gettop(state->L()), top);
  // A missing name is not an exception: the caller gets an empty handle, and one error line is
  // logged with the full dotted name.
  EXPECT_TRUE(state->GetFunction("missing.name").IsNone());
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Lua function missing.name not exists"), 1u);
}

TEST_F(BridgeTest, ScriptNamesThatLeaveTheirFolderAreRefused) {
  // Stored with a slash and required with a dot, which shows that a valid dotted name still maps
  // to a path.
  reader.Add("ok/mod", "return 'fine'");
  state->DoString("assert(require('ok.mod') == 'fine')");
  // Covers an absolute path, parent steps at the start and in the middle, a drive letter, a bare
  // double dot and a home path. A name that is merely absent fails with "cannot open script", so
  // matching "refused" proves that the name itself was rejected.
  for (const char* name : {"/etc/passwd", "../secret", "ui/../../x", "C:/x", "a..b", "~/x"}) {
    std::string err = ErrorOf([&] { state->DoFile(name); });
    EXPECT_THAT(err, HasSubstr("refused")) << name;
    EXPECT_THAT(err, HasSubstr(name)) << name;
  }
  // Require turns dots into path separators, so a name that starts with dots needs the same check.
  EXPECT_THAT(ErrorOf([&] { state->Require("..secret"); }), HasSubstr("refused"));
}

TEST_F(BridgeTest, PrecompiledChunksAreRefused) {
  // The chunk is dumped by the same Lua that is asked to load it, so the refusal cannot come from
  // a version or format mismatch.
  state->DoString("compiled = string.dump(function() return 1 end)");
  lua_getglobal(state->L(), "compiled");
  reader.Add("bin", lua_tostring(state->L(), -1));
  lua_pop(state->L(), 1);
  std::string err = ErrorOf([&] { state->DoFile("bin"); });
  EXPECT_THAT(err, HasSubstr("cannot load script 'bin'"));
  EXPECT_THAT(ErrorOf([&] { state->Require("bin"); }), HasSubstr("cannot load script 'bin'"));
  // An absent script gets a different message from one that is found but refused, so a caller can
  // tell the two apart.
  EXPECT_THAT(ErrorOf([&] { state->DoFile("absent"); }), HasSubstr("cannot open script 'absent'"));
}

TEST_F(BridgeTest, JsonAndLpegOpenWithoutAFileRead) {
  reader.Remove("bridge/startup");
  // The plain cjson raises on malformed text, while cjson.safe answers nil. The lpeg pattern
  // captures one or more digits and stops at the first letter, so '123abc' gives '123'.
  state->DoString(R"(
    local cjson, safe, lpeg = require('cjson'), require('cjson.safe'), require('lpeg')
    assert(cjson.encode({1, 2}) == '[1,2]')
    assert(cjson.decode('{"a":5}').a == 5)
    assert(safe.decode('{bad') == nil)
    assert(not pcall(cjson.decode, '{bad'))
    local digits = lpeg.C(lpeg.R('09') ^ 1)
    assert(digits:match('123abc') == '123')
  )");
}

// Values in range are cut toward zero, so -2.9 becomes -2, and values beyond a limit become that
// limit. The check has to come before the cast, because converting an out-of-range double to an
// integer is undefined in C++.
TEST_F(BridgeTest, NumberConversionsSaturate) {
  EXPECT_EQ(Lua::SaturateToInteger<int>(2.9), 2);
  EXPECT_EQ(Lua::SaturateToInteger<int>(-2.9), -2);
  EXPECT_EQ(Lua::SaturateToInteger<int>(1e20), 2147483647);
  EXPECT_EQ(Lua::SaturateToInteger<unsigned>(-5.0), 0u);
  EXPECT_EQ(Lua::SaturateToInteger<std::int64_t>(1e30), INT64_MAX);
  // NaN compares false with both limits, so range checks alone would let it through to the cast.
  // It must come out as 0.
  EXPECT_EQ(Lua::SaturateToInteger<std::uint16_t>(std::nan("")), 0);
}

TEST_F(BridgeTest, Int64TextsMustBeWholeNumbersInRange) {
  // The lowest value needs care: its digits without the sign are one past the largest int64. Two
  // separately made int64 values compare equal by value, whether they came from a number or a
  // text.
  state->DoString(R"(
    assert(tostring(int64.new('-9223372036854775808')) == '-9223372036854775808')
    assert(tostring(int64.new('+7')) == '7')
    assert(tostring(int64.new(5)) == '5')
    assert(int64.new(3) == int64.new('3'))
  )");
  // A lenient parser such as strtoll would skip the leading blank, stop at "abc" and clamp the
  // 20-digit number. Each of these has to be an error that quotes the whole text.
  for (const char* text : {"12abc", "", "99999999999999999999", " 12", "+-5", "0x10"}) {
    // The text is pasted between single quotes, so an entry added to the list must not contain a
    // quote or a backslash.
    const std::string script = std::string("return int64.new('") + text + "')";
    EXPECT_THAT(ErrorOf([&] { state->DoString(script); }),
                HasSubstr("int64 expected, got '" + std::string(text) + "'"))
        << text;
  }
}

class LooperTest : public BridgeTest {
 protected:
  // The looper receives a plain pointer, so the state must stay alive as long as frames are
  // stepped. SetState follows directly, before a first frame can run.
  Lua::LuaLooper* Attach() {
    auto* go = Engine::GameObject::Create("LuaHost");
    auto* looper = go->AddComponent<Lua::LuaLooper>();
    looper->SetState(state.get());
    return looper;
  }
};

// One step of 0.02 s runs the fixed beat, the update beat and the late beat once each, in that
// order. The failing update listener stands between 'u1' and 'after': both are logged, the late
// beat still runs, and the failure gives one console line.
TEST_F(LooperTest, DrivesTheThreeBeats) {
  state->DoString(R"(
    UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('Update'), event('LateUpdate'), event('FixedUpdate')
    log = {}
    UpdateBeat:Add(function() log[#log + 1] = 'u' .. Time.frameCount end)
    LateUpdateBeat:Add(function(self) log[#log + 1] = self.tag end, { tag = 'l' })
    FixedUpdateBeat:Add(function() log[#log + 1] = 'f' end)
    UpdateBeat:Add(function() error('one listener fails') end)
    UpdateBeat:Add(function() log[#log + 1] = 'after' end)
  )");
  Attach();
  Engine::World::Step(0.02f);
  lua_getglobal(state->L(), "table");
  state->DoString("result = table.concat(log, ',')");
  lua_getglobal(state->L(), "result");
  EXPECT_STREQ(lua_tostring(state->L(), -1), "f,u1,after,l");
  // Clears both values pushed above, the table library and the result.
  lua_settop(state->L(), 0);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "one listener fails"), 1u);
}

// Only FixedUpdateBeat is missing, yet the existing UpdateBeat is not run either and n stays 0.
// Over three frames the error appears once, because the looper removes itself from its object
// instead of trying again each frame.
TEST_F(LooperTest, AMissingBeatTableStopsAllBeats) {
  state->DoString(
      "UpdateBeat, LateUpdateBeat = event('U'), event('L'); n = 0; UpdateBeat:Add(function() n = n + 1 end)");
  Attach();
  Engine::World::StepFrames(3, 0.02f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Lua table FixedUpdateBeat not exists"), 1u);
  lua_getglobal(state->L(), "n");
  EXPECT_EQ(lua_tointeger(state->L(), -1), 0);
  lua_pop(state->L(), 1);
  EXPECT_EQ(Engine::GameObject::Find("LuaHost")->GetComponent<Lua::LuaLooper>(), nullptr);
}

TEST_F(LooperTest, RoutinesWaitOnTheRunnersSteps) {
  auto* looper = Attach();
  // Has to come before the script, which uses the start, wait, step and stop functions that run
  // their routines on this looper.
  Lua::Coroutines::Register(*state, looper);
  // The body of a started routine runs at once up to its first wait, so 'start' is in the trace
  // before any frame. The second routine is stopped during its wait and must not write 'never',
  // although the frames stepped below last longer than its 0.05 s.
  state->DoString(R"(
    UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('U'), event('L'), event('F')
    trace = {}
    co = coroutine.start(function()
      trace[#trace + 1] = 'start'
      coroutine.wait(0.1)
      trace[#trace + 1] = 'waited'
      coroutine.step()
      trace[#trace + 1] = 'stepped'
      error('late failure')
    end)
    stopped = coroutine.start(function() coroutine.wait(0.05); trace[#trace + 1] = 'never' end)
    coroutine.stop(stopped)
  )");
  // The text is copied before the pop, since Lua guarantees the pointer only while the value is on
  // the stack.
  auto traceText = [&] {
    state->DoString("result = table.concat(trace, ',')");
    lua_getglobal(state->L(), "result");
    std::string s = lua_tostring(state->L(), -1);
    lua_pop(state->L(), 1);
    return s;
  };
  EXPECT_EQ(traceText(), "start");
  // Ten frames of 0.02 s leave room for the 0.1 s wait and the single step after it.
  Engine::World::StepSeconds(0.2f, 0.02f);
  EXPECT_EQ(traceText(), "start,waited,stepped");
  // By now no script call is waiting for the routine, so its failure goes to the console and does
  // not throw out of the frame.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "late failure"), 1u);
}

TEST_F(LooperTest, WaitingOnANilHandleIsAClearError) {
  // A load that cannot begin answers nil; the wait names what it got.
  auto* looper = Attach();
  Lua::Coroutines::Register(*state, looper);
  // The failing wait comes before the routine's first pause, so the error travels back through
  // coroutine.start and pcall can catch it.
  state->DoString(R"(
    UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('U'), event('L'), event('F')
    ok, err = pcall(coroutine.start, function() coroutine.waitfor(nil) end)
    result = tostring(ok) .. ': ' .. tostring(err)
  )");
  lua_getglobal(state->L(), "result");
  EXPECT_THAT(std::string(lua_tostring(state->L(), -1)),
              ::testing::AllOf(::testing::StartsWith("false: "),
                               HasSubstr("coroutine.waitfor needs a value with IsDone, got nil")));
  lua_pop(state->L(), 1);
}

}  // namespace

namespace {

// first removes second before the run gets to it, and its late waits for the next run, so the
// first log is 'first,o'. The count of 3 is first, late and the method with its owner. With first
// and the method removed, only late is left.
TEST_F(BridgeTest, BeatListenersRemovedOrAddedWhileTheBeatRuns) {
  state->DoString(R"(
    local b = event('B')
    local log = {}
    local owner = { tag = 'o' }
    local function second() log[#log + 1] = 'second' end
    local function late() log[#log + 1] = 'late' end
    local function first() log[#log + 1] = 'first'; b:Remove(second); b:Add(late) end
    local function method(self) log[#log + 1] = self.tag end
    b:Add(first); b:Add(second); b:Add(method, owner)
    b:Call()
    assert(table.concat(log, ',') == 'first,o', table.concat(log, ','))
    assert(b:Count() == 3)
    log = {}
    b:Remove(first)
    assert(not b:Remove(method))          -- added with a self: removed only with it
    assert(b:Remove(method, owner))
    b:Call()
    assert(table.concat(log, ',') == 'late', table.concat(log, ','))
  )");
}

}  // namespace

namespace {

// Metatables whose every lookup or store raises: C++ that reads or writes a script
// table outside a call into Lua must get a LuaException, never a Lua error with no
// protected call around it (which ends the process).
constexpr const char* kRaising = R"(
  raising = {
    __index = function(t, k) error('no ' .. tostring(k)) end,
    __newindex = function(t, k) error('refused ' .. tostring(k)) end,
  }
  t = setmetatable({ kept = 4 }, raising)
  function vector() return setmetatable({}, raising) end
)";

TEST_F(BridgeTest, RaisingMetamethodsOfScriptTablesComeOutAsLuaExceptions) {
  state->DoString(kRaising);
  Lua::LuaTable t = state->GetTable("t");
  ASSERT_FALSE(t.IsNone());
  Lua::LuaFunction vector = state->GetFunction("vector");
  // Each case reaches a raising metamethod by a different C++ route, and the expected text names
  // the key that was asked for. In the vector case the script function returns normally, and the
  // error comes from reading x while the result is converted.
  const struct {
    const char* what;
    std::function<void()> run;
    const char* error;
  } cases[] = {
      {"Get", [&] { t.Get<int>("x"); }, "no x"},
      {"Set", [&] { t.Set("x", 5); }, "refused x"},
      {"GetFunction", [&] { t.GetFunction("f"); }, "no f"},
      {"Call", [&] { t.Call("f", 1); }, "no f"},
      {"Invoke", [&] { t.Invoke<int>("f"); }, "no f"},
      {"state GetFunction", [&] { state->GetFunction("t.f"); }, "no f"},
      {"state GetTable", [&] { state->GetTable("t.inner.deeper"); }, "no inner"},
      {"PushGlobal", [&] { state->PushGlobal("t.y"); }, "no y"},
      {"a vector result", [&] { vector.Invoke<glm::vec3>(); }, "no x"},
  };
  lua_pushinteger(state->L(), 7);
  const int top = lua_gettop(state->L());
  for (const auto& c : cases) {
    EXPECT_THAT(ErrorOf(c.run), HasSubstr(c.error)) << c.what;
    // Checked after each case, so a route that leaves a value behind on its error path is named.
    EXPECT_EQ(lua_gettop(state->L()), top) << c.what;
  }
  // Raw values need no metamethod; a metamethod that answers is still asked.
  EXPECT_EQ(t.Get<int>("kept"), 4);
  // 'kept' already exists in the table, so Lua stores it directly and __newindex is not asked.
  t.Set("kept", 6);
  EXPECT_EQ(t.Get<int>("kept"), 6);
  state->DoString(R"(
    store = {}
    proxy = setmetatable({}, { __index = function(_, k) return store[k] end,
                               __newindex = function(_, k, v) store[k] = v * 2 end })
  )");
  // The proxy itself stays empty, so each access goes through its metamethods. Setting 21 stores
  // 42 in store, and Get reads that 42 back through __index.
  Lua::LuaTable proxy = state->GetTable("proxy");
  proxy.Set("n", 21);
  EXPECT_EQ(proxy.Get<int>("n"), 42);
  EXPECT_EQ(state->GetTable("store").Get<int>("n"), 42);
  EXPECT_EQ(lua_gettop(state->L()), top);
}

TEST_F(BridgeTest, RaisingGlobalsTableComesOutAsLuaExceptions) {
  // The module does exist, so the failure of Require below can come only from the missing global
  // require.
  reader.Add("mod", "return 1");
  state->DoString(
      "require = nil; setmetatable(_G, { __index = function(_, k) error('no global ' .. k) end })");
  EXPECT_THAT(ErrorOf([&] { state->GetFunction("absent"); }), HasSubstr("no global absent"));
  EXPECT_THAT(ErrorOf([&] { state->GetTable("absent.inner"); }), HasSubstr("no global absent"));
  EXPECT_THAT(ErrorOf([&] { state->Require("mod"); }), HasSubstr("no global require"));
  EXPECT_EQ(lua_gettop(state->L()), 0);
  EXPECT_FALSE(state->GetFunction("print").IsNone());  // what is there is found raw
}

// Two kinds of failure with different outcomes: a Time table that refuses writes costs one log
// line per frame, while a beat that cannot be looked up ends the looper.
TEST_F(LooperTest, RaisingTimeOrBeatTablesAreLoggedAndTheFrameGoesOn) {
  // The frame times go into "Time" through its metamethods: a raising one is logged
  // and the update beat still runs.
  state->DoString(R"(
    UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('U'), event('L'), event('F')
    n = 0
    UpdateBeat:Add(function() n = n + 1 end)
    Time = setmetatable({}, { __newindex = function(_, k) error('time refused ' .. k) end })
  )");
  Attach();
  Engine::World::StepFrames(2, 0.02f);
  // Two lines for two frames, both for deltaTime: the first refused write ends the time update for
  // that frame.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "time refused deltaTime"), 2u);
  lua_getglobal(state->L(), "n");
  EXPECT_EQ(lua_tointeger(state->L(), -1), 2);
  lua_pop(state->L(), 1);

  // A beat lookup that raises (the beat's own "Call", or the global) stops the beats
  // like a missing table.
  const char* scripts[] = {
      "UpdateBeat = setmetatable({}, { __index = function() error('no beat call') end })",
      "FixedUpdateBeat = nil; "
      "setmetatable(_G, { __index = function(_, k) error('no beat call: ' .. k) end })",
  };
  for (const char* script : scripts) {
    // The reset comes before the state is replaced, because the looper of the previous round holds
    // a plain pointer to that state.
    Engine::World::Reset();
    Engine::Console::Clear();
    state = std::make_unique<Lua::LuaState>();
    state->Start();
    state->DoString("UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('U'), event('L'), event('F')");
    // Run after the beats are defined, so it spoils exactly one lookup in a setup that otherwise
    // works.
    state->DoString(script);
    Attach();
    Engine::World::StepFrames(2, 0.02f);
    // Two frames are stepped but one line is expected: the looper is gone after the first failure.
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "no beat call"), 1u) << script;
    EXPECT_EQ(Engine::GameObject::Find("LuaHost")->GetComponent<Lua::LuaLooper>(), nullptr) << script;
  }
}

TEST_F(BridgeTest, ALoopInAClassBaseChainIsALuaErrorNamingTheClass) {
  // Static, so the address given to BeginClass stays valid until TearDown closes the state, which
  // happens after this body has returned.
  static Lua::ClassInfo looped{"Test.Looped"};
  state->BeginModule(nullptr);
  state->BeginClass(&looped, nullptr);
  state->EndClass();
  state->EndModule();
  // Its base link, made to point at itself.
  state->DoString("rawset(Looped, " + std::to_string(Lua::detail::kBase) + ", Looped)");
  // Reading and writing an unknown member both follow the base links. On a chain that points at
  // itself, the walk would never end unless it is cut off with an error.
  for (const char* access : {"return Looped.missing", "Looped.missing = 1"})
    EXPECT_THAT(ErrorOf([&] { state->DoString(access); }), HasSubstr("'Test.Looped'")) << access;
}

}  // namespace
