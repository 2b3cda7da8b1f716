// The Lua host with its bundle loader: start-up through the script map, the override
// folders, the guarded calls and what closing leaves behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "binding/LuaBinder.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/logging/Debuger.h"
#include "shell/lua/LuaManager.h"

using Engine::Console;
using Engine::LogType;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Script bundles held in memory: (bundle, asset) -> text.
class MemoryBundles : public Game::LuaAssetSource {
 public:
  // Ordered by the pair, so one asset name can exist in two bundles without clashing.
  std::map<std::pair<std::string, std::string>, std::string> assets;
  // Counts whole-bundle unloads; UnloadAsset does not touch it.
  int unloads = 0;
  // A missing pair gives nullopt, which differs from an asset that exists with empty text.
  std::optional<std::string> LoadText(const std::string& b, const std::string& a) override {
    auto it = assets.find({b, a});
    if (it == assets.end()) return std::nullopt;
    return it->second;
  }
  void UnloadAsset(const std::string&, const std::string&) override {}
  void UnloadBundleImmediate(const std::string&) override { ++unloads; }
  // Stores the script under the full asset path that the bundle map builds from a name: "ui/main"
  // becomes "Assets/Game/LuaBundles/LuaBundleJit/ui/main.lua.bytes". Adding the same name to the
  // same bundle again replaces the text, which lets a test swap the entry script after SetUp.
  void AddScript(const std::string& name, const std::string& bundle, const std::string& source) {
    assets[{bundle, "Assets/Game/LuaBundles/LuaBundleJit/" + name + ".lua.bytes"}] = source;
  }
};

// The entry script. It must leave all three beats as globals, or the host drives none of them. The
// router and the update handler store what they saw in globals, where Global() can read it.
// Pad.Mul takes its self explicitly, so a C++ caller has to pass the table as the first argument.
constexpr const char* kMain = R"(
  UpdateBeat, LateUpdateBeat, FixedUpdateBeat = event('Update'), event('LateUpdate'), event('FixedUpdate')
  updates = 0
  UpdateBeat:Add(function() updates = updates + 1 end)
  function _UI_EVENT_ROUTER_ONE_PARAM(data, v) lastParam = v end
  Pad = { scale = 2 }
  function Pad.Mul(self, a, b) return self.scale * a * b end
)";

class LuaHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Console::Clear();
    // Done for each test, because some tests install another surface, or none, and do not put this
    // one back.
    LuaBinder::Install();
    // The process id keeps test processes that run at the same time out of each other's folders;
    // remove_all then clears what an earlier run with the same id may have left.
    root = std::filesystem::temp_directory_path() / ("lua_host_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "persistent");
    std::filesystem::create_directories(root / "streaming");
    Engine::Application::SetPersistentDataPath((root / "persistent").string());
    Engine::Application::SetStreamingAssetsPath((root / "streaming").string());
    Game::LuaAssetSource::SetInstance(&bundles);
    // Keys and values pair up by position, so "ghost" maps to lua/game. No script of that name is
    // added below, which gives the tests a name that is mapped but cannot be loaded.
    bundles.assets[{"lua/bundle_map", "bundle_map.txt"}] =
        R"({"_mapKeys": ["bridge/startup", "Main", "ui/main", "ghost"],
            "_mapValues": ["lua/bridge", "lua/game", "lua/ui", "lua/game"]})";
    bundles.AddScript("bridge/startup", "lua/bridge", Lua::BridgeScripts().at("bridge/startup"));
    bundles.AddScript("Main", "lua/game", kMain);
    bundles.AddScript("ui/main", "lua/ui", "return 'from the bundle'");
  }
  void TearDown() override {
    // The world goes first, so the host is gone before the asset source is uninstalled and the
    // folders are deleted.
    Engine::World::Reset();
    Game::LuaAssetSource::SetInstance(nullptr);
    std::filesystem::remove_all(root);
  }
  // Adding the component is enough to create and bind the Lua state, as Enable() is already true
  // afterwards. No script has run yet at that point: tests call InitStart() for that, and can
  // still change bundles or override files before it.
  Game::LuaManager* MakeHost() {
    auto* go = Engine::GameObject::Create("GameManager");
    return go->AddComponent<Game::LuaManager>();
  }
  void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and a script load right after it sees the whole text.
    std::ofstream(p) << text;
  }
  // Reads a global as text, with "nil" for one that is not set. Use it for strings and numbers:
  // lua_tostring gives a null pointer for tables, functions and booleans.
  std::string Global(Game::LuaManager* host, const char* name) {
    lua_State* L = host->LuaState()->L();
    lua_getglobal(L, name);
    // Copied into a std::string before the pop, because the pointer from lua_tostring is sure to
    // be valid only while the value is on the stack.
    std::string s = lua_isnil(L, -1) ? "nil" : lua_tostring(L, -1);
    lua_pop(L, 1);
    return s;
  }

  std::filesystem::path root;
  MemoryBundles bundles;
};

