// The scene grid at 512 x 512 cells (64 chunks, 1,048,576 vertices per mesh kind).
//  - UpdateMesh and FitToGround against a raw fill of the same vertex count: the
//    corner positions of every cell written into a plain array (goal: within 3x).
//    FitToGround samples the ground with downward rays over one ground box and then
//    rebuilds the meshes.
//  - 10,000 SetCellColor on cells spread over the grid against one FillGridColor.
// Figures are per vertex for the first two and per batch for the last.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "shell/world/AbstractSceneGrid.h"

namespace {

constexpr int kCells = 512;
constexpr double kVertices = 4.0 * kCells * kCells;
constexpr int kColorCalls = 10000;

class BenchGrid : public Velmora::AbstractSceneGrid {
 public:
  void SetSize(int row, int column) {
    row_ = row;
    column_ = column;
  }

 protected:
  CellArray* Cells() override { return cells_.get(); }
  void SetCells(CellArray cells) override { cells_ = std::make_unique<CellArray>(std::move(cells)); }
  std::unique_ptr<Velmora::AbstractSceneCell> CreateCell() override {
    return std::make_unique<Velmora::AbstractSceneCell>();
  }

 private:
  std::unique_ptr<CellArray> cells_;
};

BenchGrid* FreshGrid() {
  Engine::World::Reset();
  Engine::GameObject* ground = Engine::GameObject::Create("Ground");
  ground->SetLayer(8);
  auto* box = ground->AddComponent<Engine::BoxCollider>();
  box->SetSize({1000, 2, 1000});
  ground->transform()->SetPosition({0, -1, 0});
  auto* grid = Engine::GameObject::Create("Grid")->AddComponent<BenchGrid>();
  grid->SetSize(kCells, kCells);
  grid->Initialize();
  return grid;
}

void RawFill(benchmark::State& state) {
  std::vector<glm::vec3> vertices(static_cast<std::size_t>(kVertices));
  const glm::vec2 size(0.5f, 0.5f);
  for (auto _ : state) {
    std::size_t v = 0;
    for (int r = 0; r < kCells; ++r) {
      for (int c = 0; c < kCells; ++c) {
        const float x0 = size.x * static_cast<float>(r), x1 = size.x * static_cast<float>(r + 1);
        const float z0 = size.y * static_cast<float>(c), z1 = size.y * static_cast<float>(c + 1);
        vertices[v++] = {x0, 0, z0};
        vertices[v++] = {x1, 0, z0};
        vertices[v++] = {x1, 0, z1};
        vertices[v++] = {x0, 0, z1};
      }
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  state.counters["units"] = kVertices;
}

void UpdateMesh(benchmark::State& state) {
  BenchGrid* grid = FreshGrid();
  for (auto _ : state) {
    grid->UpdateMesh();
    benchmark::DoNotOptimize(grid->FillMesh(0).get());
  }
  state.counters["units"] = kVertices;
  Engine::World::Reset();
}

void FitToGround(benchmark::State& state) {
  BenchGrid* grid = FreshGrid();
  for (auto _ : state) {
    grid->FitToGround();
    benchmark::DoNotOptimize(grid->FillMesh(0).get());
  }
  state.counters["units"] = kVertices;
  Engine::World::Reset();
}

void FillGridColor(benchmark::State& state) {
  BenchGrid* grid = FreshGrid();
  int turn = 0;
  for (auto _ : state) {
    const Engine::Color color = (++turn & 1) ? Engine::Color::Red() : Engine::Color::Blue();
    grid->FillGridColor([&](const Velmora::AbstractSceneCell&) { return color; });
  }
  state.counters["units"] = 1;
  Engine::World::Reset();
}

void SetCellColors(benchmark::State& state) {
  BenchGrid* grid = FreshGrid();
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> pick(0, kCells - 1);
  std::vector<std::pair<int, int>> cells(kColorCalls);
  for (auto& cell : cells) cell = {pick(rng), pick(rng)};
  for (auto _ : state) {
    for (const auto& [r, c] : cells) grid->SetCellColor(r, c, Engine::Color32(255, 0, 0, 255));
  }
  state.counters["units"] = 1;
  Engine::World::Reset();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("grid/raw_fill", RawFill)->Repetitions(5)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("grid/update_mesh", UpdateMesh)->Repetitions(5)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("grid/fit_to_ground", FitToGround)
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("grid/fill_grid_color", FillGridColor)
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("grid/set_cell_color_x10000", SetCellColors)
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond);
  return velmora_bench::RunAndReport(argc, argv,
                                     {{"Grid UpdateMesh 512x512 vs raw vertex fill (per vertex)",
                                       "grid/raw_fill", "grid/update_mesh", "ns", nullptr},
                                      {"Grid FitToGround 512x512 vs raw vertex fill (per vertex)",
                                       "grid/raw_fill", "grid/fit_to_ground", "ns", nullptr},
                                      {"10,000 SetCellColor vs one FillGridColor 512x512",
                                       "grid/fill_grid_color", "grid/set_cell_color_x10000", "ns", nullptr}});
}
