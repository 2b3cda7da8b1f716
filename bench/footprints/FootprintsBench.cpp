// 10,000 footprints laid on a ring of 256 quads, then the frame that sends the mesh,
// against writing the same quads (corners, normals, atlas UVs, expiry, indices) into
// plain arrays. Heap allocations after warm-up are counted by the benchmarks'
// shared operator new (bench/support/heapcount/HeapCount.h).

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "bench/support/BenchReport.h"
#include "bench/support/heapcount/HeapCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "render/effects/Footprints.h"

namespace {

// Measures laying 10,000 footprints through the component plus one engine frame, against
// hand-written array writes of the same quads. Both sides take positions, directions and sizes
// from the constants and PositionOf, so their input matches. The component's side warms up for
// three rounds, then counts heap allocations over the timed rounds and stores the average per
// print for main's report line.
constexpr int kPrints = 10000;
constexpr int kRing = 256;
constexpr std::size_t kRingVertices = std::size_t{kRing} * 4;
constexpr int kCells = 8;  // 2 rows x 4 columns
const glm::vec3 kForward(0, 0, 1);
const glm::vec3 kRight(1, 0, 0);
const glm::vec2 kSize(0.4f, 1.0f);
double g_allocationsPerPrint = -1;

// Spreads the prints over x 0 to 48 and z 0 to 44 in steps of 0.5. Print 100 lies at (1.5, 0,
// 5.5). As 97 and 89 are coprime, a position first repeats after 8,633 prints.
glm::vec3 PositionOf(int i) {
  return {static_cast<float>(i % 97) * 0.5f, 0.0f, static_cast<float>(i % 89) * 0.5f};
}

// The same quads written straight into arrays sized for the ring.
void BM_PlainArrayBaseline(benchmark::State& state) {
  std::vector<glm::vec3> vertices(kRingVertices);
  std::vector<glm::vec3> normals(kRingVertices);
  std::vector<glm::vec2> uv(kRingVertices);
  std::vector<glm::vec2> uv2(kRingVertices);
  std::vector<int> triangles(std::size_t{kRing} * 6);
  // Four UVs per cell, in the order right, left, right, left, with the lower v first. Cell 5 (row
  // 1, column 1) holds (0.5, 0.5), (0.25, 0.5), (0.5, 1), (0.25, 1).
  std::vector<glm::vec2> atlas;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      const float u = 0.25f * static_cast<float>(c);
      const float v = 0.5f * static_cast<float>(r);
      atlas.insert(atlas.end(), {{u + 0.25f, v}, {u, v}, {u + 0.25f, v + 0.5f}, {u, v + 0.5f}});
    }
  const glm::vec3 up(0, 1, 0);
  int slot = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPrints; ++i) {
      const glm::vec3 pos = PositionOf(i);
      const glm::vec3 along = kForward * (kSize.y / 2);
      const glm::vec3 across = kRight * (kSize.x / 2);
      // Front left, front right, back left, back right, each 0.5 along and 0.2 across from the
      // centre.
      const glm::vec3 corners[4] = {pos + along - across, pos + along + across, pos - along - across,
                                    pos - along + across};
      const int base = slot * 4;
      const int cell = (i % kCells) * 4;
      // The atlas lists right before left and the corners left before right, so each pair is
      // swapped. Corner 0, a left one, takes entry 1.
      static constexpr int kOrder[4] = {1, 0, 3, 2};
      for (int k = 0; k < 4; ++k) {
        vertices[base + k] = corners[k] + up * 0.02f;
        normals[base + k] = up;
        uv[base + k] = atlas[cell + kOrder[k]];
        // The 3.0 and 1.0 are the values the other benchmark passes to AddFootprint.
        uv2[base + k] = glm::vec2(Engine::Time::TimeSinceLevelLoad() + 3.0f, 1.0f);
      }
      const int tri = slot * 6;
      // Two triangles sharing the edge base + 1 to base + 2, wound the same way. Slot 2 gives 8,
      // 9, 10 and 10, 9, 11.
      const int quad[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
      for (int k = 0; k < 6; ++k) triangles[tri + k] = quad[k];
      // The slot wraps at 256 and carries over between iterations. As 10,000 prints are 39 full
      // rings and 16 slots, the next iteration starts 16 slots further on.
      slot = slot + 1 == kRing ? 0 : slot + 1;
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::DoNotOptimize(uv2.data());
    benchmark::DoNotOptimize(triangles.data());
    benchmark::ClobberMemory();
  }
  state.counters["units"] = kPrints;
}

void BM_FootprintsAddAndSend(benchmark::State& state) {
  Engine::World::Reset();
  Engine::GameObject* go = Engine::GameObject::Create("Ground");
  go->AddComponent<Engine::MeshFilter>();
  auto* prints = go->AddComponent<Velmora::Footprints>();
  // One frame follows all the prints, so its cost is spread over 10,000 of them.
  auto lay = [&] {
    for (int i = 0; i < kPrints; ++i)
      prints->AddFootprint(i % kCells, false, PositionOf(i), kForward, kRight, kSize, 3.0f, 1.0f);
    Engine::World::Step(0.016f);
  };
  // Warm-up: the mesh streams and the frame's lists reach their working size.
  for (int round = 0; round < 3; ++round) lay();
  const long long before = Bench::HeapAllocations();
  long long laid = 0;
  for (auto _ : state) {
    lay();
    laid += kPrints;
  }
  const long long allocations = Bench::HeapAllocations() - before;
  // The ring must have reached the mesh as 1,024 vertices, or the time would not include sending
  // it.
  if (prints->mesh()->vertexCount() != kRing * 4) state.SkipWithError("the mesh did not get the ring");
  g_allocationsPerPrint = static_cast<double>(allocations) / static_cast<double>(laid);
  state.counters["units"] = kPrints;
  state.counters["allocs_per_print"] = g_allocationsPerPrint;
  Engine::World::Reset();
}

BENCHMARK(BM_PlainArrayBaseline)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_FootprintsAddAndSend)->Repetitions(5)->ReportAggregatesOnly(false);

}  // namespace

int main(int argc, char** argv) {
  // The lambda reads the allocation figure when called; this list itself is built before any
  // benchmark has run.
  return velmora_bench::RunAndReport(argc, argv,
                                     {{"Footprints: 10,000 prints and the frame that sends the mesh (ns per "
                                       "print, plain array writes as baseline)",
                                       "BM_PlainArrayBaseline", "BM_FootprintsAddAndSend", "ns", [] {
                                         char buf[64];
                                         std::snprintf(buf, sizeof(buf), "heap allocations per print %.4f",
                                                       g_allocationsPerPrint);
                                         return std::string(buf);
                                       }}});
}
