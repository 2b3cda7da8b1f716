/*
 * Keeps a row-major array of cells with four corner heights each and draws it as chunks, each
 * chunk having a fill mesh, which also feeds a collider, and an outline mesh. Rows run along x and
 * columns along z, in the space of a root object kept under the grid. A change of size goes
 * through Rebuild, SetCells and UpdateMesh, which replaces every chunk object through BuildChunk.
 * Colour and single-cell height edits instead rewrite the vertices of one cell inside a chunk, so
 * they depend on the vertex order BuildChunk lays down. They first call UpdateMesh if the meshes
 * do not match the current size.
 */
#include "shell/world/AbstractSceneGrid.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Velmora {
namespace {

// Rays start at y = 10000 and run 100000 down, so they find ground between 10000 and -90000.
constexpr float kRayStartHeight = 10000.0f;
constexpr float kRayLength = 100000.0f;
constexpr int kDefaultCount = 32;
constexpr std::size_t kCellPrefetch = 8;

// Rounds up, so a partly filled last chunk still counts: 33 cells in chunks of 32 give (33 + 31) /
// 32 = 2. Zero or negative sizes give no chunks.
int CeilDiv(int n, int d) { return n <= 0 ? 0 : (n + d - 1) / d; }

std::string CellText(int row, int column) {
  return "(" + std::to_string(row) + ", " + std::to_string(column) + ")";
}

}  // namespace

int AbstractSceneGrid::ChunkRows() const { return CeilDiv(row_, kChunkSize); }
int AbstractSceneGrid::ChunkColumns() const { return CeilDiv(column_, kChunkSize); }
int AbstractSceneGrid::ChunkCount() const { return ChunkRows() * ChunkColumns(); }

// The built size is compared as well as the chunk count, because different sizes can need the same
// number of chunks: with chunks of 32, both 10 x 20 and 20 x 10 need one, but their vertices lie
// elsewhere.
bool AbstractSceneGrid::MeshesMissing() const {
  return builtRow_ != row_ || builtColumn_ != column_ ||
         chunks_.size() != static_cast<std::size_t>(ChunkCount()) ||
         std::any_of(chunks_.begin(), chunks_.end(),
                     [](const Chunk& c) { return !c.fillMesh || !c.outlineMesh; });
}

bool AbstractSceneGrid::InsideGrid(int row, int column) const {
  return row >= 0 && column >= 0 && row < row_ && column < column_;
}

// Finds a cell's chunk and the first of its four vertices there. The last chunk column may be
// narrower, so the vertex stride is the chunk's real width. With chunks of 4 and 6 columns, cell
// (1, 5) is in chunk 1, which is 2 wide, and starts at vertex 4 * (1 * 2 + 1) = 12. The cell must
// be inside the grid; this is not checked here.
AbstractSceneGrid::CellSlot AbstractSceneGrid::SlotOf(int row, int column) const {
  const int chunkRow = row / kChunkSize;
  const int chunkColumn = column / kChunkSize;
  const int width = std::min(kChunkSize * (chunkColumn + 1), column_) - kChunkSize * chunkColumn;
  CellSlot slot;
  slot.chunk = chunkColumn + ChunkColumns() * chunkRow;
  slot.firstVertex = 4 * ((row - kChunkSize * chunkRow) * width + (column - kChunkSize * chunkColumn));
  return slot;
}

// Makes an array of the new size, moving over the cells both sizes share and creating the rest.
// The old array is left with null slots, so the caller must replace it with the result. Cells
// outside the new size stay behind in the old array.
AbstractSceneGrid::CellArray AbstractSceneGrid::Rebuild(CellArray* old, int oldRow, int oldColumn, int row,
                                                        int column) {
  CellArray cells(static_cast<std::size_t>(row) * static_cast<std::size_t>(column));
  for (int r = 0; r < row; ++r) {
    for (int c = 0; c < column; ++c) {
      auto& slot =
          cells[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(column)];
      // The old index uses the old column count and the new index the new one, so a cell keeps its
      // row and column. Growing from 3 to 4 columns moves cell (1, 0) from index 3 to index 4.
      if (old && r < oldRow && c < oldColumn) {
        const std::size_t at =
            static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * static_cast<std::size_t>(oldColumn);
        // The stored array may be shorter than the old size says, or have empty slots; both cases
        // fall through to CreateCell.
        if (at < old->size() && (*old)[at]) slot = std::move((*old)[at]);
      }
      if (!slot) slot = CreateCell();
    }
  }
  return cells;
}

