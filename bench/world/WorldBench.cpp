// Ground height for 1,000 points a frame against the same number of bare downward
// raycasts on the same ground: a 64 x 64 terrain mesh (8,192 triangles) on the
// "ColliderScene" layer, a few props on other layers, and a navigation grid over it.
// On the same scene, 1,000 scene-touch raycasts (SceneTouchHelper::Raycast: the ray
// from the main camera through the pointer, the nearest hit on the cast layers, the
// point moved onto the navigation mesh) against the same number of bare raycasts of
// the same rays from the camera (goal: within 1.2x). Every pointer lies on the
// terrain, so every ray hits.

#include <cmath>
#include <vector>

#include "bench/support/BenchReport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/mesh/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "shell/world/SceneTouchHelper.h"
#include "shell/world/TerrainCollider.h"

namespace {

// Cells per side, each one unit wide. The mesh has 65 x 65 = 4,225 vertices, one more per side
// than there are cells.
constexpr int kCells = 64;
constexpr int kPerFrame = 1000;

// Both the mesh and the navigation grid take their heights from here, so they agree. The result
// stays within -0.8..0.8, inside the terrain's vertical edges of -1 and 1.
float Ground(float x, float z) { return 0.5f * std::sin(x * 0.2f) + 0.3f * std::cos(z * 0.15f); }

// The world shared by the four benchmarks, with the inputs they loop over. The constructor fills
// it in order: the terrain and props first, then the navigation grid, then the camera, whose
// pointers are chosen by casting at the finished terrain.
struct Scene {
  Game::TerrainCollider* terrain = nullptr;
  // Ground positions: x is the world x and y is the world z.
  std::vector<Engine::Vector2> points;
  std::vector<Engine::Vector3> pointers;  // screen points over the terrain
  Engine::Camera* camera = nullptr;
  int mask = 0;