TEST_F(LuaHostTest, StartsTheEntryScriptThroughTheMapAndDrivesBeats) {
  Game::LuaManager* host = MakeHost();
  ASSERT_TRUE(Game::LuaManager::Enable());
  EXPECT_EQ(Console::Count(LogType::Log, "Register lua type cost time: "), 1u);
  host->InitStart();
  EXPECT_GE(bundles.unloads, 1);  // the map's bundle is unloaded at once
  // One Update beat per frame, so three frames leave updates at 3.
  Engine::World::StepFrames(3, 0.02f);
  EXPECT_EQ(Global(host, "updates"), "3");
  // Pad appears twice: first as the table in which "Mul" is looked up, then as the self argument.
  // The result is scale * a * b = 2 * 3 * 4 = 24.
  EXPECT_EQ(Game::LuaManager::Invoke<float>(host->LuaState()->GetTable("Pad"), "Mul",
                                            host->LuaState()->GetTable("Pad"), 3, 4),
            24.0f);
  Game::LuaManager::Call(host->UiListenerOneParam(), "data", 7);
  EXPECT_EQ(Global(host, "lastParam"), "7");
  // cjson comes from the table of loaded modules, not from a script read.
  host->LuaState()->DoString("assert(require('cjson.safe').decode('[1]')[1] == 1)");
}

TEST_F(LuaHostTest, GetFunctionOfAMissingNameLogsAndGivesNone) {
  Game::LuaManager* host = MakeHost();
  host->InitStart();
  // A missing function is an empty handle and a log line, not an exception, so callers have to
  // test IsNone().
  EXPECT_TRUE(host->GetFunction("nowhere.fn").IsNone());
  EXPECT_EQ(
      Console::Count(LogType::Error, "LuaManager::GetFunction error!func == NULL!!param funcName=nowhere.fn"),
      1u);
  // A dotted name is followed through nested tables, here from the global debug to its traceback
  // field.
  EXPECT_FALSE(host->GetFunction("debug.traceback").IsNone());
  // The logger's script errors get the Lua traceback through the host.
  Game::Debuger::LuaLogError("boom");
  EXPECT_EQ(Console::Count(LogType::Error, "stack traceback"), 1u);
}