// Brings cells, root and meshes in line with the stored size and can be called repeatedly:
// matching cells and meshes are kept. A dimension that is not positive becomes 32 on its own, so 0
// x 5 turns into 32 x 5.
void AbstractSceneGrid::Initialize() {
  CellArray* cells = Cells();
  const std::size_t wanted =
      static_cast<std::size_t>(std::max(row_, 0)) * static_cast<std::size_t>(std::max(column_, 0));
  if (!cells || cells->size() != wanted || row_ <= 0 || column_ <= 0) {
    const int row = row_ > 0 ? row_ : kDefaultCount;
    const int column = column_ > 0 ? column_ : kDefaultCount;
    // Rebuild needs the size the old array was laid out with, so row_ and column_ change only
    // after it.
    CellArray rebuilt = Rebuild(cells, std::max(row_, 0), std::max(column_, 0), row, column);
    row_ = row;
    column_ = column;
    SetCells(std::move(rebuilt));
  }
  EnsureRoot();
  if (MeshesMissing()) UpdateMesh();
  SetGridVisible(editing_);
}

Engine::Transform* AbstractSceneGrid::Root() const {
  Engine::GameObject* root = root_.Get();
  return root ? root->transform() : nullptr;
}

// Returns the live root, or else adopts a child with the root's name, or else creates one. Looking
// for the child first avoids a second root when only the reference was lost. A child already being
// destroyed is passed over, as it would soon vanish with the meshes under it.
Engine::Transform* AbstractSceneGrid::EnsureRoot() {
  if (Engine::Transform* root = Root()) return root;
  Engine::Transform* found = nullptr;
  for (Engine::Transform* child : transform()->Children()) {
    if (child->gameObject()->Name() == kRootName && !child->gameObject()->IsDestroying()) {
      found = child;
      break;
    }
  }
  if (!found) {
    Engine::GameObject* go = Engine::GameObject::Create(std::string(kRootName), gameObject()->GetScene());
    found = go->transform();
    found->SetParent(transform(), false);
  }
  found->gameObject()->SetHideFlags(Engine::HideFlags::HideInHierarchy | Engine::HideFlags::DontSave);
  // Chunk vertices are in the grid's local space, so the root must add no offset, turn or scale,
  // even when an existing child was adopted.
  found->SetLocalPosition(glm::vec3(0.0f));
  found->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  found->SetLocalScale(glm::vec3(1.0f));
  root_ = found->gameObject();
  return found;
}

// Keeps the cells that fit the new size and rebuilds all meshes. Negative sizes are refused before
// anything changes; zero is accepted and leaves a grid without chunks. All fill colours return to
// the default, since the meshes are new.
void AbstractSceneGrid::Resize(int row, int column) {
  if (row < 0 || column < 0) {
    Engine::Debug::LogError("AbstractSceneGrid.Resize: the size " + std::to_string(row) + " x " +
                            std::to_string(column) + " of '" + gameObject()->Name() + "' is negative");
    return;
  }
  if (CellArray* old = Cells()) {
    CellArray rebuilt = Rebuild(old, row_, column_, row, column);
    row_ = row;
    column_ = column;
    SetCells(std::move(rebuilt));
  } else {
    row_ = row;
    column_ = column;
    if (row > 0 && column > 0) SetCells(Rebuild(nullptr, 0, 0, row, column));
  }
  UpdateMesh();
}

// Null when the position is outside the grid, there is no cell array, the array is too short or
// the slot is empty.
AbstractSceneCell* AbstractSceneGrid::GetCell(int row, int column) {
  if (!InsideGrid(row, column)) return nullptr;
  CellArray* cells = Cells();
  if (!cells) return nullptr;
  const std::size_t at =
      static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * static_cast<std::size_t>(column_);
  return at < cells->size() ? (*cells)[at].get() : nullptr;
}

