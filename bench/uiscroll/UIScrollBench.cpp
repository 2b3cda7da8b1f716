// One scroll step of a virtualised list (the content moves, the group works out what
// is shown, reuses and binds items through the screen's Lua table, then lays the shown
// items out) at 1,000 and at 10,000 entries, against a plain loop of as many Lua calls
// as the list shows items. Entries have a fixed height, so a step should cost the
// same at both lengths: what is shown, not how many entries there are.
// Prints baseline, figure and ratio per step on one line.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/BenchReport.h"
#include "binding/LuaBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/ScrollRect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "platform/lua/ScriptReader.h"
#include "platform/lua/Stack.h"
#include "shell/lua/LuaComponent.h"
#include "shell/lua/LuaManager.h"
#include "ui/scroll/ScrollLayoutGroup.h"

namespace {

// A Lua screen and a scroll view are set up once per benchmark, and then either the list is
// scrolled or the screen's setData is called directly. List owns the whole setup: it starts Lua,
// runs this script, fills a pool of spare objects and builds the view, whose item source names the
// Screen functions. Its Step moves the content and drives the group without running a world frame.
// The baseline takes the items shown after setup and makes one Lua call for each.
constexpr const char* kScripts = R"(
local Item = {}
local Screen = {}
function Screen:create(parent)
  local go = spare[#spare]
  spare[#spare] = nil
  go:SetParent(parent, false)
  return Game.LuaComponent.Create(go, "Item")
end
function Screen:setData(item, index) self.last = index end
function Screen:release() end
function Screen:size(index, axis) return 0 end
function CreateLuaBehaviourByTypeName(name, comp)
  if name == "Screen" then return setmetatable({comp = comp}, {__index = Screen}) end
  return setmetatable({comp = comp}, {__index = Item})
end
spare = {}
)";

Engine::RectTransform* NewRect(const std::string& name, const Engine::Vector2& size,
                               Engine::Transform* parent = nullptr) {
  Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rt = go->TransformAs<Engine::RectTransform>();
  rt->SetSizeDelta(size);
  return rt;
}

// A 100 × 100 view over a list of `entries` entries 25 high.
struct List {
  // Declared first so that it is destroyed last. ScriptReader holds its address from the
  // constructor until the destructor clears it.
  Lua::MemoryReader reader;
  Game::LuaManager* manager = nullptr;
  Engine::RectTransform* content = nullptr;
  Game::ScrollVerticalLayoutGroup* group = nullptr;
  Lua::LuaTable screen;
  std::vector<Game::LuaComponent*> items;
  float y = 0;
  float dy = 7;

  explicit List(int entries) {
    Engine::World::Reset();
    Engine::Time::SetFixedDeltaTime(1000.0f);
    LuaBinder::Install();
    manager = Engine::GameObject::Create("LuaManager")->AddComponent<Game::LuaManager>();
    reader.AddBridgeScripts();
    // The reader is installed before Start so that the Lua state has its bridge scripts to load
    // from. kScripts runs next, because the LuaComponents created further down rely on the tables
    // and functions it defines.
    Lua::ScriptReader::SetInstance(&reader);
    manager->LuaState()->Start();
    manager->LuaState()->DoString(kScripts, "bench");
    lua_State* L = manager->LuaState()->L();
    // Screen:create takes objects from this pool and release puts none back, so one List can
    // create at most 16 items. A further call would find nil and fail at go:SetParent. The view is
    // 100 high and entries are 25, so five at most are in sight at once.
    for (int i = 0; i < 16; ++i) {
      Lua::Stack<Engine::GameObject*>::Push(L, NewRect("Item", {10, 10})->gameObject());
      // lua_setglobal also pops the pushed object, which leaves the stack balanced. The global is
      // how the chunk below receives it.
      lua_setglobal(L, "newSpare");
      manager->LuaState()->DoString("spare[#spare + 1] = newSpare", "bench");
    }
    Engine::RectTransform* root = NewRect("Scroll", {100, 100});
    content = NewRect("Content", {100, 25.0f * static_cast<float>(entries)}, root);
    // Pivot and anchors at the top left make a positive y scroll down the list: at y = 50 the
    // first two entries are above the view.
    content->SetPivot({0, 1});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({0, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = root->gameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetContent(content);
    Engine::GameObject* screenObject = Engine::GameObject::Create("Screen");
    auto* lua = Game::LuaComponent::Create(screenObject, "Screen");
    screen = lua->Table();
    auto* source = screenObject->AddComponent<Game::ScrollLayoutGroupItemSource>();
    source->behaviour.component = Engine::Ref<Engine::Component>(lua);
    // These names must match the functions defined on Screen in kScripts. The entry height of 25
    // must also agree with the content height computed above.
    source->createItemFunc = "create";
    source->setDataFunc = "setData";
    source->releaseItemFunc = "release";
    source->getSizeFunc = "size";
    source->sizeDetla = {100, 25};
    // The content stays inactive while the group is configured, so the group is not enabled before
    // its scroll rect, item source and count are set.
    content->gameObject()->SetActive(false);
    group = content->gameObject()->AddComponent<Game::ScrollVerticalLayoutGroup>();
    group->m_ScrollRect = Engine::Ref<Engine::ScrollRect>(scroll);
    group->m_ItemSource = Engine::Ref<Game::ScrollLayoutGroupItemSource>(source);
    group->m_ItemCount = entries;
    group->m_ChildControlHeight = false;
    content->gameObject()->SetActive(true);
    Engine::World::Step(0.001f);
    // The layout is forced here so that the shown items exist before they are collected and before
    // timing starts.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    for (const auto& [i, item] : group->ActivedItems())
      items.push_back(item->gameObject()->GetComponent<Game::LuaComponent>());
  }
  ~List() {
    // The table reference is dropped while the Lua state still exists, since the reset takes the
    // manager down with the world. The reader is withdrawn last.
    screen = Lua::LuaTable();
    Engine::World::Reset();
    Lua::ScriptReader::SetInstance(nullptr);
  }

  // Back and forth over the first 20 entries, 7 at a time.
  void Step() {
    // Going down, y reaches 504 after 72 steps and the direction flips, so the next value is 497.
    // On the way back it reaches -7, flips again and returns to 0. An entry edge passes the top of
    // the view about every 3.6 steps (25 / 7), so the timing averages steps that change the shown
    // entries with steps that do not.
    y += dy;
    if (y > 500 || y < 0) dy = -dy;
    content->SetAnchoredPosition({0, y});
    group->onScrollValueChange({0, y});
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
  }
};

void LuaCallsOfTheShownItems(benchmark::State& state) {
  List list(1000);
  for (auto _ : state) {
    int i = 0;
    // The screen is passed twice: first as the table in which setData is looked up, then as the
    // self that a function declared with a colon expects. The list is not scrolled here, so the
    // collected items stay as they were.
    for (Game::LuaComponent* item : list.items)
      Game::LuaManager::Call(list.screen, "setData", list.screen, item, i++);
  }
  state.counters["units"] = 1;
}

void ScrollStep(benchmark::State& state) {
  List list(static_cast<int>(state.range(0)));
  for (auto _ : state) list.Step();
  state.counters["units"] = 1;
}

BENCHMARK(LuaCallsOfTheShownItems)->Unit(benchmark::kMicrosecond)->Repetitions(7);
// The argument is the entry count and becomes part of the name, as in "ScrollStep/1000". No
// minimum time is set, so the names in main carry no such suffix.
BENCHMARK(ScrollStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
  using velmora_bench::Comparison;
  // The first two comparisons put a step against bare Lua calls. The third puts the two lengths
  // against each other, where a ratio near 1 means that the cost does not depend on the entry
  // count.
  return velmora_bench::RunAndReport(
      argc, argv,
      {Comparison{"scroll step, 1,000 entries, against the Lua calls of the shown items (medians)",
                  "LuaCallsOfTheShownItems", "ScrollStep/1000"},
       Comparison{"scroll step, 10,000 entries, against the Lua calls of the shown items (medians)",
                  "LuaCallsOfTheShownItems", "ScrollStep/10000"},
       Comparison{"scroll step, 10,000 entries against 1,000 (medians)", "ScrollStep/1000",
                  "ScrollStep/10000"}});
}
