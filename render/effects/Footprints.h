#pragma once
// Every footprint of a scene as one mesh: a ring buffer of `maxFootprints` quads laid on
// the ground, each showing one cell of a footprint atlas (printRow × printColumn cells)
// and carrying in its second UVs (expiry in level time, fade-out seconds) for the shader
// to fade it. When the ring is full the oldest quad is overwritten; quads never written
// stay at zero (degenerate, invisible).
//
// The buffers are allocated once, when the component wakes. A print rewrites its quad in
// place; the mesh receives the arrays and its new bounds once per frame in which prints
// were laid (before rendering), so many prints in one frame cost one upload.
// Main thread only.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"

namespace Velmora {

class Footprints : public Engine::MonoBehaviour {
 public:
  // Names the type (with its template fields) for content.
  static void RegisterComponentType();

  Footprints();
  Footprints(const Footprints& other);

  // Read when the component wakes.
  int maxFootprints = 256;
  float groundOffset = 0.02f;  // along world up
  int printRow = 2;
  int printColumn = 4;

  // The live instance, or null.
  static Footprints* Instance() { return instance_.Get(); }
  static void SetInstance(Footprints* footprints) { instance_ = footprints; }

  // size.x is the width along `right`, size.y the length along `forward`. A print index
  // outside the atlas is logged and ignored.
  void AddFootprint(int printIndex, bool mirror, const glm::vec3& position, const glm::vec3& forward,
                    const glm::vec3& right, const glm::vec2& size, float duration, float fadeout);

  // Gives the mesh what was laid since the last upload (the frame does it by itself).
  void UploadMesh();

  // False when the component refused its settings (it then lays nothing).
  bool IsReady() const { return ready_; }
  const std::shared_ptr<Engine::Mesh>& mesh() const { return mesh_; }
  int NextSlot() const { return nextSlot_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline Engine::Ref<Footprints> instance_;

  std::shared_ptr<Engine::Mesh> mesh_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec2> uv2_;
  std::vector<int> triangles_;
  std::vector<glm::vec2> atlas_;  // four corners per cell, row-major
  int nextSlot_ = 0;
  bool ready_ = false;
  bool dirty_ = false;
  bool hooked_ = false;
};

}  // namespace Velmora
