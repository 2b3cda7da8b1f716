#pragma once
// Navigation stand-in: the walkable surface is one grid of square cells over x-z; a
// cell is walkable in one area (0..31) at its own height, or not walkable. Queries
// take an area mask (NavMesh::AllAreas for every area) and treat a cell of an area
// outside the mask as not walkable. Paths are A* over the cells (eight neighbours, no
// cutting of blocked corners), pulled straight where the surface allows. The grid is
// process-wide and goes with World::Reset. Main thread only.
//
// The navigation update of a frame is the agents' moves; in a frame where an agent
// moves, NavMesh::onPreUpdate runs once, before the first agent moves.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"

namespace Engine {

struct NavMeshHit {
  Vector3 position{std::numeric_limits<float>::infinity()};
  Vector3 normal{0, 0, 0};
  float distance = std::numeric_limits<float>::infinity();
  int mask = 0;  // the area bit of the cell found
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
 public:
  const std::vector<Vector3>& corners() const { return corners_; }
  NavMeshPathStatus status() const { return status_; }
  void ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
  }

 private:
  friend class NavMesh;
  std::vector<Vector3> corners_;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

class NavGrid {
 public:
  NavGrid() = default;
  // `cols` x `rows` cells of `cellSize` from the corner (origin.x, origin.z), all
  // walkable in area 0 at height origin.y.
  NavGrid(const Vector3& origin, float cellSize, int cols, int rows);

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  float CellSize() const { return cellSize_; }
  const Vector3& Origin() const { return origin_; }
  bool InGrid(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }

  // Out-of-range cells are ignored.
  void SetWalkable(int col, int row, bool walkable) { SetArea(col, row, walkable ? 0 : -1); }
  void SetArea(int col, int row, int area);  // -1: not walkable
  void SetHeight(int col, int row, float height);
  // Every cell of the block [col0, col1] x [row0, row1].
  void SetBlock(int col0, int row0, int col1, int row1, bool walkable);

  int Area(int col, int row) const { return InGrid(col, row) ? area_[Index(col, row)] : -1; }
  bool Walkable(int col, int row, int areaMask) const;
  float Height(int col, int row) const { return InGrid(col, row) ? height_[Index(col, row)] : origin_.y; }
  Vector3 CellCenter(int col, int row) const;
  // The cell under (x, z) even outside the grid (then InGrid says no).
  void CellOf(float x, float z, int& col, int& row) const;

 private:
  size_t Index(int col, int row) const {
    return static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col);
  }
  Vector3 origin_{0, 0, 0};
  float cellSize_ = 1;
  int cols_ = 0, rows_ = 0;
  std::vector<int8_t> area_;
  std::vector<float> height_;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  using PreUpdateHook = Delegate<"Engine.NavMesh.PreUpdateHook", void()>;
  // Run before the navigation update of each frame that has one. A world reset unsets it.
  static PreUpdateHook onPreUpdate;
  // Starts the navigation update of the current frame: runs onPreUpdate the first time
  // in the frame. The agents call it before they move.
  static void BeginFrameUpdate();

  static void SetGrid(NavGrid grid);
  static void Clear();
  static bool HasData();
  static const NavGrid& Grid();

  // The nearest point of the surface within `maxDistance` of `source`.
  static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask);
  // The nearest point on the border of the walkable surface; `hit.normal` points from
  // the border into the surface. False without a walkable cell.
  static bool FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask);
  // Walks the surface in a straight line from `source` (taken at its cell) towards
  // `target`; true when the walk stops early at a border, which `hit.position` gives;
  // false with `hit.position` at the target when it gets through. A source off the
  // surface stops at once; without any surface there is nothing to walk: false.
  static bool Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask);
  // A complete path from `source` to `target`, both taken onto the surface within
  // two cells (at least 2 units); false (and an invalid, empty path) when either is
  // off the surface or no walk joins them.
  static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
};

// Moves its object along navigation paths at `speed` units a second, on Update.
class NavMeshAgent : public Component {
 public:
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped) { isStopped_ = stopped; }

  // Onto the surface near `position`; false (and no move) when it is off the surface.
  bool Warp(const Vector3& position);
  // Plans a path from where the agent stands; false (and no path) when none exists.
  bool SetDestination(const Vector3& target);
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  const NavMeshPath& path() const { return path_; }
  const Vector3& destination() const { return destination_; }
  float remainingDistance() const;
  bool isOnNavMesh() const;

  void Update() override;

 private:
  friend void RegisterNavigationComponentTypes();
  float speed_ = 3.5f;
  float stoppingDistance_ = 0;
  bool isStopped_ = false;
  NavMeshPath path_;
  Vector3 destination_{0, 0, 0};
  size_t nextCorner_ = 0;
  bool hasPath_ = false;
};

}  // namespace Engine