// Goes through GetCell, so once it returns true the corner methods can use the cell pointer
// without a null test. When it fails they return the zero vector, which is also a possible corner
// position.
bool AbstractSceneGrid::CheckCorner(const char* what, int row, int column) {
  if (GetCell(row, column)) return true;
  Engine::Debug::LogAssertion(std::string("AbstractSceneGrid.") + what + ": cell " + CellText(row, column) +
                              " is outside the " + std::to_string(row_) + " x " + std::to_string(column_) +
                              " grid of '" + gameObject()->Name() + "'");
  return false;
}

// The four corner methods give local positions: R in the suffix adds one row along x, B adds one
// column along z. With a cell size of (2, 3), cell (1, 2) has LT at x 2, z 6; RT at x 4, z 6; LB
// at x 2, z 9; and RB at x 4, z 9.
glm::vec3 AbstractSceneGrid::GetCellPositionLT(int row, int column) {
  if (!CheckCorner("GetCellPositionLT", row, column)) return glm::vec3(0.0f);
  const AbstractSceneCell* cell = GetCell(row, column);
  return {cellSize_.x * static_cast<float>(row), cell->HeightLT, cellSize_.y * static_cast<float>(column)};
}

glm::vec3 AbstractSceneGrid::GetCellPositionRT(int row, int column) {
  if (!CheckCorner("GetCellPositionRT", row, column)) return glm::vec3(0.0f);
  const AbstractSceneCell* cell = GetCell(row, column);
  return {cellSize_.x * static_cast<float>(row + 1), cell->HeightRT,
          cellSize_.y * static_cast<float>(column)};
}

glm::vec3 AbstractSceneGrid::GetCellPositionLB(int row, int column) {
  if (!CheckCorner("GetCellPositionLB", row, column)) return glm::vec3(0.0f);
  const AbstractSceneCell* cell = GetCell(row, column);
  return {cellSize_.x * static_cast<float>(row), cell->HeightLB,
          cellSize_.y * static_cast<float>(column + 1)};
}

glm::vec3 AbstractSceneGrid::GetCellPositionRB(int row, int column) {
  if (!CheckCorner("GetCellPositionRB", row, column)) return glm::vec3(0.0f);
  const AbstractSceneCell* cell = GetCell(row, column);
  return {cellSize_.x * static_cast<float>(row + 1), cell->HeightRB,
          cellSize_.y * static_cast<float>(column + 1)};
}

// Takes x and z in world space but returns the height relative to the grid's own y. Where no
// ground is found the world height counts as 0, so the result is minus the grid's y.
float AbstractSceneGrid::GroundHeight(float x, float z) const {
  return GroundTop(x, z) - transform()->Position().y;
}

float AbstractSceneGrid::GroundTop(float x, float z) const {
  std::vector<float> top(1);
  SampleGround(x, z, 0.0f, top);
  return top[0];
}

// The size of tops sets the number of rays. Each entry receives the world height of the highest
// hit outside the grid, or 0 if there is none.
void AbstractSceneGrid::SampleGround(float x, float z0, float dz, std::vector<float>& tops) const {
  // One batch of downward rays at (x, z0 + dz * i): the ground's shapes are taken once
  // for all of them.
  std::vector<Engine::Ray> rays(tops.size());
  for (std::size_t i = 0; i < rays.size(); ++i) {
    rays[i].origin = glm::vec3(x, kRayStartHeight, z0 + dz * static_cast<float>(i));
    rays[i].direction = glm::vec3(0.0f, -1.0f, 0.0f);
  }
  // A separate flag is needed because ground can lie below zero: a first hit at -5 must replace
  // the initial 0, which a plain maximum would keep.
  std::vector<char> found(tops.size(), 0);
  std::fill(tops.begin(), tops.end(), 0.0f);
  const Engine::Transform* self = transform();
  // Whether the last collider hit is the grid's own: one ground shape usually takes a
  // whole line of rays, so the parents are walked once, not once per ray.
  const Engine::Collider* lastCollider = nullptr;
  bool lastOwn = false;
  Engine::Physics::RaycastAllBatch(rays, kRayLength, groundMask_, Engine::QueryTriggerInteraction::UseGlobal,
                                   [&](std::size_t i, const Engine::RaycastHit& hit) {
                                     if (hit.collider != lastCollider) {
                                       lastCollider = hit.collider;
                                       // The grid's own cells carry colliders for picking; they are not
                                       // ground.
                                       const Engine::Transform* t = hit.transform();
                                       lastOwn = t && t->IsChildOf(self);
                                     }
                                     if (lastOwn) return;
                                     // Keeps the maximum, so the order in which hits are reported
                                     // does not matter.
                                     if (!found[i] || hit.point.y > tops[i]) tops[i] = hit.point.y;
                                     found[i] = 1;
                                   });
}

