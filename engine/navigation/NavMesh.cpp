/*
 * Answers walkability queries over one shared grid and moves agents along the paths found on it.
 * SetGrid installs the grid; SamplePosition and FindClosestEdge search it in growing square rings
 * around a point, while Raycast walks the cells under a segment. CalculatePath builds on these: it
 * snaps both ends to the grid, runs A* over the cells and straightens the result with Raycast. An
 * agent's SetDestination stores such a path, and its Update uses it up corner by corner.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Engine {
namespace {

struct NavState {
  NavGrid grid;
  bool hasData = false;
  bool hooked = false;
  int lastUpdateFrame = -1;  // frame whose navigation update has begun
};

// A function-local static, so the state exists on first use even when that comes during another
// file's static initialisation.
NavState& State() {
  static NavState s;
  return s;
}

// The pre-update hook is global state: a fresh world starts without it, its frame count
// from the start.
[[maybe_unused]] const bool kPreUpdateReset = [] {
  World::AddResetHook([] {
    NavMesh::onPreUpdate = nullptr;
    State().lastUpdateFrame = -1;
  });
  return true;
}();

bool InMask(int area, int areaMask) {
  // The range test comes first because a shift by a negative count, or by 32 or more, is
  // undefined. Area 3 with mask 8 gives (8 >> 3) & 1 = 1 and passes.
  return area >= 0 && area < 32 && ((static_cast<unsigned>(areaMask) >> area) & 1u) != 0;
}

// The nearest point of a cell's square to p, and its distance.
float CellDistance(const NavGrid& g, int c, int r, const Vector3& p, Vector3& nearest) {
  const float s = g.CellSize();
  const float x0 = g.Origin().x + static_cast<float>(c) * s, z0 = g.Origin().z + static_cast<float>(r) * s;
  // Height counts towards the distance: a point 3 above the cell's square is 3 away even when
  // directly over it.
  nearest = Vector3(std::clamp(p.x, x0, x0 + s), g.Height(c, r), std::clamp(p.z, z0, z0 + s));
  return glm::length(p - nearest);
}

// The least horizontal distance from p (inside cell (cc, cr)) to any cell of ring k.
float RingBound(const NavGrid& g, int cc, int cr, int k, const Vector3& p) {
  if (k == 0) return 0;
  const float s = g.CellSize();
  // These are the inner borders of ring k. With origin 0, size 1 and p.x = 2.3 (cc = 2), ring 1
  // gives 2 and 3, so gaps of 0.3 and 0.7; ring 2 gives gaps of 1.3 and 1.7. Leaving height out
  // can only make the bound smaller, so a search that stops on it misses nothing.
  const float lx = g.Origin().x + static_cast<float>(cc - k + 1) * s,
              hx = g.Origin().x + static_cast<float>(cc + k) * s;
  const float lz = g.Origin().z + static_cast<float>(cr - k + 1) * s,
              hz = g.Origin().z + static_cast<float>(cr + k) * s;
  return std::min({p.x - lx, hx - p.x, p.z - lz, hz - p.z});
}

// Visits the cells of ring k around (cc, cr) that lie in the grid.
template <class F>
void ForRing(const NavGrid& g, int cc, int cr, int k, F&& f) {
  auto visit = [&](int c, int r) {
    if (g.InGrid(c, r)) f(c, r);
  };
  if (k == 0) {
    visit(cc, cr);
    return;
  }
  // The two rows take the corners and the column loop below leaves them out, so none of the 8k
  // cells is visited twice.
  for (int c = cc - k; c <= cc + k; ++c) {
    visit(c, cr - k);
    visit(c, cr + k);
  }
  for (int r = cr - k + 1; r <= cr + k - 1; ++r) {
    visit(cc - k, r);
    visit(cc + k, r);
  }
}

// Rings far enough to cover the whole grid from (cc, cr).
int MaxRing(const NavGrid& g, int cc, int cr) {
  // The centre may lie outside the grid, hence the absolute values: with 10 columns and cc = -3,
  // the last column is in ring |9 + 3| = 12.
  return std::max({std::abs(cc), std::abs(cr), std::abs(g.Cols() - 1 - cc), std::abs(g.Rows() - 1 - cr)});
}

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  if (len2 <= 1e-12f) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// How far a path end, warp target or agent may be from a walkable cell and still be matched to it:
// cell size 0.5 gives 2, size 3 gives 6.
float SnapRange(const NavGrid& g) { return std::max(2.0f * g.CellSize(), 2.0f); }

}  // namespace

// ---------------------------------------------------------------------------------

NavGrid::NavGrid(const Vector3& origin, float cellSize, int cols, int rows)
    : origin_(origin),
      cellSize_(cellSize > 0 ? cellSize : 1),
      cols_(std::max(cols, 0)),
      rows_(std::max(rows, 0)) {
  // Cells start in area 0 at the origin's height. Negative counts were raised to 0 above, which
  // leaves an empty grid.
  area_.assign(static_cast<size_t>(cols_) * static_cast<size_t>(rows_), 0);
  height_.assign(area_.size(), origin.y);
}

void NavGrid::SetArea(int col, int row, int area) {
  // An area outside 0 to 31 has no mask bit and is stored as -1, which InMask refuses for every
  // mask. Writes outside the grid are dropped.
  if (InGrid(col, row)) area_[Index(col, row)] = static_cast<int8_t>(area < 0 || area > 31 ? -1 : area);
}

void NavGrid::SetHeight(int col, int row, float height) {
  if (InGrid(col, row)) height_[Index(col, row)] = height;
}

void NavGrid::SetBlock(int col0, int row0, int col1, int row1, bool walkable) {
  for (int r = row0; r <= row1; ++r)
    for (int c = col0; c <= col1; ++c) SetWalkable(c, r, walkable);
}

bool NavGrid::Walkable(int col, int row, int areaMask) const { return InMask(Area(col, row), areaMask); }

Vector3 NavGrid::CellCenter(int col, int row) const {
  return {origin_.x + (static_cast<float>(col) + 0.5f) * cellSize_, Height(col, row),
          origin_.z + (static_cast<float>(row) + 0.5f) * cellSize_};
}

void NavGrid::CellOf(float x, float z, int& col, int& row) const {
  // A plain cast would round towards zero and put a point half a cell left of the origin in column
  // 0 instead of -1. The result may lie outside the grid.
  col = static_cast<int>(std::floor((x - origin_.x) / cellSize_));
  row = static_cast<int>(std::floor((z - origin_.z) / cellSize_));
}

// ---------------------------------------------------------------------------------

void NavMesh::SetGrid(NavGrid grid) {
  NavState& s = State();
  s.grid = std::move(grid);
  s.hasData = true;
  // Clear leaves this flag set, so the reset hook is added once however many grids are installed.
  if (!s.hooked) {
    s.hooked = true;
    World::AddResetHook([] { NavMesh::Clear(); });
  }
}

void NavMesh::Clear() {
  State().grid = NavGrid();
  State().hasData = false;
}

bool NavMesh::HasData() { return State().hasData; }
const NavGrid& NavMesh::Grid() { return State().grid; }

bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  // Written as a negation so that a NaN distance is refused along with negative ones.
  if (!HasData() || !(maxDistance >= 0)) return false;
  const NavGrid& g = Grid();
  int cc, cr;
  g.CellOf(source.x, source.z, cc, cr);
  // Ring k starts at least k - 1 cells away, so one ring beyond the rounded-up range is enough:
  // range 2 at size 1 tries rings 0 to 3.
  const int kMax = std::min(MaxRing(g, cc, cr), static_cast<int>(std::ceil(maxDistance / g.CellSize())) + 1);
  float best = maxDistance;
  bool found = false;
  for (int k = 0; k <= kMax; ++k) {
    if (RingBound(g, cc, cr, k, source) > best) break;
    ForRing(g, cc, cr, k, [&](int c, int r) {
      if (!g.Walkable(c, r, areaMask)) return;
      Vector3 q;
      const float d = CellDistance(g, c, r, source, q);
      // A first find may lie exactly at the limit; after that only a strictly closer cell replaces
      // it, so the first one visited wins a tie.
      if (d <= best && (!found || d < hit.distance)) {
        found = true;
        best = d;
        hit.position = q;
        hit.distance = d;
        hit.mask = 1 << g.Area(c, r);
      }
    });
  }
  if (found) {
    hit.hit = true;
    hit.normal = Vector3(0, 1, 0);
  }
  return found;
}

bool NavMesh::FindClosestEdge(const Vector3& source, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  if (!HasData()) return false;
  const NavGrid& g = Grid();
  int cc, cr;
  g.CellOf(source.x, source.z, cc, cr);
  const int kMax = MaxRing(g, cc, cr);
  const float s = g.CellSize();
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int k = 0; k <= kMax; ++k) {
    if (RingBound(g, cc, cr, k, source) > best) break;
    ForRing(g, cc, cr, k, [&](int c, int r) {
      if (!g.Walkable(c, r, areaMask)) return;
      const float x0 = g.Origin().x + static_cast<float>(c) * s,
                  z0 = g.Origin().z + static_cast<float>(r) * s;
      const float h = g.Height(c, r);
      for (const auto& side : kSides) {
        // A side is an edge when the cell across it fails the mask, so the border with an excluded
        // area counts as much as one with a blocked cell.
        if (g.Walkable(c + side[0], r + side[1], areaMask)) continue;
        Vector3 a, b;
        if (side[0] != 0) {
          const float x = side[0] < 0 ? x0 : x0 + s;
          a = {x, h, z0};
          b = {x, h, z0 + s};
        } else {
          const float z = side[1] < 0 ? z0 : z0 + s;
          a = {x0, h, z};
          b = {x0 + s, h, z};
        }
        const Vector3 q = ClosestOnSegment(source, a, b);
        const float d = glm::length(source - q);
        if (d < best) {
          best = d;
          found = true;
          hit.position = q;
          hit.distance = d;
          // Points from the edge back into the walkable cell: the side {1, 0} gives (-1, 0, 0).
          hit.normal = Vector3(static_cast<float>(-side[0]), 0, static_cast<float>(-side[1]));
          hit.mask = 1 << g.Area(c, r);
        }
      }
    });
  }
  hit.hit = found;
  return found;
}

// Returns true when the way is blocked, and false when the target is reached or no grid is set.
// Only x and z steer the walk.
bool NavMesh::Raycast(const Vector3& source, const Vector3& target, NavMeshHit& hit, int areaMask) {
  hit = NavMeshHit{};
  if (!HasData()) return false;
  const NavGrid& g = Grid();
  int c, r;
  g.CellOf(source.x, source.z, c, r);
  if (!g.Walkable(c, r, areaMask)) {
    hit.hit = true;
    hit.position = source;
    hit.distance = 0;
    return true;
  }
  // Amanatides-Woo over the cells the segment crosses in x-z.
  const float s = g.CellSize();
  const float dx = target.x - source.x, dz = target.z - source.z;
  const float len = std::sqrt(dx * dx + dz * dz);
  int tc, tr;
  g.CellOf(target.x, target.z, tc, tr);
  const int stepC = dx > 0 ? 1 : (dx < 0 ? -1 : 0), stepR = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
  const float inf = std::numeric_limits<float>::infinity();
  auto boundary = [&](int cell, int step, float o, float p) {
    return o + static_cast<float>(cell + (step > 0 ? 1 : 0)) * s - p;
  };
  // tMax is the fraction of the segment at which the next grid line is crossed, tDelta the
  // fraction between lines. From x = 2.3 to 5.3 at size 1 and origin 0, the first is (3 - 2.3) / 3
  // = 0.23 and each further column adds 0.33. An axis without movement gets infinity and is not
  // stepped.
  float tMaxC = stepC != 0 ? boundary(c, stepC, g.Origin().x, source.x) / dx : inf;
  float tMaxR = stepR != 0 ? boundary(r, stepR, g.Origin().z, source.z) / dz : inf;
  const float tDeltaC = stepC != 0 ? s / std::abs(dx) : inf, tDeltaR = stepR != 0 ? s / std::abs(dz) : inf;
  while (c != tc || r != tr) {
    float t;
    int nc = c, nr = r;
    // On a tie the segment passes through a cell corner and the row steps first, so the cell at
    // (c, r + stepR) must be walkable as well.
    if (tMaxC < tMaxR) {
      t = tMaxC;
      nc += stepC;
      tMaxC += tDeltaC;
    } else {
      t = tMaxR;
      nr += stepR;
      tMaxR += tDeltaR;
    }
    if (t > 1) break;  // rounding at the last boundary
    if (!g.Walkable(nc, nr, areaMask)) {
      hit.hit = true;
      // The hit lies on the border line, with the height and area mask of the last walkable cell,
      // not of the blocking one.
      hit.position = Vector3(source.x + dx * t, g.Height(c, r), source.z + dz * t);
      hit.distance = len * t;
      hit.normal =
          nc != c ? Vector3(static_cast<float>(-stepC), 0, 0) : Vector3(0, 0, static_cast<float>(-stepR));
      hit.mask = 1 << g.Area(c, r);
      return true;
    }
    c = nc;
    r = nr;
  }
  hit.position = Vector3(target.x, g.Height(c, r), target.z);
  hit.distance = len;
  hit.mask = 1 << std::max(g.Area(c, r), 0);
  return false;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
  path.ClearCorners();
  if (!HasData()) return false;
  const NavGrid& g = Grid();
  NavMeshHit from, to;
  if (!SamplePosition(source, from, SnapRange(g), areaMask) ||
      !SamplePosition(target, to, SnapRange(g), areaMask))
    return false;
  int sc, sr, gc, gr;
  g.CellOf(from.position.x, from.position.z, sc, sr);
  g.CellOf(to.position.x, to.position.z, gc, gr);
  // A point on a cell's far border belongs to the next cell: keep it on a walkable one.
  auto settle = [&](int& c, int& r, const Vector3& p) {
    if (g.Walkable(c, r, areaMask)) return;
    for (int dc = -1; dc <= 1; ++dc)
      for (int dr = -1; dr <= 1; ++dr) {
        Vector3 q;
        // With size 1, a point snapped to x = 3 on the right border of column 2 is put in column 3
        // by CellOf; dc = -1 finds column 2 touching it.
        if (g.Walkable(c + dc, r + dr, areaMask) && CellDistance(g, c + dc, r + dr, p, q) < 1e-4f) {
          c += dc;
          r += dr;
          return;
        }
      }
  };
  settle(sc, sr, from.position);
  settle(gc, gr, to.position);

  const int cols = g.Cols();
  const size_t n = static_cast<size_t>(cols) * static_cast<size_t>(g.Rows());
  auto id = [&](int c, int r) {
    return static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c);
  };
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> parent(n, -1);
  std::vector<char> closed(n, 0);
  auto heuristic = [&](int c, int r) {
    const float ax = static_cast<float>(std::abs(c - gc)), az = static_cast<float>(std::abs(r - gr));
    // The cost over open ground in cell units, so it does not overestimate: 3 columns and 1 row
    // away gives 3 + 0.414, the same as one diagonal and two straight steps.
    return std::max(ax, az) + (1.41421356f - 1.0f) * std::min(ax, az);
  };
  using Item = std::pair<float, size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  cost[id(sc, sr)] = 0;
  open.push({heuristic(sc, sr), id(sc, sr)});
  bool reached = false;
  while (!open.empty()) {
    const size_t cur = open.top().second;
    open.pop();
    // A cell is pushed again whenever its cost drops, so outdated entries surface later and are
    // skipped here.
    if (closed[cur]) continue;
    closed[cur] = 1;
    const int c = static_cast<int>(cur % static_cast<size_t>(cols)),
              r = static_cast<int>(cur / static_cast<size_t>(cols));
    if (c == gc && r == gr) {
      reached = true;
      break;
    }
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dr = -1; dr <= 1; ++dr) {
        if (dc == 0 && dr == 0) continue;
        const int nc = c + dc, nr = r + dr;
        if (!g.Walkable(nc, nr, areaMask)) continue;
        // A diagonal step needs both cells beside it walkable; otherwise the path would cut across
        // the corner of a blocked cell.
        if (dc != 0 && dr != 0 && (!g.Walkable(c + dc, r, areaMask) || !g.Walkable(c, r + dr, areaMask)))
          continue;
        const size_t ni = id(nc, nr);
        const float step = (dc != 0 && dr != 0) ? 1.41421356f : 1.0f;
        if (cost[cur] + step < cost[ni]) {
          cost[ni] = cost[cur] + step;
          parent[ni] = static_cast<int>(cur);
          open.push({cost[ni] + heuristic(nc, nr), ni});
        }
      }
    }
  }
  if (!reached) return false;
  std::vector<size_t> cells;
  // The start's parent stays -1, which ends this walk from goal to start.
  for (int at = static_cast<int>(id(gc, gr)); at >= 0; at = parent[static_cast<size_t>(at)])
    cells.push_back(static_cast<size_t>(at));
  std::reverse(cells.begin(), cells.end());
  auto center = [&](size_t i) {
    return g.CellCenter(static_cast<int>(i % static_cast<size_t>(cols)),
                        static_cast<int>(i / static_cast<size_t>(cols)));
  };
  // Pull the string: from each corner go to the farthest cell still in a straight walk.
  std::vector<Vector3> corners{from.position};
  size_t at = 0;
  NavMeshHit probe;
  while (true) {
    if (!Raycast(corners.back(), to.position, probe, areaMask)) break;
    // When no farther cell is in straight reach, the next one in the chain is taken, so `at` grows
    // each round and the loop ends.
    size_t next = at + 1;
    for (size_t j = cells.size() - 1; j > at + 1; --j) {
      if (!Raycast(corners.back(), center(cells[j]), probe, areaMask)) {
        next = j;
        break;
      }
    }
    if (next >= cells.size()) break;
    corners.push_back(center(cells[next]));
    at = next;
    if (at + 1 >= cells.size()) break;
  }
  // The path ends at the snapped target, which can differ from the point asked for.
  corners.push_back(to.position);
  path.corners_ = std::move(corners);
  path.status_ = NavMeshPathStatus::PathComplete;
  return true;
}

// ---------------------------------------------------------------------------------

bool NavMeshAgent::Warp(const Vector3& position) {
  NavMeshHit hit;
  if (!NavMesh::HasData() ||
      !NavMesh::SamplePosition(position, hit, SnapRange(NavMesh::Grid()), NavMesh::AllAreas))
    return false;
  // Reached only once a landing point is found, so a failed warp keeps both the old path and the
  // position.
  ResetPath();
  transform()->SetPosition(hit.position);
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // The old path goes first, so a failed call leaves the agent with no path, though destination_
  // already holds the new target.
  ResetPath();
  destination_ = target;
  if (!NavMesh::CalculatePath(transform()->Position(), target, NavMesh::AllAreas, path_)) return false;
  hasPath_ = true;
  // Corner 0 is the snapped start, so walking begins towards corner 1.
  nextCorner_ = 1;
  return true;
}

void NavMeshAgent::ResetPath() {
  path_.ClearCorners();
  hasPath_ = false;
  nextCorner_ = 0;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_) return 0;
  const auto& cs = path_.corners();
  float d = 0;
  Vector3 at = transform()->Position();
  for (size_t i = nextCorner_; i < cs.size(); ++i) {
    d += glm::length(cs[i] - at);
    at = cs[i];
  }
  return d;
}

bool NavMeshAgent::isOnNavMesh() const {
  NavMeshHit hit;
  return NavMesh::HasData() &&
         NavMesh::SamplePosition(transform()->Position(), hit, SnapRange(NavMesh::Grid()), NavMesh::AllAreas);
}

NavMesh::PreUpdateHook NavMesh::onPreUpdate;

void NavMesh::BeginFrameUpdate() {
  const int frame = Time::FrameCount();
  if (frame == State().lastUpdateFrame) return;
  // Marked before the hook runs, so a nested call from inside it returns at once; later agents in
  // the same frame return above.
  State().lastUpdateFrame = frame;
  if (onPreUpdate) onPreUpdate();
}

void NavMeshAgent::Update() {
  // Idle and stopped agents leave before the frame update, so they do not trigger the hook.
  if (!hasPath_ || isStopped_) return;
  NavMesh::BeginFrameUpdate();
  const auto& cs = path_.corners();
  float budget = speed_ * Time::DeltaTime();
  Vector3 at = transform()->Position();
  while (nextCorner_ < cs.size() && budget > 0) {
    const Vector3 to = cs[nextCorner_] - at;
    const float len = glm::length(to);
    // Speed 4 over 0.5 seconds gives a budget of 2: a corner 0.5 away is passed, and the remaining
    // 1.5 covers 0.3 of a following leg of length 5. A corner at zero distance is taken here, so
    // the division below never sees a zero length.
    if (len <= budget) {
      at = cs[nextCorner_++];
      budget -= len;
    } else {
      at += to * (budget / len);
      budget = 0;
    }
  }
  // Must come before the test below, because remainingDistance measures from the transform's
  // position.
  transform()->SetPosition(at);
  if (nextCorner_ >= cs.size() || remainingDistance() <= stoppingDistance_) {
    hasPath_ = false;
  }
}

}  // namespace Engine
