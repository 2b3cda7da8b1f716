/*
 * Reads a camera's target texture back, encodes it as PNG or JPEG and stores it under the
 * persistent data folder. SaveCameraTarget drives the rest: ConfinedPath judges the name before
 * any pixel is read, and WriteReplacing stores the encoded bytes. Both report through an error
 * string, which SaveCameraTarget logs.
 */
#include "framework/imaging/Screenshot.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "engine/assets/AssetObjects.h"
#include "engine/assets/ImageConversion.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/RenderTexture.h"

namespace Velmora {

namespace fs = std::filesystem;

bool Screenshot::ConfinedPath(const std::string& fileName, std::string& path, std::string& error) {
  const fs::path name(fileName);
  // On Windows "C:x.png" is not absolute, yet its root could replace the data folder when the
  // paths are joined, hence the separate root tests.
  if (fileName.empty() || name.is_absolute() || name.has_root_name() || name.has_root_directory()) {
    error = "screenshot file name refused (absolute or empty): " + fileName;
    return false;
  }
  for (const fs::path& part : name) {
    // Whole components are compared: "a..b.png" passes, while "shots/../x.png" is refused although
    // it would stay inside.
    if (part == "..") {
      error = "screenshot file name refused (leaves the data folder): " + fileName;
      return false;
    }
  }
  const std::string& root = Engine::Application::PersistentDataPath();
  // With no data folder set, the name stays relative to the working directory.
  path = (root.empty() ? name : fs::path(root) / name).string();
  return true;
}

bool Screenshot::WriteReplacing(const std::string& path, const std::vector<std::uint8_t>& bytes,
                                std::string& error) {
  const fs::path target(path);
  const fs::path temp = target.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot open " + temp.string() + " for writing";
      return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error, such as a full disk, shows in the test
    // below.
    out.close();
    if (!out) {
      error = "cannot write " + temp.string();
      std::error_code ignored;
      fs::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool Screenshot::SaveCameraTarget(const Engine::Camera& camera, const std::string& fileName,
                                  Encoding encoding, bool rgb24) {
  Engine::RenderTexture* target = camera.targetTexture();
  if (!target) return false;
  std::string path, error;
  if (!ConfinedPath(fileName, path, error)) {
    Engine::Debug::LogError(error);
    return false;
  }
  // ReadPixels copies from the active render texture, so the target must be active until the read
  // is done.
  Engine::RenderTexture::SetActive(target);
  // The read-back texture lives only for this call (hidden, never saved).
  auto tex = std::make_unique<Engine::Texture2D>("Screenshot", target->width(), target->height(),
                                                 rgb24 ? "RGB24" : "ARGB32", false);
  tex->SetHideFlags(Engine::HideFlags::HideAndDontSave);
  tex->ReadPixels(0, 0, target->width(), target->height(), 0, 0);
  tex->Apply();
  Engine::RenderTexture::SetActive(nullptr);
  std::vector<std::uint8_t> bytes;
  const bool encoded = encoding == Encoding::PNG ? Engine::ImageConversion::EncodeToPNG(*tex, bytes, error)
                                                 : Engine::ImageConversion::EncodeToJPG(*tex, bytes, error);
  // A failed encode skips the write, so its error is the one logged.
  if (!encoded || !WriteReplacing(path, bytes, error)) {
    Engine::Debug::LogError(error);
    return false;
  }
  return true;
}

}  // namespace Velmora