// Sets every stored cell's corners to the ground below them and rebuilds the meshes. A grid of 2 x
// 3 cells needs 3 lines of 4 points, 12 rays instead of 24 for separate corners.
void AbstractSceneGrid::FitToGround() {
  CellArray* cells = Cells();
  if (!cells) return;
  const glm::vec3 origin = transform()->Position();
  // Neighbouring cells meet at the same ground points: sample each lattice point once,
  // one lattice line ahead of the cells that use it.
  const std::size_t points = static_cast<std::size_t>(column_) + 1;
  // While row r is processed, near holds the heights along its x edge at r and far those at r + 1.
  // Index c in either is the lattice point at column c, so a cell reads entries c and c + 1.
  std::vector<float> near(points);
  std::vector<float> far(points);
  const auto sampleLine = [&](int r, std::vector<float>& out) {
    SampleGround(origin.x + cellSize_.x * static_cast<float>(r), origin.z, cellSize_.y, out);
    // Samples are world heights, while cells store heights relative to the grid.
    for (float& top : out) top -= origin.y;
  };
  if (row_ > 0) sampleLine(0, near);
  const std::size_t stored = cells->size();
  for (int r = 0; r < row_; ++r) {
    sampleLine(r + 1, far);
    const std::size_t rowStart = static_cast<std::size_t>(r) * static_cast<std::size_t>(column_);
    for (int c = 0; c < column_; ++c) {
      const auto at = static_cast<std::size_t>(c);
      if (rowStart + at >= stored) break;
      AbstractSceneCell* cell = (*cells)[rowStart + at].get();
      if (!cell) continue;
      cell->HeightLT = near[at];
      cell->HeightRT = far[at];
      cell->HeightLB = near[at + 1];
      cell->HeightRB = far[at + 1];
    }
    // The far edge of this row is the near edge of the next. The old near line becomes the buffer
    // that the next sampleLine overwrites.
    std::swap(near, far);
  }
  UpdateMesh();
}

// Destroys all chunk objects and builds new ones from the cells. Meshes obtained earlier from
// FillMesh or OutlineMesh are no longer the grid's afterwards, and colours set on them are not
// carried over.
void AbstractSceneGrid::UpdateMesh() {
  Engine::Transform* root = EnsureRoot();
  // A copy of the child list, because destroying a child changes the root's own list during the
  // loop.
  const std::vector<Engine::Transform*> children = root->Children();
  for (Engine::Transform* child : children) Engine::Object::DestroyImmediate(child->gameObject());
  // The chunk arrays keep their storage from the last build; the meshes are new.
  chunks_.resize(static_cast<std::size_t>(ChunkCount()));
  // Recorded so that MeshesMissing can tell later whether the size has changed since this build.
  builtRow_ = row_;
  builtColumn_ = column_;
  IndexPatterns patterns;
  for (int i = 0; i < ChunkRows(); ++i)
    for (int j = 0; j < ChunkColumns(); ++j)
      BuildChunk(i, j,
                 chunks_[static_cast<std::size_t>(j) +
                         static_cast<std::size_t>(ChunkColumns()) * static_cast<std::size_t>(i)],
                 patterns);
}

