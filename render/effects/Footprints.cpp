/*
 * Lays ground prints as quads in CPU-side arrays and hands those arrays to one mesh. Awake checks
 * the settings, sizes the arrays, precomputes the atlas corners, makes itself the current instance
 * and hooks UploadMesh to the before-render event. AddFootprint then writes only into the arrays
 * and sets a dirty flag, which UploadMesh clears when it copies everything to the mesh. A
 * component whose Awake returned early is never ready, so its AddFootprint does nothing; OnDestroy
 * undoes the hook and the instance only where they apply.
 */
#include "render/effects/Footprints.h"

#include <span>
#include <string>

#include "engine/core/ComponentFields.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/logging/LogSystem.h"

namespace Velmora {
void Footprints::RegisterComponentType() {
  Engine::ComponentRegistry::Register<Footprints>("Velmora.Footprints")
      .Field("maxFootprints", &Footprints::maxFootprints)
      .Field("groundOffset", &Footprints::groundOffset)
      .Field("printRow", &Footprints::printRow)
      .Field("printColumn", &Footprints::printColumn);
}

namespace {
// Named as soon as this file is linked too, so code that makes the type without the
// library's entry (tests, tools) finds it in templates.
const bool g_registered = (Footprints::RegisterComponentType(), true);

// Looked up on the first message and kept by reference, so static initialisation does not touch
// the log system.
Logger& Log() {
  static Logger& logger = LogSystem::GetLogger("Footprints");
  return logger;
}

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

}  // namespace

Footprints::Footprints() {
  (void)g_registered;
  SetName("Footprints");
}

// The copy allocates its own buffers and mesh when it wakes.
Footprints::Footprints(const Footprints& other)
    : MonoBehaviour(other),
      maxFootprints(other.maxFootprints),
      groundOffset(other.groundOffset),
      printRow(other.printRow),
      printColumn(other.printColumn) {}

void Footprints::Awake() {
  // A ring of no quads, or an atlas of no cells, would index past the buffers.
  const char* refused = maxFootprints <= 0 ? "maxFootprints"
                        : printRow <= 0    ? "printRow"
                        : printColumn <= 0 ? "printColumn"
                                           : nullptr;
  if (refused) {
    // Tests in the same order as the choice of name above, so name and value belong together. Only
    // the first bad setting is reported: with maxFootprints 0 and printRow -1 the message names
    // maxFootprints and 0.
    const int value = maxFootprints <= 0 ? maxFootprints : printRow <= 0 ? printRow : printColumn;
    Log().LogError("{0} must be at least 1, not {1}: no footprints are laid on {2}", refused, value,
                   gameObject()->Name());
    return;
  }
  auto* filter = gameObject()->GetComponent<Engine::MeshFilter>();
  if (!filter) {
    Log().LogError("{0} has no MeshFilter: no footprints are laid", gameObject()->Name());
    return;
  }

  const auto quads = static_cast<std::size_t>(maxFootprints);
  vertices_.assign(quads * 4, glm::vec3(0.0f));
  normals_.assign(quads * 4, glm::vec3(0.0f));
  uv_.assign(quads * 4, glm::vec2(0.0f));
  uv2_.assign(quads * 4, glm::vec2(0.0f));
  // Until a slot is written its six indices all point at vertex 0, so its triangles have no area
  // even after slot 0 holds a real print.
  triangles_.assign(quads * 6, 0);

  // A mesh already on the filter is reused, and the first upload replaces its contents.
  mesh_ = filter->sharedMesh();
  if (!mesh_) {
    mesh_ = Engine::Mesh::Create();
    filter->SetSharedMesh(mesh_);
  }
  mesh_->SetName("Footprints Mesh");
  mesh_->MarkDynamic();

  const float w = 1.0f / static_cast<float>(printColumn);
  const float h = 1.0f / static_cast<float>(printRow);
  // Cell corners are stored right-low, left-low, right-high, left-high. With 2 rows and 4 columns,
  // index 5 is row 1, column 1: entries 20 to 23 hold (0.5, 0.5), (0.25, 0.5), (0.5, 1) and (0.25,
  // 1).
  atlas_.clear();
  atlas_.reserve(static_cast<std::size_t>(printRow) * static_cast<std::size_t>(printColumn) * 4);
  for (int r = 0; r < printRow; ++r)
    for (int c = 0; c < printColumn; ++c) {
      const float u = w * static_cast<float>(c);
      const float v = h * static_cast<float>(r);
      atlas_.emplace_back(u + w, v);
      atlas_.emplace_back(u, v);
      atlas_.emplace_back(u + w, v + h);
      atlas_.emplace_back(u, v + h);
    }

  Engine::Debug::Assert(Instance() == nullptr,
                        "Footprints: another instance is live; the newest one is used");
  // Reached only after the checks passed, so a refused component leaves the former instance in
  // place.
  SetInstance(this);
  Engine::World::BeforeRender().Add(this, &Footprints::UploadMesh);
  hooked_ = true;
  ready_ = true;
}

void Footprints::OnDestroy() {
  if (hooked_) Engine::World::BeforeRender().Remove(this, &Footprints::UploadMesh);
  hooked_ = false;
  // A newer instance may have taken over; it stays.
  if (Instance() == this) SetInstance(nullptr);
}

void Footprints::AddFootprint(int printIndex, bool mirror, const glm::vec3& position,
                              const glm::vec3& forward, const glm::vec3& right, const glm::vec2& size,
                              float duration, float fadeout) {
  if (!ready_) return;
  // The bound comes from the current fields but atlas_ has the size they gave in Awake, so rows
  // and columns must not grow afterwards; the same holds for maxFootprints and the slot buffers.
  if (printIndex < 0 || printIndex >= printRow * printColumn) {
    Log().LogWarning("The print index is out of the range: {0}", printIndex);
    return;
  }
  // Half extents, so the quad is centred on the position; `forward` and `right` need unit length
  // for the size to hold.
  const glm::vec3 along = forward * (size.y / 2);
  const glm::vec3 across = right * (size.x / 2);
  const glm::vec3 lifted = position + kUp * groundOffset;
  const glm::vec3 corners[4] = {lifted + along - across, lifted + along + across, lifted - along - across,
                                lifted - along + across};

  // Through local pointers: the compiler need not reload the buffers after each store.
  const auto base = static_cast<std::size_t>(nextSlot_) * 4;
  glm::vec3* vertices = vertices_.data() + base;
  glm::vec3* normals = normals_.data() + base;
  glm::vec2* uv = uv_.data() + base;
  glm::vec2* uv2 = uv2_.data() + base;
  const glm::vec2* cell = atlas_.data() + static_cast<std::size_t>(printIndex) * 4;
  // Laid at level time 12 with duration 5 and fadeout 2, all four vertices carry (17, 2).
  const glm::vec2 expiry(Engine::Time::TimeSinceLevelLoad() + duration, fadeout);
  for (std::size_t k = 0; k < 4; ++k) {
    vertices[k] = corners[k];
    normals[k] = kUp;
    uv2[k] = expiry;
  }
  // Mirrored prints take the cell's corners in order, others swap them pairwise.
  if (mirror) {
    uv[0] = cell[0];
    uv[1] = cell[1];
    uv[2] = cell[2];
    uv[3] = cell[3];
  } else {
    uv[0] = cell[1];
    uv[1] = cell[0];
    uv[2] = cell[3];
    uv[3] = cell[2];
  }

  int* tri = triangles_.data() + static_cast<std::size_t>(nextSlot_) * 6;
  const int b = static_cast<int>(base);
  // Two triangles share the edge between corners 1 and 2 and wind the same way. Slot 3 starts at
  // vertex 12 and gets 12, 13, 14 and 14, 13, 15.
  tri[0] = b;
  tri[1] = b + 1;
  tri[2] = b + 2;
  tri[3] = b + 2;
  tri[4] = b + 1;
  tri[5] = b + 3;

  nextSlot_ = nextSlot_ + 1 == maxFootprints ? 0 : nextSlot_ + 1;
  dirty_ = true;
}

void Footprints::UploadMesh() {
  if (!dirty_ || !mesh_) return;
  dirty_ = false;
  mesh_->SetVertices(std::span<const glm::vec3>(vertices_));
  mesh_->SetNormals(std::span<const glm::vec3>(normals_));
  mesh_->SetTriangles(std::span<const int>(triangles_));
  mesh_->SetUV(std::span<const glm::vec2>(uv_));
  mesh_->SetUV2(std::span<const glm::vec2>(uv2_));
  mesh_->RecalculateBounds();
  mesh_->UploadMeshData();
}

}  // namespace Velmora