TEST_F(LuaHostTest, OverrideFolderWinsAndMapFailuresAreReported) {
  // "ui/main" is also in the bundle map with another return value, so the value that require
  // yields tells which source won.
  WriteFile(root / "persistent" / "ExternalLua" / "ui" / "main.lua", "return 'override'");
  Game::LuaManager* host = MakeHost();
  host->InitStart();
  Lua::LuaState& L = *host->LuaState();
  // The module name uses a dot while the file lies in a subfolder: ui.main is looked up as
  // ui/main.lua.
  L.DoString("assert(require('ui.main') == 'override')");
  EXPECT_EQ(
      Console::Count(LogType::Error, "Find External Lua:" +
                                         (root / "persistent" / "ExternalLua" / "ui" / "main.lua").string()),
      1u);
  // Written after InitStart, so the folder must be consulted at each load and not just listed at
  // start-up. "extra" is absent from the map, which shows that an override needs no map entry.
  WriteFile(root / "streaming" / "ExternalLua" / "extra.lua", "return 'stream'");
  L.DoString("assert(require('extra') == 'stream')");
  EXPECT_EQ(Console::Count(LogType::Error, "Find STREAM External Lua:"), 1u);

  // In the map, but its asset is missing from the bundle: one failure line, no script.
  try {
    L.DoFile("ghost");
    // ADD_FAILURE records the failure without throwing by default, so the catch below does not
    // hide it.
    ADD_FAILURE() << "ghost ran";
  } catch (const std::exception&) {
  }
  EXPECT_EQ(Console::Count(LogType::Error,
                           "Load lua file failed: ghost, can not load asset fomr bundle.bundleName=lua/game,"
                           "assetName=Assets/Game/LuaBundles/LuaBundleJit/ghost.lua.bytes"),
            1u);
  // Not in the map at all.
  try {
    // A name without a map entry fails differently from a mapped name without an asset: the
    // exception itself carries the name that was looked up.
    L.DoFile("unknown");
    ADD_FAILURE() << "unknown ran";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("key not found in the script map: unknown"));
  }
}

TEST_F(LuaHostTest, MapPairsByIndexUpToTheShorterList) {
  Game::LuaBundleAssetMap map;
  // Three keys against two values: a pairs with x, b with y, and c is dropped without an error.
  map.FromJson(R"({"_mapKeys": ["a", "b", "c"], "_mapValues": ["x", "y"]})");
  EXPECT_EQ(map.data.dict.size(), 2u);
  EXPECT_EQ(map.data.dict.count("c"), 0u);
  // The lists are just the JSON form. After loading, the dictionary holds the data and the lists
  // are emptied.
  EXPECT_TRUE(map.data._mapKeys.empty());
  EXPECT_THAT(map.GetAssetNameAndBundleName("b").second, "Assets/Game/LuaBundles/LuaBundleJit/b.lua.bytes");
  // A repeated key is refused even though each copy has its own value; neither the first nor the
  // last one wins quietly.
  EXPECT_THROW(map.FromJson(R"({"_mapKeys": ["a", "a"], "_mapValues": ["x", "y"]})"), std::invalid_argument);
  EXPECT_THROW(map.FromJson("{not json"), std::invalid_argument);
  Game::LuaBundleAssetMap back;
  // ToJson has to rebuild the paired lists from the dictionary for this round trip to give equal
  // contents.
  back.FromJson(map.ToJson());
  EXPECT_EQ(back.data.dict, map.data.dict);
}

TEST_F(LuaHostTest, EntryWithoutFixedUpdateBeatGetsNoBeats) {
  // Replaces the Main script stored by SetUp; it has to happen before InitStart runs it.
  bundles.AddScript(
      "Main", "lua/game",
      "UpdateBeat, LateUpdateBeat = event('U'), event('L'); n = 0; UpdateBeat:Add(function() n = n + 1 end)");
  Game::LuaManager* host = MakeHost();
  host->InitStart();
  Engine::World::StepFrames(2, 0.02f);
  EXPECT_EQ(Console::Count(LogType::Error, "Lua table FixedUpdateBeat not exists"), 1u);
  // UpdateBeat exists and has a handler, yet n stays 0: one missing beat keeps the host from
  // driving the others as well.
  EXPECT_EQ(Global(host, "n"), "0");
}

