// The scene grid at 512 x 512 cells (64 chunks, 1,048,576 vertices per mesh kind).
//  - UpdateMesh and FitToGround against writing the same bytes into plain arrays
//    (goal: within 1.5x): per chunk the fill vertices from the cells' corner heights,
//    the outline's copy of them, the grey colours, the triangle and the line indices
//    (42 bytes a vertex). FitToGround samples the ground with downward rays over one
//    ground box and then rebuilds the meshes: it does all UpdateMesh does and a ray
//    per lattice point on top, and those rays alone cost about as much as the bytes.
//    So it is also compared with a baseline that casts the same ray batches (the
//    highest hit of each into a plain array) and then writes the same bytes.
//  - 10,000 SetCellColor on cells spread over the grid against one FillGridColor.
// Figures are per vertex for the first two and per batch for the last.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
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

// The chunk streams the grid writes, as plain arrays that keep their storage.
struct RawChunk {
  std::vector<glm::vec3> fill;
  std::vector<glm::vec3> outline;
  std::vector<Engine::Color32> colors;
  std::vector<int> triangles;
  std::vector<int> lines;
};

constexpr int kChunk = Velmora::AbstractSceneGrid::kChunkSize;
constexpr std::size_t kChunkCells = static_cast<std::size_t>(kChunk) * kChunk;
constexpr int kChunksPerSide = kCells / kChunk;

// The grid's bytes written into plain arrays that keep their storage.
struct RawGrid {
  // Four corner heights per cell, row-major, as the cells hold them.
  std::vector<float> heights = std::vector<float>(4 * static_cast<std::size_t>(kCells) * kCells, 0.0f);
  std::vector<RawChunk> chunks;

  RawGrid() {
    chunks.resize(static_cast<std::size_t>(kChunksPerSide) * kChunksPerSide);
    for (RawChunk& chunk : chunks) {
      chunk.fill.resize(4 * kChunkCells);
      chunk.outline.resize(4 * kChunkCells);
      chunk.colors.resize(4 * kChunkCells);
      chunk.triangles.resize(6 * kChunkCells);
      chunk.lines.resize(8 * kChunkCells);
    }
  }

  void Write() {
    const glm::vec2 size(0.5f, 0.5f);
    for (int i = 0; i < kChunksPerSide; ++i) {
      for (int j = 0; j < kChunksPerSide; ++j) {
        RawChunk& chunk = chunks[static_cast<std::size_t>(i) * kChunksPerSide + static_cast<std::size_t>(j)];
        glm::vec3* v = chunk.fill.data();
        for (int r = kChunk * i; r < kChunk * (i + 1); ++r) {
          const float x0 = size.x * static_cast<float>(r), x1 = size.x * static_cast<float>(r + 1);
          const float* h =
              &heights[4 * (static_cast<std::size_t>(r) * kCells + static_cast<std::size_t>(kChunk) * j)];
          for (int c = kChunk * j; c < kChunk * (j + 1); ++c, h += 4) {
            const float z0 = size.y * static_cast<float>(c), z1 = size.y * static_cast<float>(c + 1);
            *v++ = {x0, h[0], z0};
            *v++ = {x1, h[1], z0};
            *v++ = {x1, h[2], z1};
            *v++ = {x0, h[3], z1};
          }
        }
        std::copy(chunk.fill.begin(), chunk.fill.end(), chunk.outline.begin());
        std::fill(chunk.colors.begin(), chunk.colors.end(), Velmora::AbstractSceneGrid::kDefaultColor);
        int* t = chunk.triangles.data();
        int* l = chunk.lines.data();
        for (int cell = 0; cell < static_cast<int>(kChunkCells); ++cell, t += 6, l += 8) {
          const int first = 4 * cell;
          t[0] = first + 2;
          t[1] = first + 1;
          t[2] = first;
          t[3] = first;
          t[4] = first + 3;
          t[5] = first + 2;
          l[0] = first;
          l[1] = first + 1;
          l[2] = first + 1;
          l[3] = first + 2;
          l[4] = first + 2;
          l[5] = first + 3;
          l[6] = first + 3;
          l[7] = first;
        }
        benchmark::DoNotOptimize(chunk.fill.data());
        benchmark::DoNotOptimize(chunk.outline.data());
        benchmark::DoNotOptimize(chunk.colors.data());
        benchmark::DoNotOptimize(chunk.triangles.data());
        benchmark::DoNotOptimize(chunk.lines.data());
        benchmark::ClobberMemory();
      }
    }
  }
};

void RawFill(benchmark::State& state) {
  RawGrid raw;
  for (auto _ : state) raw.Write();
  state.counters["units"] = kVertices;
}

// The ground sampled as FitToGround samples it (one batch of downward rays per lattice
// line, the highest hit of each), the heights put into plain arrays, then the bytes.
void RawRaysFill(benchmark::State& state) {
  FreshGrid();  // the same colliders in the world
  RawGrid raw;
  const std::size_t points = kCells + 1;
  std::vector<Engine::Ray> rays(points);
  std::vector<float> near(points), far(points);
  const auto sampleLine = [&](int r, std::vector<float>& tops) {
    for (std::size_t i = 0; i < points; ++i) {
      rays[i].origin = glm::vec3(0.5f * static_cast<float>(r), 10000.0f, 0.5f * static_cast<float>(i));
      rays[i].direction = glm::vec3(0, -1, 0);
    }
    std::fill(tops.begin(), tops.end(), -std::numeric_limits<float>::infinity());
    Engine::Physics::RaycastAllBatch(
        rays, 100000.0f, 256, Engine::QueryTriggerInteraction::UseGlobal,
        [&](std::size_t i, const Engine::RaycastHit& hit) { tops[i] = std::max(tops[i], hit.point.y); });
  };
  for (auto _ : state) {
    sampleLine(0, near);
    for (int r = 0; r < kCells; ++r) {
      sampleLine(r + 1, far);
      float* h = &raw.heights[4 * static_cast<std::size_t>(r) * kCells];
      for (std::size_t c = 0; c < kCells; ++c, h += 4) {
        h[0] = near[c];
        h[1] = far[c];
        h[2] = near[c + 1];
        h[3] = far[c + 1];
      }
      std::swap(near, far);
    }
    raw.Write();
  }
  state.counters["units"] = kVertices;
  Engine::World::Reset();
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
  benchmark::RegisterBenchmark("grid/raw_rays_fill", RawRaysFill)
      ->Repetitions(5)
      ->Unit(benchmark::kMillisecond);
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
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"Grid UpdateMesh 512x512 vs the same bytes into plain arrays (per vertex, goal 1.5x)",
        "grid/raw_fill", "grid/update_mesh", "ns", nullptr},
       {"Grid FitToGround 512x512 vs the same bytes into plain arrays (per vertex, goal 1.5x)",
        "grid/raw_fill", "grid/fit_to_ground", "ns", nullptr},
       {"Grid FitToGround 512x512 vs the same ray batches and bytes into plain arrays (per vertex)",
        "grid/raw_rays_fill", "grid/fit_to_ground", "ns", nullptr},
       {"10,000 SetCellColor vs one FillGridColor 512x512", "grid/fill_grid_color",
        "grid/set_cell_color_x10000", "ns", nullptr}});
}
