// Lua-driven components against a real Lua host: the factory, the behaviour flags,
// trigger volumes stepped by the physics stand-in, editor data, and the release of
// the table handle when a component goes.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "shell/lua/LuaComponent.h"
#include "shell/lua/LuaManager.h"
#include "tests/shell/lua/LuaHostFixture.h"

using Engine::GameObject;
using Game::LuaComponent;
using Game::LuaComponentData;
using ::testing::HasSubstr;

namespace {

// Every behaviour function logs "<name>[:<object name>]"; the factory knows "Counter".
constexpr const char* kScripts = R"(
log = {}
made = 0
local Counter = {}
for _, f in ipairs({"Awake", "Start", "OnEnable", "OnDisable", "OnDestroy", "OnTriggerEnter", "OnTriggerExit", "Update"}) do
  Counter[f] = function(self, obj)
    assert(type(self) == "table" and self.comp ~= nil or f == "OnDestroy", "the table comes first")
    self.counts[f] = (self.counts[f] or 0) + 1
    log[#log + 1] = f .. (obj and (":" .. obj.name) or "")
  end
end
function CreateLuaBehaviourByTypeName(name, comp)
  if name ~= "Counter" then return nil end
  made = made + 1
  return setmetatable({comp = comp, counts = {}, name = name}, {__index = Counter})
end
function LogText() return table.concat(log, " ") end
function CountOf(t, f) return t.counts[f] or 0 end
)";

class LuaComponentTest : public Velmora::Testing::LuaHostFixture {
 protected:
  void SetUp() override {
    // The host has to be running before the scripts can be loaded into it.
    LuaHostFixture::SetUp();
    Run(kScripts);
  }
  std::string Log() { return Eval<std::string>("LogText()"); }
  void ClearLog() { Run("log = {}"); }

  // A component set up the way a template sets one: fields first, then the object
  // becomes active.
  LuaComponent* FromTemplate(const std::string& name, int flags) {
    GameObject* go = GameObject::Create(name);
    // On an active object Awake would come during AddComponent, while the table name and flags are
    // still unset. Activating at the end delivers it with both in place.
    go->SetActive(false);
    auto* c = go->AddComponent<LuaComponent>();
    c->tableName = "Counter";
    c->behaviourFlag = flags;
    go->SetActive(true);
    return c;
  }
};

}  // namespace

TEST_F(LuaComponentTest, LuaBehaviourCountsItsLifeCycle) {
  // 31 is 1 + 2 + 4 + 8 + 16, the bits for Awake, Start, OnEnable, OnDisable and OnDestroy.
  LuaComponent* c = FromTemplate("hero", 31);
  ASSERT_TRUE(c->WasAwoken()) << "Awake is delivered when the inactive object first becomes active";
  Engine::World::Step(0.016f);
  Engine::World::Step(0.016f);
  c->SetEnabled(false);
  c->SetEnabled(true);
  // Fetched before the destruction, because a destroyed component gives no table. This handle
  // keeps the counts readable afterwards.
  Lua::LuaTable table = c->Table();
  ASSERT_TRUE(table);
  Engine::Object::DestroyImmediate(c->gameObject());
  // Start comes once, although two frames were stepped, and destroying an enabled component sends
  // OnDisable ahead of OnDestroy.
  EXPECT_EQ(Log(), "Awake OnEnable Start OnDisable OnEnable OnDisable OnDestroy");
  Lua::LuaFunction countOf = State().GetFunction("CountOf");
  EXPECT_EQ(countOf.Invoke<int>(table, std::string_view("OnEnable")), 2);
  EXPECT_EQ(countOf.Invoke<int>(table, std::string_view("Start")), 1);
  EXPECT_EQ(countOf.Invoke<int>(table, std::string_view("Update")), 0) << "Update is not in the flags";
}

