// What registering the whole binding surface costs. LuaBinder::Bind against the least
// work it has to do: the tables, functions and values it stores, replayed as bare
// lua_newtable, lua_pushcclosure and lua_setfield calls into the same nesting of plain
// tables (the shape is read back from what Bind built). Shown on the same line: a state
// made ready with the surface (new state, standard libraries, Bind) against an empty
// state with the standard libraries.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/BenchReport.h"
#include "binding/LuaBinder.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "platform/lua/Lua.h"
#include "platform/lua/SurfaceWalk.h"

namespace {

// One step of the replay; a table's steps sit between its Open and its Close.
struct Step {
  enum Op { Open, Close, Function, Value };
  static Step Of(Op op, std::string name = {}) {
    Step s;
    s.op = op;
    s.name = std::move(name);
    return s;
  }
  Op op = Value;
  bool intKey = false;
  int index = 0;  // the key when intKey
  std::string name;
  lua_CFunction fn = nullptr;
};

// Reads back the tables Bind stored, from the globals it added and package.preload.
class Shape {
 public:
  static Shape Of(lua_State* L, const std::set<std::string>& libraryGlobals) {
    Shape shape;
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    shape.seen_.insert(lua_topointer(L, -1));
    shape.Fields(L, lua_gettop(L), &libraryGlobals);
    lua_pop(L, 1);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    shape.steps_.push_back(Step::Of(Step::Open));
    shape.Fields(L, lua_gettop(L), nullptr);
    shape.steps_.push_back(Step::Of(Step::Close, "preload"));
    lua_pop(L, 2);
    return shape;
  }

  const std::vector<Step>& Steps() const { return steps_; }
  int Tables() const { return tables_; }
  int Functions() const { return functions_; }
  int Values() const { return values_; }
  int Stores() const { return tables_ + functions_ + values_; }

  // Builds the same nesting of plain tables in the globals of `L`.
  void Replay(lua_State* L) const {
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    for (const Step& s : steps_) {
      switch (s.op) {
        case Step::Open:
          lua_newtable(L);
          break;
        case Step::Close:
        case Step::Function:
        case Step::Value:
          if (s.op == Step::Function)
            lua_pushcclosure(L, s.fn, 0);
          else if (s.op == Step::Value)
            lua_pushboolean(L, 1);
          if (s.intKey)
            lua_rawseti(L, -2, s.index);
          else
            lua_setfield(L, -2, s.name.c_str());
          break;
      }
    }
    lua_pop(L, 1);
  }

 private:
  void Key(lua_State* L, Step& s) {
    if (lua_type(L, -2) == LUA_TNUMBER) {
      s.intKey = true;
      s.index = static_cast<int>(lua_tointeger(L, -2));
    } else {
      s.name = lua_tostring(L, -2);
    }
  }

  // The fields of the table at `t`, skipping the string keys in `skip`.
  void Fields(lua_State* L, int t, const std::set<std::string>* skip) {
    lua_pushnil(L);
    while (lua_next(L, t) != 0) {
      const int kt = lua_type(L, -2);
      const bool skipped =
          kt != LUA_TNUMBER && (kt != LUA_TSTRING || (skip && skip->count(lua_tostring(L, -2))));
      if (!skipped) {
        Step s = Step::Of(Step::Value);
        Key(L, s);
        if (lua_istable(L, -1) && seen_.insert(lua_topointer(L, -1)).second) {
          ++tables_;
          steps_.push_back(Step::Of(Step::Open));
          Fields(L, lua_gettop(L), nullptr);
          s.op = Step::Close;
        } else if (lua_iscfunction(L, -1)) {
          ++functions_;
          s.op = Step::Function;
          s.fn = lua_tocfunction(L, -1);
        } else {
          ++values_;
        }
        steps_.push_back(std::move(s));
      }
      lua_pop(L, 1);
    }
  }