// The cell count is a sufficient key because each cell owns four consecutive vertices and shares
// none: chunks of 2 x 3 and 3 x 2 cells use identical lists. The reference is used up within one
// BuildChunk call, before the next lookup can add a pattern.
const AbstractSceneGrid::IndexPattern& AbstractSceneGrid::IndexPatterns::For(std::size_t cellCount) {
  // Chunks of one size share their index lists: most chunks of a large grid are full.
  for (const IndexPattern& p : patterns)
    if (p.cellCount == cellCount) return p;
  IndexPattern& p = patterns.emplace_back();
  p.cellCount = cellCount;
  p.triangles.resize(cellCount * 6);
  p.lines.resize(cellCount * 8);
  p.grey.assign(cellCount * 4, kDefaultColor);
  int* t = p.triangles.data();
  int* l = p.lines.data();
  for (std::size_t cell = 0; cell < cellCount; ++cell, t += 6, l += 8) {
    const int v = static_cast<int>(cell * 4);
    // Vertices run LT, RT, RB, LB. For cell 1, v is 4: the triangles are 6, 5, 4 and 4, 7, 6, and
    // the outline runs 4-5, 5-6, 6-7, 7-4. Both triangles wind the same way; swapping two indices
    // would turn one over.
    t[0] = v + 2;
    t[1] = v + 1;
    t[2] = v;
    t[3] = v;
    t[4] = v + 3;
    t[5] = v + 2;
    l[0] = v;
    l[1] = v + 1;
    l[2] = v + 1;
    l[3] = v + 2;
    l[4] = v + 2;
    l[5] = v + 3;
    l[6] = v + 3;
    l[7] = v;
  }
  return p;
}

// Builds the fill and outline objects of one chunk under the root, which UpdateMesh has already
// ensured. The end row and column are clamped to the grid, so with chunks of 32 and 40 rows the
// second chunk covers rows 32 to 39.
void AbstractSceneGrid::BuildChunk(int chunkRow, int chunkColumn, Chunk& chunk, IndexPatterns& patterns) {
  const int rowBegin = kChunkSize * chunkRow;
  const int rowEnd = std::min(kChunkSize * (chunkRow + 1), row_);
  const int columnBegin = kChunkSize * chunkColumn;
  const int columnEnd = std::min(kChunkSize * (chunkColumn + 1), column_);
  const std::size_t cellCount =
      static_cast<std::size_t>(rowEnd - rowBegin) * static_cast<std::size_t>(columnEnd - columnBegin);

  // The outline draws the same corners: both streams are written in one pass.
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec3> outlineVertices;
  vertices.reserve(cellCount * 4);
  outlineVertices.reserve(cellCount * 4);
  CellArray* cells = Cells();
  const std::size_t stored = cells ? cells->size() : 0;
  // Stands in for cells that are not stored, so the vertex count always matches the index pattern
  // and SlotOf's arithmetic.
  const AbstractSceneCell empty;
  // Bounds as RecalculateBounds would find them, gathered on the way.
  float minY = std::numeric_limits<float>::infinity();
  float maxY = -std::numeric_limits<float>::infinity();
  for (int r = rowBegin; r < rowEnd; ++r) {
    const float x0 = cellSize_.x * static_cast<float>(r);
    const float x1 = cellSize_.x * static_cast<float>(r + 1);
    const std::size_t rowStart = static_cast<std::size_t>(r) * static_cast<std::size_t>(column_);
    float z0 = cellSize_.y * static_cast<float>(columnBegin);
    for (int c = columnBegin; c < columnEnd; ++c) {
      const std::size_t at = rowStart + static_cast<std::size_t>(c);
      // Each cell is an allocation of its own: ask for one a few ahead while this one
      // is written, as the loop would otherwise wait on every cell's heights.
      if (at + kCellPrefetch < stored) __builtin_prefetch((*cells)[at + kCellPrefetch].get());
      const AbstractSceneCell* found = at < stored ? (*cells)[at].get() : nullptr;
      const AbstractSceneCell& cell = found ? *found : empty;
      const float z1 = cellSize_.y * static_cast<float>(c + 1);
      const float lt = cell.HeightLT, rt = cell.HeightRT, rb = cell.HeightRB, lb = cell.HeightLB;
      // This corner order is shared with the index pattern and with the heights array in
      // UpdateCellHeight; change all three together.
      const glm::vec3 corners[4] = {{x0, lt, z0}, {x1, rt, z0}, {x1, rb, z1}, {x0, lb, z1}};
      vertices.insert(vertices.end(), corners, corners + 4);
      outlineVertices.insert(outlineVertices.end(), corners, corners + 4);
      minY = std::min(minY, std::min(std::min(lt, rt), std::min(rb, lb)));
      maxY = std::max(maxY, std::max(std::max(lt, rt), std::max(rb, lb)));
      z0 = z1;
    }
  }
  // The colours start grey in the mesh; the chunk takes its own copy on the first edit.
  chunk.fillColors.clear();
  Engine::Bounds bounds;
  // Without cells minY and maxY would still be infinite, so the bounds then keep their default.
  if (cellCount > 0)
    bounds = Engine::Bounds::FromMinMax(
        {cellSize_.x * static_cast<float>(rowBegin), minY, cellSize_.y * static_cast<float>(columnBegin)},
        {cellSize_.x * static_cast<float>(rowEnd), maxY, cellSize_.y * static_cast<float>(columnEnd)});
  const IndexPattern& pattern = patterns.For(cellCount);

  const std::string suffix = std::to_string(chunkRow) + "-" + std::to_string(chunkColumn);
  Engine::Transform* root = Root();
  const auto makeObject = [&](const std::string& name) {
    Engine::GameObject* go = Engine::GameObject::Create(name, gameObject()->GetScene());
    go->SetTag("EditorOnly");
    go->transform()->SetParent(root, false);
    go->transform()->SetLocalPosition(glm::vec3(0.0f));
    return go;
  };

  const std::string fillName = "GridCell: " + suffix;
  Engine::GameObject* fill = makeObject(fillName);
  auto* fillRenderer = fill->AddComponent<Engine::MeshRenderer>();
  auto* collider = fill->AddComponent<Engine::MeshCollider>();
  auto* fillFilter = fill->AddComponent<Engine::MeshFilter>();
  chunk.fillMesh = Engine::Mesh::Create(fillName);
  chunk.fillMesh->SetVertices(std::move(vertices));
  chunk.fillMesh->SetTriangles(pattern.triangles);
  chunk.fillMesh->SetColors32(std::span<const Engine::Color32>(pattern.grey));
  chunk.fillMesh->SetBounds(bounds);
  chunk.fillMesh->UploadMeshData();
  // The collider and the filter share the fill mesh, so a later height edit changes the data
  // behind both.
  collider->SetSharedMesh(chunk.fillMesh);
  chunk.collider = collider;
  fillFilter->SetSharedMesh(chunk.fillMesh);
  fillRenderer->SetSharedMaterial(Engine::Material::Create(kFillShader));

  const std::string outlineName = "GridOutline: " + suffix;
  Engine::GameObject* outline = makeObject(outlineName);
  auto* outlineRenderer = outline->AddComponent<Engine::MeshRenderer>();
  auto* outlineFilter = outline->AddComponent<Engine::MeshFilter>();
  chunk.outlineMesh = Engine::Mesh::Create(outlineName);
  chunk.outlineMesh->SetVertices(std::move(outlineVertices));
  chunk.outlineMesh->SetIndices(pattern.lines, Engine::MeshTopology::Lines);
  chunk.outlineMesh->SetBounds(bounds);
  chunk.outlineMesh->UploadMeshData();
  outlineFilter->SetSharedMesh(chunk.outlineMesh);
  outlineRenderer->SetSharedMaterial(Engine::Material::Create(kOutlineShader));
}