TEST_F(LuaComponentTest, FlagsChooseWhatReachesLua) {
  struct Case {
    int flags;
    const char* expected;
  };
  // The volume's table hears the events its flags name; the mover walks in and out.
  const Case cases[] = {
      {0, ""},
      {96, "OnTriggerEnter:mover OnTriggerExit:mover"},
      {1 | 2 | 16, "Awake Start OnDestroy"},
  };
  for (const Case& c : cases) {
    // Each case starts with a fresh world and host, and loading the scripts again empties the log,
    // so the expected text holds one case's events only.
    Engine::World::Reset();
    StartHost();
    Run(kScripts);
    LuaComponent* volume = FromTemplate("volume", c.flags);
    auto* box = volume->gameObject()->AddComponent<Engine::BoxCollider>();
    box->SetIsTrigger(true);
    GameObject* mover = GameObject::Create("mover");
    mover->transform()->SetPosition({-3, 0, 0});
    mover->AddComponent<Engine::SphereCollider>()->SetRadius(0.5f);
    auto* body = mover->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    // Dividing by the step length gives one unit per step whatever that length is. Eight steps
    // take the mover from x = -3 to x = 5, through the volume at the origin and out on the other
    // side.
    body->SetVelocity({1.0f / Engine::Time::FixedDeltaTime(), 0, 0});  // one unit per fixed step
    for (int i = 0; i < 8; ++i) Engine::World::Step(Engine::Time::FixedDeltaTime());
    // Destroyed before the log is read, so that OnDestroy can appear in it. The mover has left by
    // then, so the exit event comes from its movement.
    Engine::Object::DestroyImmediate(volume->gameObject());
    EXPECT_EQ(Log(), c.expected) << "flags " << c.flags;
  }
}

TEST_F(LuaComponentTest, CreateFromLuaCallsAwakeWhateverTheFlags) {
  Run(R"(
    local go = Engine.GameObject.New("made")
    comp = Game.LuaComponent.Create(go, "Counter")
    missing = Game.LuaComponent.Create(go, "Nobody")
  )");
  // No flags were set for either component. The one entry belongs to "Counter"; for "Nobody" the
  // factory returns nil, so there is no table to call.
  EXPECT_EQ(Log(), "Awake");
  EXPECT_TRUE(Eval<bool>("comp ~= nil and comp.TableName == 'Counter'"));
  // The component handed to the factory and the one returned by Create compare equal in Lua.
  EXPECT_TRUE(Eval<bool>("comp.Table.comp == comp"));
  EXPECT_TRUE(Eval<bool>("missing == nil"));
  GameObject* go = GameObject::Find("made");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponents<LuaComponent>().size(), 1u) << "a failed Create leaves no component";
  EXPECT_TRUE(Eval<bool>("Game.LuaComponent.FindComponent('Counter') == comp.Table"));
  EXPECT_TRUE(Eval<bool>("Engine.GameObject.Find('made'):GetLuaComponent('Counter') == comp.Table"));
  EXPECT_TRUE(Eval<bool>("Engine.GameObject.Find('made'):GetLuaComponent('counter') == nil"))
      << "names match exactly";
}

namespace {
// Runs after the Lua component's own OnDestroy (it is added later) and asks for the
// table; the answer outlives the probe.
bool g_tableAfterDestroy = true;
class TableProbe : public Engine::MonoBehaviour {
 public:
  LuaComponent* target = nullptr;
  void OnDestroy() override { g_tableAfterDestroy = static_cast<bool>(target->Table()); }
};
}  // namespace

TEST_F(LuaComponentTest, DestroyedComponentReleasesItsTableAndMakesNoNewOne) {
  // With no flags, no behaviour function is called, yet the table is still made.
  LuaComponent* c = FromTemplate("short", 0);
  c->gameObject()->AddComponent<TableProbe>()->target = c;
  Run("held = Game.LuaComponent.FindComponent('Counter')");  // Lua keeps the table alive
  // Collecting before both counts keeps leftover garbage from blurring the comparison.
  State().Collect();
  const std::size_t before = State().LiveReferences();
  // The factory raises this number whenever it builds a table, so a table made anew during
  // destruction would show here.
  const int made = Eval<int>("made");
  // Set to true first, so that false afterwards proves the probe ran and got no table.
  g_tableAfterDestroy = true;
  Engine::Object::DestroyImmediate(c->gameObject());
  State().Collect();
  EXPECT_LT(State().LiveReferences(), before) << "the component's handle on its table is gone";
  EXPECT_FALSE(g_tableAfterDestroy) << "a destroyed component gives no table";
  EXPECT_EQ(Eval<int>("made"), made) << "and makes no new one";
  EXPECT_TRUE(Eval<bool>("held ~= nil and held.name == 'Counter'")) << "the Lua side still owns the table";
}

TEST_F(LuaComponentTest, TableOfADestroyedComponentIsANilIndexInLua) {
  Run("c = Game.LuaComponent.Create(Engine.GameObject.New('x'), 'Counter')");
  Engine::Object::DestroyImmediate(GameObject::Find("x"));
  // Lua still holds the variable, but indexing a destroyed component fails as indexing nil does.
  EXPECT_THAT(Error("return c.TableName"), HasSubstr("attempt to index TableName on a nil value"));
}

