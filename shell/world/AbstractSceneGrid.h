#pragma once
// An editable grid of cells laid over the ground of a scene. Each cell keeps its four
// corner heights (relative to the grid's own height); the grid fits them to the
// ground with downward rays and draws the cells as coloured quads with outlines that
// follow the terrain, in chunks of at most 64 x 64 cells, so one cell can be
// recoloured or re-heightened by rewriting only its chunk. Concrete grids supply the
// cell storage and the cell type. The meshes live under a child "SceneGridRoot" that
// is rebuilt while editing and never saved. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/mesh/MeshCollider.h"
#include "engine/render/Mesh.h"

namespace Velmora {

// One cell: its four corner heights, relative to the grid. Concrete grids derive their
// own cell type with what the cell means.
class AbstractSceneCell {
 public:
  AbstractSceneCell() = default;
  AbstractSceneCell(const AbstractSceneCell&) = default;
  AbstractSceneCell& operator=(const AbstractSceneCell&) = default;
  virtual ~AbstractSceneCell() = default;

  float HeightLT = 0;
  float HeightRT = 0;
  float HeightLB = 0;
  float HeightRB = 0;
};

class AbstractSceneGrid : public Engine::Component {
 public:
  using CellArray = std::vector<std::unique_ptr<AbstractSceneCell>>;
  using CellFill = std::function<Engine::Color(const AbstractSceneCell&)>;

  static constexpr int kChunkSize = 64;
  static constexpr std::string_view kRootName = "SceneGridRoot";
  static constexpr std::string_view kFillShader = "Velmora/Editor/GridCell";
  static constexpr std::string_view kOutlineShader = "Velmora/Editor/GridOutline";
  static constexpr Engine::Color32 kDefaultColor{127, 127, 127, 255};

  int Row() const { return row_; }
  int Column() const { return column_; }
  const glm::vec2& CellSize() const { return cellSize_; }
  void SetCellSize(const glm::vec2& size) { cellSize_ = size; }
  int GroundMask() const { return groundMask_; }
  void SetGroundMask(int mask) { groundMask_ = mask; }
  bool Editing() const { return editing_; }
  void SetEditing(bool editing) { editing_ = editing; }

  // Sizes the cells when they are missing or do not match the counts (a count of 0
  // becomes 32), finds or makes the root, builds the meshes when they are missing and
  // shows them while editing.
  void Initialize();
  // New counts; cells inside both the old and the new size are kept. Negative counts
  // are refused with an error.
  void Resize(int row, int column);
  // Null outside the grid.
  AbstractSceneCell* GetCell(int row, int column);

  // Corner positions in the root's space. Outside the grid: an assertion line and zero.
  glm::vec3 GetCellPositionLT(int row, int column);
  glm::vec3 GetCellPositionRT(int row, int column);
  glm::vec3 GetCellPositionLB(int row, int column);
  glm::vec3 GetCellPositionRB(int row, int column);

  // Every corner from the ground below it (ignoring the grid's own objects), then the
  // meshes again.
  void FitToGround();
  // The ground's height at world (x, z) relative to the grid: the highest hit of a
  // downward ray on `GroundMask` outside the grid's own objects, 0 without one.
  float GroundHeight(float x, float z) const;

  // Destroys the root's children and builds the fill and outline mesh of every chunk;
  // every cell is grey afterwards.
  void UpdateMesh();
  void SetGridVisible(bool visible);
  // Colours every cell by `fill`, one upload per chunk.
  void FillGridColor(const CellFill& fill);
  // One cell's colour, or its heights into both meshes of its chunk. A cell outside
  // the grid is refused with an error; the result says whether anything changed.
  bool SetCellColor(int row, int column, Engine::Color32 color);
  bool UpdateCellHeight(int row, int column);

  // The root's transform, or null before Initialize.
  Engine::Transform* Root() const;
  // ceil(row / 64) x ceil(column / 64).
  int ChunkCount() const;
  // The meshes of chunk `index` (row-major over chunks); null when not built.
  std::shared_ptr<Engine::Mesh> FillMesh(int index) const;
  std::shared_ptr<Engine::Mesh> OutlineMesh(int index) const;

 protected:
  // The cell storage, row-major (cell (r, c) at c + r * Column()); null when the grid
  // has none yet.
  virtual CellArray* Cells() = 0;
  virtual void SetCells(CellArray cells) = 0;
  virtual std::unique_ptr<AbstractSceneCell> CreateCell() = 0;

  // Saved with the scene by the concrete grid.
  int row_ = 0;
  int column_ = 0;
  glm::vec2 cellSize_{0.5f, 0.5f};
  int groundMask_ = 256;
  bool editing_ = true;

 private:
  struct Chunk {
    std::shared_ptr<Engine::Mesh> fillMesh;
    // The fill colours, uploaded whole after each change; empty until the first edit
    // after a build (the mesh starts grey).
    std::vector<Engine::Color32> fillColors;
    std::shared_ptr<Engine::Mesh> outlineMesh;
    // Picks the chunk's cells: it must see every change of the fill mesh's vertices.
    Engine::Ref<Engine::MeshCollider> collider;
  };
  struct IndexPattern {
    std::size_t cellCount = 0;
    std::vector<int> triangles;
    std::vector<int> lines;
    std::vector<Engine::Color32> grey;  // the starting colours, one per vertex
  };
  struct IndexPatterns {
    std::vector<IndexPattern> patterns;
    const IndexPattern& For(std::size_t cellCount);
  };
  struct CellSlot {
    int chunk = 0;
    int firstVertex = 0;
  };

  int ChunkRows() const;
  int ChunkColumns() const;
  bool MeshesMissing() const;
  bool InsideGrid(int row, int column) const;
  CellSlot SlotOf(int row, int column) const;
  // Copies what fits of `old` (laid out as oldRow x oldColumn) into a row x column array.
  CellArray Rebuild(CellArray* old, int oldRow, int oldColumn, int row, int column);
  Engine::Transform* EnsureRoot();
  void BuildChunk(int chunkRow, int chunkColumn, Chunk& chunk, IndexPatterns& patterns);
  bool CheckCorner(const char* what, int row, int column);
  // The world height of the ground at (x, z), 0 without any.
  float GroundTop(float x, float z) const;
  // The same at (x, z0 + dz * i) for every slot i of `tops`.
  void SampleGround(float x, float z0, float dz, std::vector<float>& tops) const;

  Engine::Ref<Engine::GameObject> root_;
  std::vector<Chunk> chunks_;
  // The counts the chunks were built for: cells past them have no vertices yet.
  int builtRow_ = 0;
  int builtColumn_ = 0;
};

}  // namespace Velmora