  Scene() {
    Engine::World::Reset();
    Engine::LayerMask::SetLayerName(9, "ColliderScene");
    auto mesh = Engine::Mesh::Create("terrain");
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    for (int z = 0; z <= kCells; ++z)
      for (int x = 0; x <= kCells; ++x)
        verts.emplace_back(static_cast<float>(x), Ground(static_cast<float>(x), static_cast<float>(z)),
                           static_cast<float>(z));
    for (int z = 0; z < kCells; ++z) {
      for (int x = 0; x < kCells; ++x) {
        // Vertices are stored row by row along x, so a cell's corners are a and b in one row and c
        // and d in the next. Cell (0, 0) gives 0, 1, 65, 66 and the triangles (0, 65, 1) and (1,
        // 65, 66), both wound the same way, with (c - a) x (b - a) pointing up.
        const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
        tris.insert(tris.end(), {a, c, b, b, c, d});
      }
    }
    mesh->SetVertices(std::move(verts));
    mesh->SetTriangles(std::move(tris));
    Engine::GameObject* ground = Engine::GameObject::Create("Ground");
    // Kept inactive until the mesh and the edges are set, so activation finds the components
    // complete.
    ground->SetActive(false);
    ground->AddComponent<Engine::MeshCollider>()->SetSharedMesh(mesh);
    terrain = ground->AddComponent<Game::TerrainCollider>();
    terrain->edgeMinPos = {0, -1, 0};
    terrain->edgeMaxPos = {kCells, 1, kCells};
    ground->SetActive(true);
    for (int i = 0; i < 20; ++i) {  // props the rays must skip by layer
      Engine::GameObject* prop = Engine::GameObject::Create("prop");
      prop->transform()->SetPosition({3.0f * static_cast<float>(i), 1, 2.0f * static_cast<float>(i)});
      prop->AddComponent<Engine::BoxCollider>();
    }
    Engine::NavGrid grid({0, 0, 0}, 1, kCells, kCells);
    for (int r = 0; r < kCells; ++r)
      for (int c = 0; c < kCells; ++c)
        grid.SetHeight(c, r, Ground(static_cast<float>(c) + 0.5f, static_cast<float>(r) + 0.5f));
    Engine::NavMesh::SetGrid(std::move(grid));
    mask = Game::TerrainCollider::RaycastMask();
    for (int i = 0; i < kPerFrame; ++i) {
      const float t = static_cast<float>(i);
      // Wrapping at 63 and adding 0.5 keeps both coordinates in 0.5..63.5, inside the terrain. For
      // i = 10 the point is about (10.6, 32.2). The sequence is fixed, so every run uses the same
      // points.
      points.emplace_back(std::fmod(t * 7.31f, kCells - 1.0f) + 0.5f,
                          std::fmod(t * 3.17f, kCells - 1.0f) + 0.5f);
    }
    // High above the terrain's middle, looking down at it.
    Engine::Screen::SetResolution(1280, 720);
    Engine::GameObject* eye = Engine::GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    // At (32, 40, 12), pitched down 60 degrees, the view's centre meets height 0 near z = 35,
    // close to the terrain's middle.
    eye->transform()->SetPosition({kCells / 2.0f, 40, kCells / 2.0f - 20});
    eye->transform()->SetEulerAngles({60, 0, 0});
    camera = eye->AddComponent<Engine::Camera>();
    Game::SceneTouchHelper::Reset();
    // Layer 9 is the one named "ColliderScene" above, so touches are cast against the terrain's
    // layer.
    Game::SceneTouchHelper::AddLayer({9});
    Engine::RaycastHit probe;
    // Here i counts candidates, not accepted pointers: those whose ray misses are dropped until
    // 1,000 have hit. The camera must therefore see the terrain, or the loop would not finish.
    // Candidate 40 lies at about (212, 68).
    for (int i = 0; pointers.size() < kPerFrame; ++i) {
      const float t = static_cast<float>(i);
      const Engine::Vector3 pointer(std::fmod(t * 37.3f, 1280.0f), std::fmod(t * 19.7f, 720.0f), 0);
      if (Engine::Physics::Raycast(camera->ScreenPointToRay(pointer), &probe,
                                   static_cast<float>(Game::SceneTouchHelper::RayDistance), mask))
        pointers.push_back(pointer);
    }
  }
};

// Built by whichever benchmark asks first, before its timed loop, and then kept. A benchmark that
// reset the world or changed the touch layers would break the ones after it.
Scene& TheScene() {
  static Scene s;
  return s;
}

void BareRaycasts(benchmark::State& state) {
  Scene& s = TheScene();
  const float top = s.terrain->edgeMaxPos.y + 1;
  // With edges at -1 and 1 the ray starts at y = 2 and is 4 long, ending at y = -2, which leaves a
  // margin of one unit above and below.
  const float length = s.terrain->edgeMaxPos.y - s.terrain->edgeMinPos.y + 2;
  Engine::RaycastHit hit;
  for (auto _ : state) {
    float sum = 0;
    for (const auto& p : s.points) {
      // The heights are summed and the sum handed to DoNotOptimize, so the casts can't be dropped
      // as unused.
      if (Engine::Physics::Raycast(Engine::Ray({p.x, top, p.y}, {0, -1, 0}), &hit, length, s.mask))
        sum += hit.point.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["units"] = kPerFrame;
}

void GetHeight(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    float sum = 0;
    for (const auto& p : s.points) sum += s.terrain->GetHeight(p.x, p.y);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["units"] = kPerFrame;
}

void BareCameraRaycasts(benchmark::State& state) {
  Scene& s = TheScene();
  Engine::RaycastHit hit;
  const float distance = static_cast<float>(Game::SceneTouchHelper::RayDistance);
  for (auto _ : state) {
    float sum = 0;
    for (const auto& p : s.pointers) {
      // Making the ray from the pointer is part of the baseline, as the touch raycast has to do it
      // too.
      if (Engine::Physics::Raycast(s.camera->ScreenPointToRay(p), &hit, distance, s.mask)) sum += hit.point.y;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["units"] = kPerFrame;
}

void TouchRaycasts(benchmark::State& state) {
  Scene& s = TheScene();
  Engine::Vector3 pos;
  Engine::GameObject* hitObject = nullptr;
  int misses = 0;
  for (auto _ : state) {
    float sum = 0;
    for (const auto& p : s.pointers) {
      // Raycast takes no pointer argument, so the position goes in through Input first, and that
      // call is timed as well.
      Engine::Input::SetMousePosition(p);
      if (Game::SceneTouchHelper::Raycast(pos, hitObject))
        sum += pos.y;
      else
        ++misses;
    }
    benchmark::DoNotOptimize(sum);
  }
  // A miss may cost less than a hit, so a single one in any iteration voids the run instead of
  // skewing the ratio.
  if (misses > 0) state.SkipWithError("a scene-touch ray missed the terrain");
  state.counters["units"] = kPerFrame;
}

}  // namespace

int main(int argc, char** argv) {
  // MinTime adds "/min_time:0.500" to the benchmark's name. The comparisons below spell that
  // suffix out, so a change to the time must be made in both places.
  benchmark::RegisterBenchmark("terrain/bare_raycast", BareRaycasts)->MinTime(0.5)->Repetitions(5);
  benchmark::RegisterBenchmark("terrain/get_height", GetHeight)->MinTime(0.5)->Repetitions(5);
  benchmark::RegisterBenchmark("touch/bare_camera_raycast", BareCameraRaycasts)->MinTime(0.5)->Repetitions(5);
  benchmark::RegisterBenchmark("touch/scene_touch_raycast", TouchRaycasts)->MinTime(0.5)->Repetitions(5);
  return velmora_bench::RunAndReport(
      argc, argv,
      {{"TerrainCollider.GetHeight x1,000 per frame vs bare raycasts (goal 1.5x)",
        "terrain/bare_raycast/min_time:0.500", "terrain/get_height/min_time:0.500", "ns", nullptr},
       {"SceneTouchHelper.Raycast x1,000 per frame vs bare raycasts of the same camera rays (goal 1.2x)",
        "touch/bare_camera_raycast/min_time:0.500", "touch/scene_touch_raycast/min_time:0.500", "ns",
        nullptr}});
}
