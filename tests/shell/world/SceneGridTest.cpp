/*
 * Tests a scene grid whose cells are drawn in chunks of at most 64 x 64, each chunk having a fill
 * mesh with a collider and an outline mesh, both under one root object. Rows run along x and
 * columns along z. TestGrid supplies only the cell storage and the cell type; the base class does
 * the sizing, meshes, heights and colours. A test sets the saved size and calls Initialize, or
 * calls Resize, then edits cells and asks the grid to refresh the meshes. Results are read from
 * the mesh data, the upload counts, the console and physics rays, all in a world the fixture
 * resets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/mesh/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Input.h"
#include "shell/world/AbstractSceneGrid.h"
#include "shell/world/SceneTouchHelper.h"

namespace Velmora {
namespace {

using Engine::Color32;
using Engine::Console;
using Engine::LogType;

// The mark tells cells apart and shows whether one is new: a fresh cell has 0, so tests give the
// cells they track other values.
struct TestCell : AbstractSceneCell {
  int mark = 0;
};

// The smallest concrete grid: cells in a plain array.
class TestGrid : public AbstractSceneGrid {
 public:
  // Writes the size alone, without making cells or meshes. It serves as the stored size that
  // Initialize starts from, and lets a test make the size disagree with the cells on purpose.
  void SetSavedSize(int row, int column) {
    row_ = row;
    column_ = column;
  }
  bool HasCells() const { return cells_ != nullptr; }
  // The cast holds because CreateCell makes nothing but TestCell. A null from GetCell stays null.
  TestCell* At(int row, int column) { return static_cast<TestCell*>(GetCell(row, column)); }

 protected:
  // Null until SetCells has run, which the base class can tell apart from an array that is present
  // but empty.
  CellArray* Cells() override { return cells_.get(); }
  // Takes over the new array and destroys the old one, so cells that are to survive a resize must
  // have been moved out of it before this call.
  void SetCells(CellArray cells) override { cells_ = std::make_unique<CellArray>(std::move(cells)); }
  std::unique_ptr<AbstractSceneCell> CreateCell() override { return std::make_unique<TestCell>(); }

 private:
  std::unique_ptr<CellArray> cells_;
};

constexpr int kGroundLayer = 8;

class SceneGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Console::Clear();
  }
  // Input is global as well, and the picking test leaves a mouse position behind.
  void TearDown() override {
    Engine::Input::Reset();
    Engine::World::Reset();
  }

  // Position and size go in before Initialize, which builds the cells and meshes from that size.
  static TestGrid* MakeGrid(int row, int column, const glm::vec3& position = glm::vec3(0.0f)) {
    Engine::GameObject* go = Engine::GameObject::Create("Grid");
    go->transform()->SetPosition(position);
    auto* grid = go->AddComponent<TestGrid>();
    grid->SetSavedSize(row, column);
    grid->Initialize();
    return grid;
  }
  // A solid box whose top face is at `top`, covering x and z in [min, max).
  static Engine::GameObject* Ground(float top, const glm::vec2& min, const glm::vec2& max,
                                    int layer = kGroundLayer, Engine::Transform* parent = nullptr) {
    Engine::GameObject* go = Engine::GameObject::Create("Ground");
    go->SetLayer(layer);
    if (parent) go->transform()->SetParent(parent, false);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize({max.x - min.x, 2.0f, max.y - min.y});
    // The box is 2 high, so its centre sits 1 below the wanted top: top = 3 gives a centre at 2
    // and faces at 1 and 3. The position is set in world space after parenting, so a parent does
    // not shift the box.
    go->transform()->SetPosition({(min.x + max.x) * 0.5f, top - 1.0f, (min.y + max.y) * 0.5f});
    return go;
  }
  // Looks at direct children only and returns the first with that name, or null.
  static Engine::Transform* Child(Engine::Transform* root, const std::string& name) {
    for (Engine::Transform* t : root->Children())
      if (t->gameObject()->Name() == name) return t;
    return nullptr;
  }
};

TEST_F(SceneGridTest, ChunksCoverTheGridInBlocksOf64) {
  struct Case {
    int row, column;
    int wantRow, wantColumn, chunks;
    int lastChunkCells;
  };
  // Each side is divided by 64 and rounded up: 100 x 70 gives 2 x 2 = 4 chunks, the last with 100
  // - 64 = 36 rows and 70 - 64 = 6 columns. 65 x 1 leaves a single cell in its second chunk.
  const Case cases[] = {
      {0, 0, 32, 32, 1, 32 * 32},  // "not set" becomes 32 x 32
      {64, 64, 64, 64, 1, 64 * 64},
      {65, 1, 65, 1, 2, 1},
      {100, 70, 100, 70, 4, 36 * 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " x " + std::to_string(c.column));
    Engine::World::Reset();
    TestGrid* grid = MakeGrid(c.row, c.column);
    EXPECT_EQ(grid->Row(), c.wantRow);
    EXPECT_EQ(grid->Column(), c.wantColumn);
    ASSERT_EQ(grid->ChunkCount(), c.chunks);
    EXPECT_EQ(grid->Root()->ChildCount(), 2 * c.chunks);
    const auto fill = grid->FillMesh(c.chunks - 1);
    ASSERT_NE(fill, nullptr);
    // Neighbouring cells share no vertices, which is what lets one cell have its own colour and
    // heights. Each takes 4 vertices, 6 triangle indices for two triangles, and 8 line indices for
    // four edges.
    EXPECT_EQ(fill->vertexCount(), 4 * c.lastChunkCells);
    EXPECT_EQ(fill->triangles().size(), 6u * static_cast<size_t>(c.lastChunkCells));
    EXPECT_EQ(grid->OutlineMesh(c.chunks - 1)->GetIndices(0).size(),
              8u * static_cast<size_t>(c.lastChunkCells));
  }
}

TEST_F(SceneGridTest, ChunkObjectsMeshesAndMaterials) {
  TestGrid* grid = MakeGrid(100, 70);
  Engine::Transform* root = grid->Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->gameObject()->Name(), "SceneGridRoot");
  EXPECT_EQ(root->Parent(), grid->transform());
  // Out of the editor's hierarchy and never saved (in the editor or a build, and not
  // unloaded as an unused asset).
  EXPECT_EQ(root->gameObject()->hideFlags(),
            Engine::HideFlags::HideInHierarchy | Engine::HideFlags::DontSaveInEditor |
                Engine::HideFlags::DontSaveInBuild | Engine::HideFlags::DontUnloadUnusedAsset);

  // Chunk (1, 1): rows 64..99, columns 64..69.
  const auto fill = grid->FillMesh(3);
  // Chunks are numbered along the columns first: with 2 chunks per row, chunk (1, 1) has index 1 *
  // 2 + 1 = 3.
  const auto outline = grid->OutlineMesh(3);
  EXPECT_EQ(fill->Name(), "GridCell: 1-1");
  EXPECT_EQ(outline->Name(), "GridOutline: 1-1");
  EXPECT_EQ(fill->vertexCount(), 864);
  EXPECT_EQ(fill->triangles().size(), 1296u);
  EXPECT_EQ(outline->GetIndices(0).size(), 1728u);
  EXPECT_EQ(outline->GetTopology(0), Engine::MeshTopology::Lines);
  ASSERT_EQ(fill->colors32().size(), 864u);
  EXPECT_EQ(fill->colors32()[863], Color32(127, 127, 127, 255));

  Engine::Transform* cellObject = Child(root, "GridCell: 1-1");
  Engine::Transform* outlineObject = Child(root, "GridOutline: 1-1");
  ASSERT_NE(cellObject, nullptr);
  ASSERT_NE(outlineObject, nullptr);
  for (Engine::Transform* t : {cellObject, outlineObject}) {
    EXPECT_EQ(t->gameObject()->Tag(), "EditorOnly");
    // The vertices already hold grid coordinates, so a chunk object with an offset of its own
    // would draw its cells in the wrong place.
    EXPECT_EQ(t->LocalPosition(), glm::vec3(0.0f));
  }
  EXPECT_EQ(cellObject->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh(), fill);
  EXPECT_EQ(cellObject->gameObject()->GetComponent<Engine::MeshCollider>()->sharedMesh(), fill);
  // Only the fill can be hit by a ray, so picking never returns an outline object.
  EXPECT_EQ(outlineObject->gameObject()->GetComponent<Engine::MeshCollider>(), nullptr);
  EXPECT_EQ(outlineObject->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh(), outline);
  EXPECT_EQ(
      cellObject->gameObject()->GetComponent<Engine::MeshRenderer>()->sharedMaterial()->GetShader()->Name(),
      "Velmora/Editor/GridCell");
  EXPECT_EQ(outlineObject->gameObject()
                ->GetComponent<Engine::MeshRenderer>()
                ->sharedMaterial()
                ->GetShader()
                ->Name(),
            "Velmora/Editor/GridOutline");

  // The first cell of the chunk, (64, 64), at the default 0.5 x 0.5: LT, RT, RB, LB.
  const std::vector<glm::vec3> corners = {{32, 0, 32}, {32.5f, 0, 32}, {32.5f, 0, 32.5f}, {32, 0, 32.5f}};
  // Row 64 and column 64 at 0.5 a cell start at 64 * 0.5 = 32 on both axes.
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(fill->vertices()[k], corners[k]) << k;
  const std::vector<int> tris(fill->triangles().begin(), fill->triangles().begin() + 12);
  // Both triangles share the LT-RB diagonal and are wound to face up (+y), towards rays and
  // cameras above the grid. The second cell repeats the pattern with 4 added to each index.
  EXPECT_EQ(tris, (std::vector<int>{2, 1, 0, 0, 3, 2, 6, 5, 4, 4, 7, 6}));
  const std::vector<int> lines(outline->GetIndices(0).begin(), outline->GetIndices(0).begin() + 8);
  EXPECT_EQ(lines, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0}));
  EXPECT_EQ(fill->bounds().min(), glm::vec3(32, 0, 32));
  // The far corner is the end of the whole grid: 100 * 0.5 = 50 along x and 70 * 0.5 = 35 along z.
  EXPECT_EQ(fill->bounds().max(), glm::vec3(50, 0, 35));
}

TEST_F(SceneGridTest, InitializeReusesTheRootAndShowsItWhileEditing) {
  Engine::GameObject* go = Engine::GameObject::Create("Grid");
  Engine::GameObject* existing = Engine::GameObject::Create("SceneGridRoot");
  // The root has to be a child of the grid before Initialize runs, as that is where it is found by
  // name. Its odd position is there to show that Initialize sets it back to zero.
  existing->transform()->SetParent(go->transform(), false);
  existing->transform()->SetLocalPosition({3, 4, 5});
  auto* grid = go->AddComponent<TestGrid>();
  grid->SetSavedSize(2, 2);
  // Set before Initialize, so that the root comes out hidden.
  grid->SetEditing(false);
  grid->Initialize();
  EXPECT_EQ(grid->Root(), existing->transform());
  EXPECT_EQ(existing->transform()->LocalPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(existing->ActiveSelf());
  EXPECT_EQ(go->transform()->ChildCount(), 1);

  // Rebuilding replaces the chunk objects rather than adding to them.
  grid->UpdateMesh();
  grid->UpdateMesh();
  // A 2 x 2 grid is one chunk, hence one fill and one outline. If old objects were left in place,
  // the three builds would add up to 6.
  EXPECT_EQ(existing->transform()->ChildCount(), 2);
  grid->SetGridVisible(true);
  EXPECT_TRUE(existing->ActiveSelf());
}

TEST_F(SceneGridTest, ResizeKeepsTheCellsThatFit) {
  TestGrid* grid = MakeGrid(4, 4);
  std::vector<std::vector<TestCell*>> before(4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      // The addresses are kept to prove that the resize hands over the same cell objects instead
      // of making copies.
      before[r].push_back(grid->At(r, c));
      grid->At(r, c)->mark = 10 * r + c + 1;
    }
  // One side shrinks while the other grows: rows 2 and 3 go, columns 4 and 5 are new. The saved
  // pointers for the dropped rows must not be used after this.
  grid->Resize(2, 6);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_EQ(grid->Column(), 6);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(grid->At(r, c), before[r][c]);
      EXPECT_EQ(grid->At(r, c)->mark, 10 * r + c + 1);
    }
    for (int c = 4; c < 6; ++c) {
      ASSERT_NE(grid->At(r, c), nullptr);
      EXPECT_EQ(grid->At(r, c)->mark, 0);
    }
  }
  EXPECT_EQ(grid->FillMesh(0)->vertexCount(), 4 * 12);

  // A negative side is refused with an error, and the size stays 2 x 6.
  grid->Resize(-1, 3);
  EXPECT_EQ(Console::Count(LogType::Error, "AbstractSceneGrid.Resize: the size -1 x 3 of 'Grid' is negative"),
            1u);
  EXPECT_EQ(grid->Row(), 2);

  // A grid without cells takes the size and makes them all.
  auto* bare = Engine::GameObject::Create("Bare")->AddComponent<TestGrid>();
  // A size with a zero side leaves the grid without a cell array, even though the other side is 5.
  bare->Resize(0, 5);
  EXPECT_FALSE(bare->HasCells());
  bare->Resize(3, 5);
  EXPECT_NE(bare->At(2, 4), nullptr);
  EXPECT_EQ(bare->ChunkCount(), 1);
}

TEST_F(SceneGridTest, CellsAndCornersOutsideTheGrid) {
  TestGrid* grid = MakeGrid(4, 3);
  // The first component is the size along x, the second along z. Cell (1, 2) thus starts at x = 1
  // * 2 = 2 and z = 2 * 1 = 2; left to right runs along x, top to bottom along z.
  grid->SetCellSize({2.0f, 1.0f});
  grid->At(1, 2)->HeightLT = 0.25f;
  grid->At(1, 2)->HeightRT = 0.5f;
  grid->At(1, 2)->HeightLB = 0.75f;
  grid->At(1, 2)->HeightRB = 1.0f;
  EXPECT_EQ(grid->GetCellPositionLT(1, 2), glm::vec3(2, 0.25f, 2));
  EXPECT_EQ(grid->GetCellPositionRT(1, 2), glm::vec3(4, 0.5f, 2));
  EXPECT_EQ(grid->GetCellPositionLB(1, 2), glm::vec3(2, 0.75f, 3));
  EXPECT_EQ(grid->GetCellPositionRB(1, 2), glm::vec3(4, 1.0f, 3));
  EXPECT_EQ(Console::Count(LogType::Assert), 0u);

  // Valid indices end one before the size, so row 4 and column 3 are already outside a 4 x 3 grid.
  for (auto [r, c] : {std::pair{-1, 0}, std::pair{4, 0}, std::pair{0, -1}, std::pair{0, 3}})
    EXPECT_EQ(grid->GetCell(r, c), nullptr) << r << "," << c;

  using Getter = glm::vec3 (AbstractSceneGrid::*)(int, int);
  const std::pair<Getter, const char*> getters[] = {
      {&AbstractSceneGrid::GetCellPositionLT, "GetCellPositionLT"},
      {&AbstractSceneGrid::GetCellPositionRT, "GetCellPositionRT"},
      {&AbstractSceneGrid::GetCellPositionLB, "GetCellPositionLB"},
      {&AbstractSceneGrid::GetCellPositionRB, "GetCellPositionRB"}};
  for (const auto& [getter, name] : getters) {
    // Cleared for each getter, so that the single assert counted below belongs to this call.
    Console::Clear();
    EXPECT_EQ((grid->*getter)(4, 0), glm::vec3(0.0f)) << name;
    EXPECT_EQ(Console::Count(LogType::Assert, std::string("AbstractSceneGrid.") + name +
                                                  ": cell (4, 0) is outside the 4 x 3 grid of 'Grid'"),
              1u);
  }
}

TEST_F(SceneGridTest, FitToGroundFollowsTheGroundAndSkipsTheGridItself) {
  // The grid sits at y = 0.5 with 0.5-unit cells: 3 rows (x 0..1.5) by 2 columns (z 0..1).
  Ground(2.0f, {-0.1f, -0.1f}, {0.75f, 0.75f});
  // A higher strip along z = 0 wins where both lie.
  Ground(3.0f, {0.25f, -0.1f}, {1.75f, 0.25f});
  // Not ground: on another layer, higher up.
  Ground(9.0f, {-0.1f, -0.1f}, {5.0f, 5.0f}, 0);
  TestGrid* grid = MakeGrid(3, 2, {0, 0.5f, 0});
  // A collider inside the grid's own tree (where the cells' picking colliders sit) is
  // not ground either, two levels below the grid.
  Ground(6.0f, {-0.1f, -0.1f}, {5.0f, 5.0f}, kGroundLayer, Child(grid->Root(), "GridCell: 0-0"));

  // The fit takes the highest ground under each corner and stores it relative to the grid's own
  // height, so a top at 2 becomes 2 - 0.5 = 1.5.
  grid->FitToGround();
  struct Want {
    int row, column;
    float lt, rt, lb, rb;
  };
  // In cell (0, 0) the RT corner is at x = 0.5, z = 0 and lands on the strip: 3 - 0.5 = 2.5. Its
  // RB corner at z = 0.5 is past the strip's edge at 0.25 and gets 1.5 from the lower box.
  const Want wants[] = {
      {0, 0, 1.5f, 2.5f, 1.5f, 1.5f},
      {1, 1, 1.5f, -0.5f, -0.5f, -0.5f},  // past the ground: 0 - y0
      {2, 0, 2.5f, 2.5f, -0.5f, -0.5f},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(std::to_string(w.row) + "," + std::to_string(w.column));
    const TestCell* cell = grid->At(w.row, w.column);
    EXPECT_FLOAT_EQ(cell->HeightLT, w.lt);
    EXPECT_FLOAT_EQ(cell->HeightRT, w.rt);
    EXPECT_FLOAT_EQ(cell->HeightLB, w.lb);
    EXPECT_FLOAT_EQ(cell->HeightRB, w.rb);
  }
  // The meshes were rebuilt from the heights: cell (2, 0) is the chunk's fifth cell.
  const auto fill = grid->FillMesh(0);
  // With 2 columns, cell (2, 0) has index 2 * 2 + 0 = 4 and so owns vertices 16 to 19; 16 is its
  // LT and 19 its LB.
  EXPECT_FLOAT_EQ(fill->vertices()[16].y, 2.5f);
  EXPECT_FLOAT_EQ(fill->vertices()[19].y, -0.5f);
  EXPECT_EQ(grid->Root()->ChildCount(), 2);
}

TEST_F(SceneGridTest, ColoursOneCellOrAllOfThem) {
  TestGrid* grid = MakeGrid(100, 70);
  const auto chunk = grid->FillMesh(3);
  // Building a mesh uploads it too, so later checks count from this value.
  const int uploads = chunk->UploadCount();
  ASSERT_TRUE(grid->SetCellColor(65, 66, Color32(255, 0, 0, 255)));
  // (65, 66) in chunk (1, 1), six cells wide: cell 1 * 6 + 2, vertices 32..35.
  for (size_t v = 31; v <= 36; ++v)
    EXPECT_EQ(chunk->colors32()[v],
              (v >= 32 && v <= 35) ? Color32(255, 0, 0, 255) : Color32(127, 127, 127, 255))
        << v;
  EXPECT_EQ(chunk->UploadCount(), uploads + 1);
  // The other chunk still has only the upload from its build: a colour change touches no chunk but
  // the cell's own.
  EXPECT_EQ(grid->FillMesh(0)->UploadCount(), 1);

  struct Bad {
    int row, column;
  };
  for (const Bad b : {Bad{-1, 0}, Bad{100, 0}, Bad{0, 70}, Bad{3, -2}}) {
    Console::Clear();
    EXPECT_FALSE(grid->SetCellColor(b.row, b.column, Color32(1, 2, 3, 4)));
    EXPECT_FALSE(grid->UpdateCellHeight(b.row, b.column));
    const std::string cell = "cell (" + std::to_string(b.row) + ", " + std::to_string(b.column) + ")";
    EXPECT_EQ(Console::Count(LogType::Error, "AbstractSceneGrid.SetCellColor: " + cell +
                                                 " is outside the 100 x 70 grid of 'Grid'"),
              1u);
    EXPECT_EQ(Console::Count(LogType::Error, "AbstractSceneGrid.UpdateCellHeight: " + cell), 1u);
  }
  // The refused calls changed nothing, so they caused no upload.
  EXPECT_EQ(chunk->UploadCount(), uploads + 1);

  // Every cell by its own value, each chunk uploaded once.
  grid->At(99, 69)->mark = 1;
  // The callback sees each cell as the base type and casts back to read the mark. The marked cell
  // (99, 69) is the last of the last chunk, so its colour is at the very end of that mesh.
  grid->FillGridColor([](const AbstractSceneCell& cell) {
    return static_cast<const TestCell&>(cell).mark ? Engine::Color(0, 1, 0, 1) : Engine::Color(0, 0, 1, 0.5f);
  });
  EXPECT_EQ(chunk->UploadCount(), uploads + 2);
  EXPECT_EQ(grid->FillMesh(0)->UploadCount(), 2);
  // An alpha of 0.5 is 127.5 in bytes and rounds up to 128.
  EXPECT_EQ(chunk->colors32()[32], Color32(0, 0, 255, 128));
  EXPECT_EQ(chunk->colors32().back(), Color32(0, 255, 0, 255));

  // Rebuilding the meshes makes every cell grey again.
  grid->UpdateMesh();
  // Colours do not survive a rebuild, so a caller who still wants them has to apply them again.
  EXPECT_EQ(grid->FillMesh(3)->colors32()[32], Color32(127, 127, 127, 255));
}

TEST_F(SceneGridTest, UpdateCellHeightRewritesBothMeshesOfItsChunk) {
  TestGrid* grid = MakeGrid(70, 70);
  TestCell* cell = grid->At(64, 1);  // chunk (1, 0), 64 wide: first vertex 4 * 1
  cell->HeightLT = 1;
  cell->HeightRT = 2;
  cell->HeightLB = 3;
  cell->HeightRB = 4;
  const auto fill = grid->FillMesh(2);
  const auto outline = grid->OutlineMesh(2);
  // Changing the heights on the cell does not touch the meshes; this call copies them into the
  // fill and the outline, which have the same vertex layout.
  ASSERT_TRUE(grid->UpdateCellHeight(64, 1));
  // The last two values are 4 then 3 because the vertices go round the cell, with RB before LB.
  const float want[] = {0, 0, 0, 0, 1, 2, 4, 3, 0};  // LT, RT, RB, LB at vertices 4..7
  for (size_t v = 0; v < 9; ++v) {
    EXPECT_EQ(fill->vertices()[v].y, want[v]) << v;
    EXPECT_EQ(outline->vertices()[v].y, want[v]) << v;
  }
  EXPECT_EQ(fill->UploadCount(), 2);
  EXPECT_EQ(outline->UploadCount(), 2);
  EXPECT_EQ(grid->FillMesh(0)->UploadCount(), 1);
}

TEST_F(SceneGridTest, RaysHitTheCellsWhereTheyAreDrawn) {
  // 70 x 70 cells of 0.5 at (10, 1, 20): four chunks; cell (64, 1) lies in chunk (1, 0).
  TestGrid* grid = MakeGrid(70, 70, {10, 1, 20});
  const auto down = [](float x, float z) {
    Engine::RaycastHit hit;
    const bool found = Engine::Physics::Raycast(Engine::Ray({x, 50, z}, {0, -1, 0}), &hit);
    // A miss returns an empty hit, so callers can test its collider for null.
    return found ? hit : Engine::RaycastHit{};
  };
  // The middle of cell (64, 1) and of cell (3, 66), each in its own chunk.
  const float x = 10 + 0.5f * 64.5f, z = 20 + 0.5f * 1.5f;
  // The ray goes down at x = 10 + 32.25 = 42.25 and z = 20 + 0.75 = 20.75, the middle of the cell,
  // away from edges shared with its neighbours.
  Engine::RaycastHit hit = down(x, z);
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.transform()->gameObject()->Name(), "GridCell: 1-0");
  EXPECT_FLOAT_EQ(hit.point.y, 1);
  EXPECT_EQ(down(10 + 0.5f * 3.5f, 20 + 0.5f * 66.5f).transform()->gameObject()->Name(), "GridCell: 0-1");
  EXPECT_EQ(down(9.9f, 20.1f).collider, nullptr);  // just off the grid

  // A raised cell is hit at its new height once its chunk is re-heightened.
  TestCell* cell = grid->At(64, 1);
  cell->HeightLT = cell->HeightRT = cell->HeightLB = cell->HeightRB = 2;
  // The collider still has the old shape here; new cell heights reach physics only through
  // UpdateCellHeight.
  EXPECT_FLOAT_EQ(down(x, z).point.y, 1);
  ASSERT_TRUE(grid->UpdateCellHeight(64, 1));
  // Cell heights are relative to the grid, so the ray meets the cell at 1 + 2 = 3.
  EXPECT_FLOAT_EQ(down(x, z).point.y, 3);
  EXPECT_FLOAT_EQ(down(x + 0.5f, z).point.y, 1);  // the next cell stays

  // A tap on the screen picks the cell through the scene-touch helper.
  Engine::Screen::SetResolution(1280, 720);
  Engine::GameObject* camera = Engine::GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Engine::Camera>();
  // The camera looks straight down from above the raised cell, so the middle of the 1280 x 720
  // screen, (640, 360), points at that cell.
  camera->transform()->SetPosition({x, 30, z});
  camera->transform()->SetEulerAngles({90, 0, 0});
  Engine::Input::SetMousePosition({640, 360, 0});
  glm::vec3 tapped(0.0f);
  Engine::GameObject* picked = nullptr;
  ASSERT_TRUE(Game::SceneTouchHelper::Raycast(Engine::Physics::kDefaultRaycastLayers, tapped, picked));
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->Name(), "GridCell: 1-0");
  EXPECT_NEAR(tapped.y, 3, 1e-4);

  // Hidden while not editing: nothing to hit.
  grid->SetGridVisible(false);
  // Hiding the grid deactivates the root, which takes the chunk colliders out of ray queries too.
  EXPECT_EQ(down(x, z).collider, nullptr);
}

TEST_F(SceneGridTest, RefittingDoesNotStandOnTheGridsOwnCells) {
  // The cells are on the ground layer too, so a second fit sees last fit's meshes
  // unless it leaves the grid's own objects out.
  Engine::GameObject* ground = Ground(2.0f, {-1, -1}, {5, 5});
  TestGrid* grid = MakeGrid(4, 4, {0, 0.5f, 0});
  grid->FitToGround();
  EXPECT_FLOAT_EQ(grid->At(1, 1)->HeightRB, 1.5f);
  // With the real ground gone, the grid's own cells are all that is left on the ground layer.
  Engine::Object::DestroyImmediate(ground);
  for (Engine::Transform* chunk : grid->Root()->Children()) chunk->gameObject()->SetLayer(kGroundLayer);
  Engine::RaycastHit hit;
  // This ray goes through the middle of cell (1, 1) and proves that a plain query on this layer
  // does hit the cells, at 0.5 + 1.5 = 2. Without it the check after the second fit could pass for
  // the wrong reason.
  ASSERT_TRUE(
      Engine::Physics::Raycast(Engine::Ray({0.75f, 50, 0.75f}, {0, -1, 0}), &hit, 100, 1 << kGroundLayer));
  EXPECT_FLOAT_EQ(hit.point.y, 2);  // the fitted cells are there to stand on
  grid->FitToGround();
  // Had the fit counted its own cells, the corner would have stayed at 1.5.
  EXPECT_FLOAT_EQ(grid->At(1, 1)->HeightRB, -0.5f);  // no ground: 0 - y0
}

TEST_F(SceneGridTest, CellEditsBuildMissingMeshes) {
  auto* grid = Engine::GameObject::Create("Grid")->AddComponent<TestGrid>();
  grid->Resize(0, 0);
  grid->SetSavedSize(0, 0);
  EXPECT_EQ(grid->ChunkCount(), 0);
  auto* other = Engine::GameObject::Create("Other")->AddComponent<TestGrid>();
  other->Resize(2, 2);
  // Only the size changes: cells and meshes are still 2 x 2, so row 2 is inside the grid by its
  // size but has no cell.
  other->SetSavedSize(3, 2);  // now larger than the meshes
  EXPECT_EQ(other->GetCell(2, 0), nullptr);
  // A height update needs the cell to read from, so it fails here.
  EXPECT_FALSE(other->UpdateCellHeight(2, 0));
  // Colouring needs no cell, only a vertex range, so it succeeds once the meshes are rebuilt at
  // the new size.
  EXPECT_TRUE(other->SetCellColor(2, 0, Color32(9, 9, 9, 9)));
  EXPECT_EQ(other->FillMesh(0)->vertexCount(), 4 * 6);
  // The rebuilt mesh has 3 * 2 = 6 cells; (2, 0) is the fifth, so its first vertex is 4 * 4 = 16.
  EXPECT_EQ(other->FillMesh(0)->colors32()[16], Color32(9, 9, 9, 9));
}

}  // namespace
}  // namespace Velmora