  std::vector<Step> steps_;
  std::set<const void*> seen_;
  int tables_ = 0, functions_ = 0, values_ = 0;
};

std::set<std::string> LibraryGlobals() {
  Lua::LuaState s;
  s.OpenLibs();
  lua_pushvalue(s.L(), LUA_GLOBALSINDEX);
  std::set<std::string> names = Lua::StringKeys(s.L(), lua_gettop(s.L()));
  lua_pop(s.L(), 1);
  return names;
}

const Shape& SurfaceShape() {
  static const Shape shape = [] {
    const std::set<std::string> libraries = LibraryGlobals();
    Lua::LuaState s;
    s.OpenLibs();
    LuaBinder::Bind(s);
    return Shape::Of(s.L(), libraries);
  }();
  return shape;
}

std::unique_ptr<Lua::LuaState> StateWithLibs() {
  auto s = std::make_unique<Lua::LuaState>();
  s->OpenLibs();
  return s;
}

// The one step under test on a fresh state with the standard libraries, timed alone.
template <class Work>
void OnFreshState(benchmark::State& st, Work work) {
  const Shape& shape = SurfaceShape();
  for (auto _ : st) {
    st.PauseTiming();
    std::unique_ptr<Lua::LuaState> s = StateWithLibs();
    st.ResumeTiming();
    work(*s);
    st.PauseTiming();
    s.reset();
    Engine::Console::Clear();  // Bind logs a line each time
    st.ResumeTiming();
  }
  st.counters["units"] = shape.Stores();
}

void BM_BareStores(benchmark::State& st) {
  OnFreshState(st, [](Lua::LuaState& s) { SurfaceShape().Replay(s.L()); });
}

void BM_Bind(benchmark::State& st) {
  OnFreshState(st, [](Lua::LuaState& s) { LuaBinder::Bind(s); });
}
BENCHMARK(BM_BareStores);
BENCHMARK(BM_Bind);

// Whole states, made and then closed untimed; the fastest run of each is kept for the
// ratio on the summary line.
double fastestEmpty = 0, fastestBound = 0;

template <class Make>
void MakeStates(benchmark::State& st, double& fastest, Make make) {
  double total = 0;
  for (auto _ : st) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<Lua::LuaState> s = make();
    total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    st.PauseTiming();
    s.reset();
    Engine::Console::Clear();
    st.ResumeTiming();
  }
  const double each = total / static_cast<double>(st.iterations());
  if (fastest == 0 || each < fastest) fastest = each;
  st.counters["units"] = 1;
}

void BM_EmptyState(benchmark::State& st) {
  MakeStates(st, fastestEmpty, [] { return StateWithLibs(); });
}

void BM_BoundState(benchmark::State& st) {
  MakeStates(st, fastestBound, [] {
    std::unique_ptr<Lua::LuaState> s = StateWithLibs();
    LuaBinder::Bind(*s);
    return s;
  });
}
BENCHMARK(BM_EmptyState);
BENCHMARK(BM_BoundState);

}  // namespace

// The machine is shared: each benchmark runs several times and the fastest run counts,
// which is the figure least disturbed by other work.
int main(int argc, char** argv) {
  Engine::World::Reset();
  const Shape& shape = SurfaceShape();
  std::printf("the surface: %d tables, %d functions, %d other values\n", shape.Tables(), shape.Functions(),
              shape.Values());
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=7";
  args.push_back(reps.data());
  velmora_bench::Comparison bind{"Bind of the whole surface vs bare stores of its shape (per store, goal 2x)",
                                 "BM_BareStores", "BM_Bind"};
  bind.statistic = velmora_bench::Statistic::Minimum;
  bind.shownAlso = {{"empty state with libraries", "BM_EmptyState"},
                    {"state with the surface bound", "BM_BoundState"}};
  bind.extra = [] {
    char text[96];
    std::snprintf(text, sizeof text, "bound state vs empty state %.2fx (goal under 10x)",
                  fastestEmpty > 0 ? fastestBound / fastestEmpty : 0.0);
    return std::string(text);
  };
  return velmora_bench::RunAndReport(static_cast<int>(args.size()), args.data(), {bind});
}