void AbstractSceneGrid::SetGridVisible(bool visible) {
  if (Engine::Transform* root = Root()) root->gameObject()->SetActive(visible);
}

// Asks the callback for a colour per cell and sends each chunk's colours once, which costs far
// fewer uploads than calling SetCellColor for every cell. Cells that are not stored reach the
// callback as a default cell.
void AbstractSceneGrid::FillGridColor(const CellFill& fill) {
  if (MeshesMissing()) UpdateMesh();
  const AbstractSceneCell empty;
  for (int i = 0; i < ChunkRows(); ++i) {
    for (int j = 0; j < ChunkColumns(); ++j) {
      Chunk& chunk = chunks_[static_cast<std::size_t>(j) +
                             static_cast<std::size_t>(ChunkColumns()) * static_cast<std::size_t>(i)];
      const int rowEnd = std::min(kChunkSize * (i + 1), row_);
      const int columnEnd = std::min(kChunkSize * (j + 1), column_);
      chunk.fillColors.resize(chunk.fillMesh->colors32().size());
      // Runs through the cells in the order BuildChunk wrote them, four vertices per cell, so no
      // slot lookup is needed.
      std::size_t v = 0;
      for (int r = kChunkSize * i; r < rowEnd; ++r) {
        for (int c = kChunkSize * j; c < columnEnd; ++c, v += 4) {
          const AbstractSceneCell* cell = GetCell(r, c);
          const Engine::Color32 color = Engine::Color32::FromColor(fill(cell ? *cell : empty));
          std::fill_n(chunk.fillColors.begin() + static_cast<std::ptrdiff_t>(v), 4, color);
        }
      }
      chunk.fillMesh->SetColors32(std::span<const Engine::Color32>(chunk.fillColors));
      chunk.fillMesh->UploadMeshData();
    }
  }
}