TEST_F(LuaComponentTest, EditorDataDictionaryAndArrayKeys) {
  LuaComponent* other = FromTemplate("other", 0);
  LuaComponent* c = FromTemplate("holder", 0);
  LuaComponentData& d = c->Data();
  // One array may be spread over lists of different types: items 1 is a string, items 2 and 4 are
  // integers. Counting starts at 1 and stops at the first gap, which gives 2.
  d.strings = {{"title", "hello"}, {LuaComponentData::ArrayToKey("items", 1), "a"}};
  d.ints = {{LuaComponentData::ArrayToKey("items", 2), 7}, {LuaComponentData::ArrayToKey("items", 4), 9}};
  d.objects = {{"self", Engine::Ref<Engine::Object>(c->gameObject())},
               {"peer", Engine::Ref<Engine::Object>(other)}};
  d.bools = {{"flag", true}};
  EXPECT_EQ(d.GetArrayCount("items"), 2) << "index 3 is missing";
  EXPECT_EQ(d.GetArrayCount("none"), 0);
  // The behaviour table leads back to its component through the comp field, which the factory
  // filled in.
  Run("function Data() return Engine.GameObject.Find('holder'):GetLuaComponent('Counter').comp.Data end");
  EXPECT_EQ(Eval<std::string>("Data():GetValue('title')"), "hello");
  EXPECT_EQ(Eval<int>("Data():GetValue('_AY_items_2')"), 7);
  EXPECT_TRUE(Eval<bool>("Data():GetValue('flag') == true and Data():GetValue('nope') == nil"));
  EXPECT_TRUE(Eval<bool>("Data():GetValue('self') == Engine.GameObject.Find('holder')"));
  EXPECT_TRUE(
      Eval<bool>("Data():GetValue('peer') == Engine.GameObject.Find('other'):GetLuaComponent('Counter')"))
      << "a Lua component in the objects gives its table";

  Engine::Console::Clear();
  d.logAllField();
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "[title]=[hello],[String]"), 1u);

  // The typed lists are merged into one dictionary, where a key may occur once only, even across
  // types. The throw comes from the lookup, not from filling the lists.
  LuaComponentData dup;
  dup.strings = {{"k", "a"}};
  dup.bools = {{"k", false}};
  EXPECT_THROW(dup.HasValue("k"), std::invalid_argument);
}

// The key functions are static and need no Lua host, so this is a plain TEST. A key is "_AY_", a
// name of word characters, an underscore and digits. The last underscore splits it, so
// "_AY_a_12_34" is entry 34 of "a_12".
TEST(LuaComponentDataKeys, ArrayKeyTable) {
  struct Case {
    const char* key;
    bool isArray;
    const char* name;
    int index;
  };
  const Case cases[] = {
      {"_AY_items_3", true, "items", 3},
      {"_AY_pos_x_3", true, "pos_x", 3},  // the name takes the underscore
      {"_AY_a_12_34", true, "a_12", 34},
      {"_AY_a__5", true, "a_", 5},
      {"items_3", false, "", 0},
      {"_AY_items_", false, "", 0},
      {"_AY__3", false, "", 0},
      {"_AY_it-ems_3", false, "", 0},
      {"_AY_items_3x", false, "", 0},
      {"_AY_big_99999999999", true, "", 0},  // matches, but the index does not fit an int
      {"_AY_max_2147483647", true, "max", 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LuaComponentData::IsArrayKey(c.key), c.isArray) << c.key;
    // A key that is no array key gives an empty name and index 0. So does one whose index
    // overflows, although IsArrayKey accepts it: a true answer there does not promise a usable
    // index.
    const auto [name, index] = LuaComponentData::KeyToArray(c.key);
    EXPECT_EQ(name, c.name) << c.key;
    EXPECT_EQ(index, c.index) << c.key;
  }
  EXPECT_EQ(LuaComponentData::ArrayToKey("pos_x", 3), "_AY_pos_x_3");
}

TEST_F(LuaComponentTest, DataFunctionsFromLua) {
  EXPECT_TRUE(Eval<bool>("Game.LuaComponentData.IsArrayKey('_AY_pos_x_3')"));
  // The two nils hold the places of the out parameters, and the name and index come back as two
  // results. Without them, as below, the call matches no overload.
  Run("name, index = Game.LuaComponentData.KeyToArray('_AY_pos_x_3', nil, nil)");
  EXPECT_EQ(Eval<std::string>("name"), "pos_x");
  EXPECT_EQ(Eval<int>("index"), 3);
  EXPECT_THAT(Error("Game.LuaComponentData.KeyToArray('_AY_pos_x_3')"),
              HasSubstr("no overload for method takes '1' arguments"));
  EXPECT_EQ(Eval<std::string>("Game.LuaComponentData.ArrayToKey('items', 2)"), "_AY_items_2");
  EXPECT_FALSE(Eval<bool>("Game.LuaComponentData.New():HasValue('x')"));
  EXPECT_THAT(Error("Game.LuaComponentData.New(1)"),
              HasSubstr("invalid arguments to ctor method: Game.LuaComponentData.New"));
}