TEST_F(LuaHostTest, AfterCloseEveryGuardedCallIsSkipped) {
  Game::LuaManager* host = MakeHost();
  host->InitStart();
  // Both handles are taken while the state is open, so the checks below cover references that
  // scripts' callers still hold after Close().
  Lua::LuaTable pad = host->LuaState()->GetTable("Pad");
  Lua::LuaFunction router = host->UiListenerOneParam();
  host->Close();
  EXPECT_FALSE(Game::LuaManager::Enable());
  // Close() reaches handles held outside the host and turns them into empty ones.
  EXPECT_TRUE(pad.IsNone());
  // A skipped call returns a zero value of the requested type. An open host would have given 2 * 1
  // * 2 = 4.
  EXPECT_EQ(Game::LuaManager::Invoke<float>(pad, "Mul", pad, 1, 2), 0.0f);
  Game::LuaManager::Call(router, "data", 1);  // does nothing
  // Compares against a snapshot, so errors logged earlier in the test do not matter.
  const std::size_t errors = Console::Count(LogType::Error);
  EXPECT_TRUE(host->UiListenerOneParam().IsNone());
  EXPECT_EQ(Console::Count(LogType::Error), errors);  // no lookup, so no missing-name line
  EXPECT_EQ(Game::LuaManager::Invoke<int>("debug.traceback", "x"), 0);
}

TEST_F(LuaHostTest, ReferencesOfAnotherStateAreNotCallable) {
  Game::LuaManager* host = MakeHost();
  host->InitStart();
  Lua::LuaState other;
  // f leaves its trace in its own state. Looking for hit there shows whether it ran at all, in
  // whichever way the call was refused.
  other.DoString("function f() hit = true end");
  Lua::LuaFunction foreign = other.GetFunction("f");
  Game::LuaManager::Call(foreign);
  lua_getglobal(other.L(), "hit");
  EXPECT_TRUE(lua_isnil(other.L(), -1));
  lua_pop(other.L(), 1);
  // The test is for the host's own state, not for any working state: other is open and usable but
  // is refused.
  EXPECT_TRUE(Game::LuaManager::callAble(host->LuaState()));
  EXPECT_FALSE(Game::LuaManager::callAble(&other));
}

// The host binds whatever surface is installed, once per new state, and nothing else:
// without one its state has the Lua libraries only.
TEST_F(LuaHostTest, BindsTheInstalledSurfaceIntoEachNewState) {
  struct CountingSurface : Game::LuaSurface {
    // One entry per Bind call, so the length also shows how often binding happened.
    std::vector<Lua::LuaState*> bound;
    void Bind(Lua::LuaState& L) override {
      bound.push_back(&L);
      L.DoString("surface = 'counted'");
    }
  } counting;
  // Must precede MakeHost, since binding happens while the component is being added. The surface
  // is a local, so the pointer is cleared again before the test ends.
  Game::LuaManager::SetSurface(&counting);
  Game::LuaManager* host = MakeHost();
  ASSERT_TRUE(Game::LuaManager::Enable());
  EXPECT_THAT(counting.bound, ElementsAre(host->LuaState()));
  EXPECT_EQ(Global(host, "surface"), "counted");
  // That line belongs to the surface which LuaBinder installs, and it has been replaced here.
  EXPECT_EQ(Console::Count(LogType::Log, "Register lua type cost time: "), 0u);

  // Ends the first host, so that the next MakeHost creates a new state instead of finding a live
  // singleton.
  Engine::World::Reset();
  Game::LuaManager::SetSurface(nullptr);
  host = MakeHost();
  ASSERT_TRUE(Game::LuaManager::Enable());
  // Still the one entry from the first host: the second state was made without a surface.
  EXPECT_EQ(counting.bound.size(), 1u);
  EXPECT_NO_THROW(host->LuaState()->DoString("assert(Game == nil and surface == nil and string ~= nil)"));
}

