#pragma once
// Meshes as the engine keeps them on the CPU side: vertex streams (positions,
// normals, colours, two UV sets), index lists per sub-mesh with their topology, and
// the bounding box. The stand-in draws nothing; it counts uploads so callers can
// check that a mesh was sent to the GPU once per change. Meshes are engine objects
// owned by shared pointers, like materials. Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

// An axis-aligned box by centre and half size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};

  Bounds() = default;
  // From the centre and the full size, as the engine's constructor takes them.
  Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& mn, const glm::vec3& mx);

  glm::vec3 size() const { return extents * 2.0f; }
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  void SetMinMax(const glm::vec3& mn, const glm::vec3& mx);
  // Grows the box to hold the point or the other box.
  void Encapsulate(const glm::vec3& p);
  void Encapsulate(const Bounds& b);
  // Closed on every face.
  bool Contains(const glm::vec3& p) const;
  bool Intersects(const Bounds& b) const;
  bool operator==(const Bounds&) const = default;
};

enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

class Mesh : public Object {
 public:
  Mesh() : Object("") {}
  explicit Mesh(std::string name) : Object(std::move(name)) {}
  // The engine's Instantiate(mesh): the same data under a new identity.
  Mesh(const Mesh& source);
  static std::shared_ptr<Mesh> Create(std::string name = {}) {
    return std::make_shared<Mesh>(std::move(name));
  }

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<glm::vec3> v) { vertices_ = std::move(v); }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  void SetNormals(std::vector<glm::vec3> v) { normals_ = std::move(v); }
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> v) { colors_ = std::move(v); }
  // The vertex colours in 8-bit channels; the stand-in keeps this stream apart from
  // colors(), so a mesh is read back in the form it was written.
  const std::vector<Color32>& colors32() const { return colors32_; }
  void SetColors32(std::vector<Color32> v) { colors32_ = std::move(v); }
  // Copies into the stream's own storage (no reallocation once it is large enough).
  void SetColors32(std::span<const Color32> v) { colors32_.assign(v.begin(), v.end()); }
  // UV channel 0 and 1, as two-component (uv) and four-component (uv2) streams.
  const std::vector<glm::vec2>& uv() const { return uv_; }
  void SetUV(std::vector<glm::vec2> v) { uv_ = std::move(v); }
  const std::vector<glm::vec4>& uv2() const { return uv2_; }
  void SetUV2(std::vector<glm::vec4> v) { uv2_ = std::move(v); }

  // Copying forms of the setters: they fill the stream's own storage, so a mesh that is
  // rewritten every frame allocates nothing once its streams have their size.
  void SetVertices(std::span<const glm::vec3> v) { vertices_.assign(v.begin(), v.end()); }
  void SetNormals(std::span<const glm::vec3> v) { normals_.assign(v.begin(), v.end()); }
  void SetUV(std::span<const glm::vec2> v) { uv_.assign(v.begin(), v.end()); }
  // Two-component second UVs; z and w read as 0.
  void SetUV2(std::span<const glm::vec2> v);
  void SetTriangles(std::span<const int> t, int subMesh = 0);

  // Sub-meshes: each has its index list and topology. Setting past the count grows it.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  void SetIndices(std::vector<int> indices, MeshTopology topology, int subMesh = 0);
  // Empty for a sub-mesh that does not exist.
  std::span<const int> GetIndices(int subMesh = 0) const;
  MeshTopology GetTopology(int subMesh = 0) const;
  // Sub-mesh 0 as triangles (the engine's `triangles` property).
  std::span<const int> triangles() const { return GetIndices(0); }
  void SetTriangles(std::vector<int> t, int subMesh = 0) {
    SetIndices(std::move(t), MeshTopology::Triangles, subMesh);
  }

  const Bounds& bounds() const { return bounds_; }
  void SetBounds(const Bounds& b) { bounds_ = b; }
  // Box around every vertex; an empty mesh gets a zero box at the origin.
  void RecalculateBounds();

  // Drops every stream and index list (the name and identity stay).
  void Clear();
  void MarkDynamic() { dynamic_ = true; }
  bool IsDynamic() const { return dynamic_; }
  // Sends the data to the GPU; the stand-in counts the uploads.
  void UploadMeshData() { ++uploadCount_; }
  int UploadCount() const { return uploadCount_; }

 private:
  struct SubMesh {
    std::vector<int> indices;
    MeshTopology topology = MeshTopology::Triangles;
  };
  void DestroyNow() override {}

  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<Color> colors_;
  std::vector<Color32> colors32_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec4> uv2_;
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
  bool dynamic_ = false;
  int uploadCount_ = 0;
};

// Holds the mesh a renderer on the same object draws.
class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace Engine