TEST_F(LuaComponentTest, InstantiatedCopyGetsItsOwnTableAndRemappedData) {
  LuaComponent* original = FromTemplate("prefab", 0);
  GameObject* child = GameObject::Create("part");
  child->transform()->SetParent(original->transform(), false);
  // The reference points at the component's own child, inside the hierarchy that is about to be
  // copied.
  original->Data().objects = {{"part", Engine::Ref<Engine::Object>(child)}};
  // Building the dictionary before the copy matters: had the copy taken it over as it stands, its
  // "part" would still be the original's child.
  ASSERT_TRUE(original->Data().HasValue("part"));  // the original's dictionary is built

  GameObject* copy = Engine::Instantiate(original->gameObject());
  auto* c = copy->GetComponent<LuaComponent>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TableName(), "Counter");
  EXPECT_TRUE(c->Table());
  EXPECT_FALSE(c->Table() == original->Table()) << "each copy has its own table";
  const Game::LuaValue part = c->Data().GetValue("part");
  // get_if gives null when the value holds another type, so the next check also confirms that an
  // object came back.
  const auto* ref = std::get_if<Engine::Ref<Engine::Object>>(&part.v);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->Get(), copy->transform()->Find("part")->gameObject())
      << "the copy's data points into the copy";
}

TEST_F(LuaComponentTest, ABehaviourTableWhoseLookupRaisesGivesALuaException) {
  // The behaviour function is looked up through the table's metamethods, from C++:
  // a raising one is a LuaException, as a raising behaviour function is.
  Run(R"(
    local make = CreateLuaBehaviourByTypeName
    function CreateLuaBehaviourByTypeName(name, comp)
      if name ~= 'Raiser' then return make(name, comp) end
      return setmetatable({}, { __index = function(_, k) error('no behaviour ' .. k) end })
    end
  )");
  // The stack height is noted so that the last check can prove the exception left nothing behind
  // on the Lua stack.
  const int top = lua_gettop(L());
  std::string error;
  try {
    LuaComponent::Create(GameObject::Create("raiser"), "Raiser");
  } catch (const Lua::LuaException& e) {
    error = e.what();
  }
  // Awake is the function named because Create calls it whatever the flags, which makes it the
  // lookup that raises.
  EXPECT_THAT(error, HasSubstr("no behaviour Awake"));
  EXPECT_EQ(lua_gettop(L()), top);
}

TEST_F(LuaComponentTest, AFailingUpdateIsLoggedWithItsTracebackAndTheOthersStillUpdate) {
  Run(R"(
    local make = CreateLuaBehaviourByTypeName
    function CreateLuaBehaviourByTypeName(name, comp)
      if name ~= 'Failing' then return make(name, comp) end
      return { Update = function(self, obj) error('update failed') end }
    end
  )");
  LuaComponent* first = FromTemplate("first", LuaComponent::Behaviour::Update);
  // Built by hand because FromTemplate always uses the "Counter" table. The steps keep the same
  // order: inactive, fields, active.
  GameObject* failing = GameObject::Create("failing");
  failing->SetActive(false);
  auto* f = failing->AddComponent<LuaComponent>();
  f->tableName = "Failing";
  f->behaviourFlag = LuaComponent::Behaviour::Update;
  failing->SetActive(true);
  // Created after the failing component, so that there is a working one on either side of it.
  LuaComponent* last = FromTemplate("last", LuaComponent::Behaviour::Update);
  const int top = lua_gettop(L());
  Engine::Console::Clear();
  // Two frames give two logged failures: the component is still updated after its first error.
  Engine::World::StepFrames(2, 0.016f);
  EXPECT_EQ(lua_gettop(L()), top);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "update failed"), 2u);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception, "stack traceback"), 2u);
  Lua::LuaFunction countOf = State().GetFunction("CountOf");
  // Both neighbours count two updates, so the error ended neither the frame nor later ones.
  EXPECT_EQ(countOf.Invoke<int>(first->Table(), std::string_view("Update")), 2);
  EXPECT_EQ(countOf.Invoke<int>(last->Table(), std::string_view("Update")), 2);
}
