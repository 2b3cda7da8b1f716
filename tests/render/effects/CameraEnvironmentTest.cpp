/*
 * Checks two camera features against the engine's render log and real files on disk. The first
 * test gives one of two cameras its own environment and reads from the log what each was rendered
 * with, then checks that the global settings came back. The others save a camera's target texture
 * below the persistent data folder, decode the result, and try names that must be refused. The
 * fixture points that data folder at a temporary directory, so it must be set before a save and is
 * removed after each test.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "framework/imaging/Screenshot.h"
#include "render/effects/CameraEnvLighting.h"

namespace {

namespace fs = std::filesystem;
using Engine::Color;
using Engine::RenderSettings;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Stream-buffer iterators copy the raw bytes without skipping whitespace, which image data
  // needs. A file that cannot be opened gives an empty string, so callers check the content or its
  // size.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CameraEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    // The process id keeps test processes running at the same time out of each other's folder.
    // Within one process the name repeats, hence the removal before the folder is created.
    dir = fs::temp_directory_path() / ("velmora-shots-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Engine::Application::SetPersistentDataPath(dir.string());
  }
  void TearDown() override {
    Engine::Application::SetPersistentDataPath("");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(CameraEnvironmentTest, OneCameraRendersWithItsOwnEnvironmentAndTheSceneKeepsItsValues) {
  Engine::Cubemap sceneSky("SceneSky");
  RenderSettings::SetAmbientMode(Engine::AmbientMode::Trilight);
  RenderSettings::SetAmbientIntensity(0.8f);
  RenderSettings::SetAmbientLight(Color(0.1f, 0.2f, 0.3f, 1));
  RenderSettings::SetCustomReflection(&sceneSky);
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor(Color(0.4f, 0.4f, 0.4f, 1));

  auto* uiCam = Engine::GameObject::Create("ModelCam")->AddComponent<Engine::Camera>();
  // Depth decides the render order: this camera at 0 comes before the main one at 1, so log[0] is
  // its record and log[1] the main camera's. Rendering it first also shows whether its overrides
  // leak into the next camera.
  uiCam->SetDepth(0);
  auto* env = uiCam->gameObject()->AddComponent<Velmora::CameraEnvLighting>();
  env->SetAmbientMode(Engine::AmbientMode::Flat);
  env->SetAmbientIntensity(2.0f);
  env->SetAmbientLight(Color(1, 1, 1, 1));
  env->SetAmbientSkyColor(Color(0, 0, 1, 1));
  env->SetFog(false);  // and no reflection cube map
  auto* mainCam = Engine::GameObject::Create("Main")->AddComponent<Engine::Camera>();
  mainCam->SetDepth(1);

  Engine::Graphics::RenderFrame();
  const auto& log = Engine::Graphics::RenderLog();
  // This must be an ASSERT, because the references below index both entries.
  ASSERT_EQ(log.size(), 2u);
  const Engine::EnvironmentRecord& own = log[0].environment;
  EXPECT_EQ(own.ambientMode, Engine::AmbientMode::Flat);
  EXPECT_FLOAT_EQ(own.ambientIntensity, 2.0f);
  EXPECT_EQ(own.ambientSkyColor, Color(0, 0, 1, 1));
  EXPECT_EQ(own.customReflection, nullptr);
  EXPECT_FALSE(own.fog);
  // The override has no fog colour set, so the scene's value shows through even with fog turned
  // off.
  EXPECT_EQ(own.fogColor, Color(0.4f, 0.4f, 0.4f, 1));  // never touched
  const Engine::EnvironmentRecord& scene = log[1].environment;
  EXPECT_EQ(scene.ambientMode, Engine::AmbientMode::Trilight);
  EXPECT_FLOAT_EQ(scene.ambientIntensity, 0.8f);
  EXPECT_EQ(scene.customReflection.Get(), &sceneSky);
  EXPECT_TRUE(scene.fog);
  // These read the live settings after the frame, not the log. The override's ambient light was
  // white and its reflection empty, so finding the scene's values here proves they were put back.
  EXPECT_EQ(RenderSettings::ambientLight(), Color(0.1f, 0.2f, 0.3f, 1));
  EXPECT_EQ(RenderSettings::customReflection(), &sceneSky);
}

TEST_F(CameraEnvironmentTest, ScreenshotsHoldTheTargetsPixelsTopRowFirst) {
  auto* cam = Engine::GameObject::Create("Shot")->AddComponent<Engine::Camera>();
  // Without a target texture there is nothing to read, so the save returns false and leaves no
  // file behind.
  EXPECT_FALSE(Velmora::CameraExtensions::SaveRenderTextureAsPNG(*cam, "none.png"));
  EXPECT_FALSE(fs::exists(dir / "none.png"));

  auto rt = Engine::RenderTexture::Create(3, 2, 24);
  // Texture row 0 is the bottom one, while a PNG stores the top row first. In this texture of
  // height 2, y = 1 must therefore come out as the first row of the file.
  rt->SetPixel(0, 1, 255, 0, 0, 255);  // top-left red
  rt->SetPixel(2, 0, 0, 0, 255, 128);  // bottom-right half-transparent blue
  cam->SetTargetTexture(rt.get());
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the save. The size check further down would catch a save that overwrote only the start of it.
  std::ofstream(dir / "shot.png") << std::string(5000, 'x');  // a longer old file
  ASSERT_TRUE(Velmora::CameraExtensions::SaveRenderTextureAsPNG(*cam, "shot.png"));
  EXPECT_EQ(Engine::RenderTexture::active(), nullptr);
  const std::string bytes = ReadAll(dir / "shot.png");
  int w = 0, h = 0, n = 0;
  // The last argument forces four channels per pixel whatever the file holds, so a pixel at (row,
  // column) starts at (row * 3 + column) * 4; for row 1, column 2 that is 20.
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr) << "the file is exactly one PNG";
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<int>(px, px + 4), (std::vector<int>{255, 0, 0, 255}));
  const unsigned char* last = px + 20;  // row 1, column 2
  EXPECT_EQ(std::vector<int>(last, last + 4), (std::vector<int>{0, 0, 255, 128}));
  stbi_image_free(px);
  EXPECT_LT(bytes.size(), 5000u);
  // A PNG signature starts with a non-ASCII byte followed by these three letters, hence the offset
  // of 1.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_FALSE(fs::exists(dir / "shot.png.tmp"));

  // JPEG bytes when asked for, whatever the name says.
  ASSERT_TRUE(Velmora::Screenshot::SaveCameraTarget(*cam, "sub/../jpeg.png",
                                                    Velmora::Screenshot::Encoding::JPEG, true) == false);
  ASSERT_TRUE(
      Velmora::Screenshot::SaveCameraTarget(*cam, "jpeg.png", Velmora::Screenshot::Encoding::JPEG, true));
  const std::string jpeg = ReadAll(dir / "jpeg.png");
  ASSERT_GE(jpeg.size(), 2u);
  // FF D8 is the marker that opens every JPEG stream, so the encoding argument won over the .png
  // extension.
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
}

TEST_F(CameraEnvironmentTest, NamesOutsideTheDataFolderAndWriteFailuresAreRefused) {
  auto* cam = Engine::GameObject::Create("Shot")->AddComponent<Engine::Camera>();
  auto rt = Engine::RenderTexture::Create(2, 2, 24);
  // With a valid target in place, a refusal below can only come from the name or from opening the
  // file.
  cam->SetTargetTexture(rt.get());
  struct Case {
    std::string name;
    std::string error;
  };
  // The second name enters a subfolder first but still ends up in the parent, so looking only at
  // the start of a name would miss it. The absolute path lies inside the data folder and is
  // refused all the same.
  const Case cases[] = {
      {"../escape.png", "leaves the data folder"}, {"a/../../escape.png", "leaves the data folder"},
      {(dir / "abs.png").string(), "absolute"},    {"", "absolute or empty"},
      {"missing/dir/shot.png", "cannot open"},
  };
  for (const Case& c : cases) {
    // Clearing for each case makes the count of 1 belong to this name alone.
    Engine::Console::Clear();
    EXPECT_FALSE(Velmora::CameraExtensions::SaveRenderTextureAsPNG(*cam, c.name)) << c.name;
    EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, c.error), 1u) << c.name;
  }
  // Both relative escapes resolve to this one path beside the data folder.
  EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.png"));
  EXPECT_FALSE(fs::exists(dir / "abs.png"));
}

}  // namespace