// Colours one cell's four vertices and sends the whole chunk's colours again. Returns false, with
// an error logged, for a position outside the grid.
bool AbstractSceneGrid::SetCellColor(int row, int column, Engine::Color32 color) {
  if (!InsideGrid(row, column)) {
    Engine::Debug::LogError("AbstractSceneGrid.SetCellColor: cell " + CellText(row, column) +
                            " is outside the " + std::to_string(row_) + " x " + std::to_string(column_) +
                            " grid of '" + gameObject()->Name() + "'");
    return false;
  }
  if (MeshesMissing()) UpdateMesh();
  const CellSlot slot = SlotOf(row, column);
  Chunk& chunk = chunks_[static_cast<std::size_t>(slot.chunk)];
  // After a build the chunk's copy is empty, so the sizes differ and the mesh's colours are taken
  // over first; the other cells thus keep theirs.
  if (chunk.fillColors.size() != chunk.fillMesh->colors32().size())
    chunk.fillColors = chunk.fillMesh->colors32();
  std::fill_n(chunk.fillColors.begin() + slot.firstVertex, 4, color);
  chunk.fillMesh->SetColors32(std::span<const Engine::Color32>(chunk.fillColors));
  chunk.fillMesh->UploadMeshData();
  return true;
}

// Copies the heights already stored in the cell into both meshes, so the caller changes the cell
// first and then calls this. Only y is written; x and z depend on the cell's position alone.
bool AbstractSceneGrid::UpdateCellHeight(int row, int column) {
  const AbstractSceneCell* cell = InsideGrid(row, column) ? GetCell(row, column) : nullptr;
  if (!cell) {
    Engine::Debug::LogError("AbstractSceneGrid.UpdateCellHeight: cell " + CellText(row, column) +
                            " is outside the " + std::to_string(row_) + " x " + std::to_string(column_) +
                            " grid of '" + gameObject()->Name() + "'");
    return false;
  }
  if (MeshesMissing()) UpdateMesh();
  const CellSlot slot = SlotOf(row, column);
  Chunk& chunk = chunks_[static_cast<std::size_t>(slot.chunk)];
  // In vertex order, with RB before LB, so that heights[k] belongs to vertex firstVertex + k.
  const float heights[4] = {cell->HeightLT, cell->HeightRT, cell->HeightRB, cell->HeightLB};
  // The meshes hold the only copy of the vertices: rewrite a copy and send it back.
  for (Engine::Mesh* mesh : {chunk.fillMesh.get(), chunk.outlineMesh.get()}) {
    std::vector<glm::vec3> vertices = mesh->vertices();
    for (int k = 0; k < 4; ++k)
      vertices[static_cast<std::size_t>(slot.firstVertex) + static_cast<std::size_t>(k)].y = heights[k];
    mesh->SetVertices(std::move(vertices));
    mesh->UploadMeshData();
  }
  // The collider was given the mesh with its earlier heights; without the refresh, picking could
  // still meet the old shape.
  if (Engine::MeshCollider* collider = chunk.collider.Get()) collider->Refresh();
  return true;
}

// The index is chunk column + ChunkColumns() * chunk row, as in SlotOf; outside the built chunks
// the result is null.
std::shared_ptr<Engine::Mesh> AbstractSceneGrid::FillMesh(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= chunks_.size()) return nullptr;
  return chunks_[static_cast<std::size_t>(index)].fillMesh;
}

std::shared_ptr<Engine::Mesh> AbstractSceneGrid::OutlineMesh(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= chunks_.size()) return nullptr;
  return chunks_[static_cast<std::size_t>(index)].outlineMesh;
}

}  // namespace Velmora