TEST_F(LuaHostTest, AFailedBindLeavesTheHostDisabled) {
  // The registration runs inside MakeHost, so it can be removed straight after. Leaving it set
  // would break the hosts of later tests.
  LuaBinder::SetExtraRegistration([](Lua::LuaState&) { throw std::runtime_error("wrapper exploded"); });
  Game::LuaManager* host = MakeHost();
  LuaBinder::SetExtraRegistration(nullptr);
  EXPECT_FALSE(Game::LuaManager::Enable());
  // A state that failed halfway through binding is not kept, so callers must expect null here.
  EXPECT_EQ(host->LuaState(), nullptr);
  EXPECT_EQ(Console::Count(LogType::Error, "wrapper exploded"), 1u);
  host->InitStart();  // logs, runs nothing
  // The count runs from the Clear in SetUp, so it takes in what was logged while the host was made
  // as well as by InitStart.
  EXPECT_EQ(Console::Count(LogType::Error, "the Lua host is disabled"), 2u);
}

}  // namespace

namespace {

TEST_F(LuaHostTest, ScriptsReachTheHostThroughItsWrapper) {
  Game::LuaManager* host = MakeHost();
  host->InitStart();
  Lua::LuaState& L = *host->LuaState();
  // hits ends at 12: Call(bump) and Call('bump') add 1 each, and Call(Box, 'bump') adds 10 through
  // the table's own function. Assigning BlockUpdate raises no error but reads back false. The
  // instance method Invoke takes a method name and a delay, and an unknown name gives a log line
  // and not a Lua error, so the chunk runs to its end.
  L.DoString(R"(
    local M = Game.LuaManager
    assert(M.Enable == true)
    assert(Game.ComponentSingleton_Game_LuaManager.IsExisted)
    local mgr = M.Singleton()                -- inherited from the singleton base
    assert(mgr == Game.ComponentSingleton_Game_LuaManager.Singleton())
    assert(M.callAble(mgr.LuaState))
    assert(type(mgr:GetFunction('debug.traceback')) == 'function')
    hits = 0
    function bump() hits = hits + 1 end
    Box = { bump = function() hits = hits + 10 end }
    M.Call(bump); M.Call('bump'); M.Call(Box, 'bump')
    assert(hits == 12, hits)
    M.BlockUpdate = true
    assert(M.BlockUpdate == false)
    mgr:Invoke('Close', 0.05)
    mgr:Invoke('NoSuchMethod', 0)
  )");
  // Five frames of 0.02 make 0.1 seconds, which is past the 0.05 delay of Close.
  Engine::World::StepFrames(5, 0.02f);
  EXPECT_EQ(Console::Count(LogType::Error, "LuaManager: no method named NoSuchMethod to invoke"), 1u);
  EXPECT_FALSE(Game::LuaManager::Enable());  // the delayed Close ran
  return;
}

TEST_F(LuaHostTest, TheHostsCallFormsAreChosenByArguments) {
  Game::LuaManager* host = MakeHost();
  host->InitStart();
  Lua::LuaState& L = *host->LuaState();
  try {
    // Three numbers fit none of the forms (a function, a name, or a table with a name), so the
    // wrapper raises a Lua error that DoString passes on as an exception.
    L.DoString("Game.LuaManager.Call(1, 2, 3)");
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_THAT(e.what(), HasSubstr("invalid arguments to method: Game.LuaManager.Call"));
  }
}

}  // namespace

namespace {

TEST_F(LuaHostTest, WithoutAnInstalledSourceScriptsComeFromTheAssetSystem) {
  // Takes out the in-memory source from SetUp; TearDown clears it again, which changes nothing.
  Game::LuaAssetSource::SetInstance(nullptr);
  Game::LuaBundleLoader loader;
  // Filled in directly, without JSON, so the loader can be tested without a host or a map bundle.
  loader.bundleMap.data.dict["ui/absent"] = "lua/absent_bundle";
  // A mapped script that cannot be loaded gives an empty result and a log line; the loader does
  // not throw for it.
  EXPECT_FALSE(loader.ReadFile("ui/absent").has_value());
  EXPECT_EQ(
      Console::Count(
          LogType::Error,
          "Load lua file failed: ui/absent, can not load asset fomr bundle.bundleName=lua/absent_bundle"),
      1u);
  // A name that climbs out with ".." ends in an exception instead of the empty result above.
  EXPECT_THROW(loader.ReadFile("../escape"), std::invalid_argument);
}

}  // namespace
