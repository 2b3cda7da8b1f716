#pragma once
// The asset types a bundle can hold besides object templates and materials (the
// renderer's Engine::Material): text, texture state and the bundle manifest. They are engine objects, so
// Ref<T> to one reads null once its bundle was unloaded with its objects. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"

namespace Engine {

// Base of the non-scene assets; they are owned by their bundle (or, after an unload
// that keeps objects, by the asset store until the process ends).
class Asset : public Object {
 public:
  using Object::Object;
  const std::string& AssetPath() const { return path_; }
  void SetAssetPath(std::string p) { path_ = std::move(p); }

 protected:
  void DestroyNow() override {}

 private:
  std::string path_;
};

class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string bytes) : Asset(std::move(name)), bytes_(std::move(bytes)) {}
  const std::string& text() const { return bytes_; }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Texture2D final : public Asset {
 public:
  using Asset::Asset;
  int width = 0;
  int height = 0;
  std::string format = "RGBA32";
  std::string filterMode = "Bilinear";
  std::string wrapMode = "Repeat";
  bool mipmaps = false;
  // Reads {"width", "height", "format", "filterMode", "wrapMode", "mipmaps"}.
  bool FromJson(const nlohmann::json& j, std::string& error);

  // A texture made in code with CPU pixels: "RGB24" keeps 3 bytes a pixel, any other
  // format 4 (RGBA). Pixels run bottom row first, as the engine reads them back.
  Texture2D(std::string name, int w, int h, std::string fmt, bool withMipmaps);
  int BytesPerPixel() const { return format == "RGB24" ? 3 : 4; }
  std::vector<std::uint8_t> pixels;
  // Copies the rectangle (x, y, w, h) of the active render texture (RenderTexture::active,
  // its RGBA8 pixels) to (destX, destY); the parts outside either stay as they were.
  void ReadPixels(int x, int y, int w, int h, int destX, int destY);
  // One pixel, x from the left column and y from the bottom row, each channel stored as a
  // byte; a pixel outside the texture is not written and reads as clear.
  void SetPixel(int x, int y, const Color& color);
  Color GetPixel(int x, int y) const;
  // Uploads the pixels; the stand-in counts the calls.
  void Apply() { ++applyCount; }
  int applyCount = 0;
};

// A cube map for reflections: its face size and format (no pixels are kept).
class Cubemap final : public Asset {
 public:
  using Asset::Asset;
  int width = 0;
  std::string format = "RGBA32";
};

// The catalogue of a release: every bundle with its hash, variant and dependencies
// (direct and the full transitive list, both computed by the bundle builder).
class AssetBundleManifest final : public Asset {
 public:
  using Asset::Asset;
  struct Entry {
    std::string name;
    std::string hash;
    std::string variant;
    std::vector<std::string> dependencies;
    std::vector<std::string> allDependencies;
  };
  bool FromJson(const nlohmann::json& j, std::string& error);

  std::vector<std::string> GetAllAssetBundles() const;
  std::vector<std::string> GetAllAssetBundlesWithVariant() const;
  std::vector<std::string> GetDirectDependencies(std::string_view name) const;
  std::vector<std::string> GetAllDependencies(std::string_view name) const;
  std::string GetAssetBundleHash(std::string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  const Entry* Find(std::string_view name) const;
  std::vector<Entry> entries_;
};

}  // namespace Engine
