/*
 * Checks the camera helpers against live scene objects: a test builds GameObjects, feeds touches,
 * axes or time by hand, steps the world and reads back transforms, gains, errors or files. The
 * fixture resets the world, console, input, noise pool and skill-manager statics beforehand,
 * because that state is process-wide and would leak from one test into the next. Noise loads go
 * through a replaced loader that looks in the fixture's own asset list and records the paths asked
 * for. Components act on the world's step, so most checks come after a Step call.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/skill/SkillManager.h"
#include "engine/assets/AssetObjects.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Input.h"
#include "engine/vcam/VirtualCamera.h"
#include "framework/pools/ResourcePool.h"
#include "framework/schedule/Scheduler.h"
#include "shell/camera/CameraExtensions.h"
#include "shell/camera/CameraNoise.h"
#include "shell/camera/CameraRotateAround.h"
#include "shell/camera/FaceToCamera.h"
#include "shell/camera/FreeLookCameraMgr.h"
#include "shell/camera/MinimapCamera.h"
#include "shell/camera/ModelCamera.h"

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Game::NoiseAsset;
using NoisePool = Game::ResourcePool<NoiseAsset>;

// The tolerance is absolute and applies to each component. A mismatch is reported at the lines in
// here, not at the caller's.
void ExpectVec(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CameraHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    Engine::Input::Reset();
    Velmora::Scheduler::Start();
    NoisePool::ResetInstance();
    Game::SkillManager::ResetStatics();
    // Noise assets come from the test's own list, answered at once.
    Game::detail::ResourcePoolLoader() = [this](const std::string& path, std::type_index,
                                                const Game::ResManager::LoadCallback& done) {
      // Recorded before the lookup, so a failed load shows up too; an empty list therefore proves
      // that no load was even tried.
      requested.push_back(path);
      // The name decides the match: an asset added as "quake" answers "noise/quake.asset". With
      // two assets of one name, the first added answers.
      for (auto& asset : assets)
        if ("noise/" + asset->Name() + ".asset" == path) return done(asset.get(), "");
      // A miss still calls back, with a null asset and an error text, so the requester is not left
      // waiting.
      done(nullptr, "missing " + path);
    };
  }
  void TearDown() override {
    // The replaced loader captured this fixture, so it has to go before the fixture is destroyed.
    Game::detail::ResourcePoolLoader() = Game::detail::DefaultResourceLoader();
    Game::SkillManager::ResetStatics();
    // The pool was handed raw pointers to assets that this fixture owns, so it is reset while they
    // are still alive.
    NoisePool::ResetInstance();
    Engine::Input::Reset();
  }

  // The returned pointer stays valid when more assets are added: growing the vector moves the
  // unique_ptrs, not the assets they own. The assets share one profile, which lets tests compare
  // against its address.
  NoiseAsset* AddAsset(const std::string& name, float duration) {
    auto asset = std::make_unique<NoiseAsset>(name);
    asset->noiseProfile = Engine::Ref<Engine::NoiseSettings>(&profile);
    asset->duration = duration;
    assets.push_back(std::move(asset));
    return assets.back().get();
  }
  Engine::Camera* VirtualCamera() {
    Engine::Camera* cam = GameObject::Create("VirtualCamera")->AddComponent<Engine::Camera>();
    // The delegate keeps a raw camera pointer inside SkillManager, which is why both SetUp and
    // TearDown reset those statics.
    Game::SkillManager::GetVirtualCameraDel = [cam] { return cam; };
    return cam;
  }

  // Declared before the assets that refer to it, so it is destroyed after them.
  Engine::NoiseSettings profile{"Shake"};
  std::vector<std::unique_ptr<NoiseAsset>> assets;
  std::vector<std::string> requested;
};

TEST_F(CameraHelpersTest, SwitchShakesTheVirtualCameraAndTheNoiseFallsFromOneToZeroAfterItsDuration) {
  AddAsset("hit", 2.0f);
  AddAsset("quake", 2.0f);
  Engine::Camera* cam = VirtualCamera();
  auto* sw = GameObject::Create("Switch")->AddComponent<Game::NoiseSwitch>();
  sw->noiseAssets = {"quake", "hit"};

  // Switch counts from one: index 1 picks "quake", the first entry, as the requested path
  // confirms.
  sw->Switch(1);
  Engine::CameraNoise* noise = Game::VirtualCameraExtensions::NoiseStage(cam);
  ASSERT_NE(noise, nullptr);  // added when missing
  EXPECT_EQ(requested, std::vector<std::string>{"noise/quake.asset"});
  // A step of zero length lets the world run without using up any of the two seconds.
  Engine::World::Step(0.0f);
  EXPECT_EQ(noise->NoiseProfile(), &profile);
  EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 1.0f);
  EXPECT_EQ(NoisePool::Instance().RefCount("quake"), 1);

  // There is no fade: after 1.9 s the gain is still a full one, and the next 0.2 s passes the
  // two-second mark and drops it straight to zero.
  Engine::World::StepSeconds(1.9f, 0.1f);
  EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 1.0f);
  Engine::World::StepSeconds(0.2f, 0.1f);
  EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 0.0f);
  EXPECT_EQ(NoisePool::Instance().RefCount("quake"), 0);  // released with the stop
}

TEST_F(CameraHelpersTest, ANoiseWithoutDurationOnlyChangesTheProfileAndStaysRegistered) {
  AddAsset("loop", 0.0f);
  Engine::Camera* cam = VirtualCamera();
  // Half is neither the one that a timed noise starts with nor the zero it ends with, so a write
  // by either would be noticed.
  cam->gameObject()->AddComponent<Engine::CameraNoise>()->SetAmplitudeGain(0.5f);
  Game::VirtualCameraExtensions::StartNoise(cam, "loop");
  Engine::World::StepSeconds(3.0f, 0.5f);
  Engine::CameraNoise* noise = Game::VirtualCameraExtensions::NoiseStage(cam);
  EXPECT_EQ(noise->NoiseProfile(), &profile);
  EXPECT_FLOAT_EQ(noise->AmplitudeGain(), 0.5f);
  EXPECT_EQ(NoisePool::Instance().RefCount("loop"), 1);
}

TEST_F(CameraHelpersTest, SwitchRefusesIndicesOutsideItsListAndDoesNothingWithoutACamera) {
  AddAsset("hit", 2.0f);
  auto* sw = GameObject::Create("Switch")->AddComponent<Game::NoiseSwitch>();
  sw->noiseAssets = {"hit", "hit"};
  // Index 1 is valid here, so the missing camera is the only thing that can stop the load.
  sw->Switch(1);  // no virtual camera yet
  EXPECT_TRUE(requested.empty());

  Engine::Camera* cam = VirtualCamera();
  // Zero and three lie just outside the one-based range of two entries, and -1 covers negative
  // input. The console is cleared on each pass so that the count of one belongs to the current
  // index.
  for (int index : {0, -1, 3}) {
    Engine::Console::Clear();
    sw->Switch(index);
    EXPECT_EQ(
        Engine::Console::Count(Engine::LogType::Error, "NoiseSwitch.Switch: index " + std::to_string(index) +
                                                           " is outside 1..2 on 'Switch'"),
        1)
        << index;
  }
  EXPECT_TRUE(requested.empty());
  // A refused index must also leave the camera as it was, with no noise component added.
  EXPECT_EQ(Game::VirtualCameraExtensions::NoiseStage(cam), nullptr);
}

TEST_F(CameraHelpersTest, PinchReadsTheDistanceChangeOnTheScrollAxisOnly) {
  GameObject* rig = GameObject::Create("FreeLook");
  GameObject* target = GameObject::Create("Target");
  rig->AddComponent<Engine::FreeLookCamera>()->SetFollow(target->transform());
  auto* mgr = rig->AddComponent<Game::FreeLookCameraMgr>();
  Engine::World::Step(0.02f);  // started: its reader is the package's axis source
  ASSERT_TRUE(Engine::CameraInput::HasInputAxisSource());

  using Engine::TouchPhase;
  // Finger 0 stays at x = 100 and finger 1 sits at 100 + apart on the same height, so the distance
  // between them is exactly the argument. Both fingers share the phase.
  auto pinch = [](float apart, TouchPhase phase) {
    Engine::Input::SetTouches({{0, {100, 100}, {0, 0}, phase, 1}, {1, {100 + apart, 100}, {0, 0}, phase, 1}});
  };
  auto scroll = [] { return Engine::CameraInput::GetInputAxis("Mouse ScrollWheel"); };
  pinch(200, TouchPhase::Began);
  EXPECT_FLOAT_EQ(scroll(), 0.0f);
  pinch(200, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(scroll(), 0.0f);  // the first moving frame only notes the distance
  // The distance grows from the noted 200 to 300, and these 100 pixels read as 9 on the scroll
  // axis.
  pinch(300, TouchPhase::Moved);
  EXPECT_NEAR(scroll(), 9.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Engine::CameraInput::GetInputAxis("Mouse X"), 0.0f);
  pinch(280, TouchPhase::Stationary);  // nobody moved: the pinch is forgotten
  EXPECT_FLOAT_EQ(scroll(), 0.0f);
  EXPECT_FLOAT_EQ(mgr->DoubleTouchLastDis, 0.0f);
  // The stationary frame set the stored distance back to zero, so this frame notes 250 again
  // instead of reporting a change from an older value.
  pinch(250, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(scroll(), 0.0f);

  rig->GetComponent<Engine::FreeLookCamera>()->SetFollow(nullptr);
  // The step from 250 to 350 would count as a pinch if the camera still had something to follow.
  pinch(350, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(scroll(), 0.0f);  // no follow target

  // The axis source is global and belongs to the manager, so destroying the rig has to withdraw
  // it.
  Engine::Object::DestroyImmediate(rig);
  EXPECT_FALSE(Engine::CameraInput::HasInputAxisSource());
}

TEST_F(CameraHelpersTest, MinimapConvertsBetweenWorldAndMapPixels) {
  GameObject* go = GameObject::Create("Minimap");
  go->transform()->SetPosition({10, 50, 20});
  // Pitched by 90 degrees, the camera has world +X on its right and world +Z as its up, so map x
  // follows world x and map y follows world z.
  go->transform()->SetEulerAngles({90, 0, 0});  // looking straight down
  auto* cam = go->AddComponent<Engine::Camera>();
  cam->SetOrthographic(true);
  // The orthographic size is half the view height, so the map spans 50 world units, the divisor in
  // the checks below.
  cam->SetOrthographicSize(25);
  auto* map = go->AddComponent<Game::MinimapCamera>();
  EXPECT_EQ(Game::MinimapCamera::Instance(), map);
  EXPECT_EQ(map->MapCamera(), cam);
  EXPECT_FALSE(cam->Enabled());  // renders only on request
  EXPECT_FLOAT_EQ(map->CameraOrthSize(), 25.0f);

  EXPECT_EQ(map->TransformWorldToUV({1, 2, 3}), glm::vec2(0.0f));  // no texture yet
  Engine::Texture2D texture("Map", 500, 400, "RGBA32", false);
  map->SetMapTexture(&texture);
  // Pixels are measured from the camera's position: (15, 30) lies (5, 10) away from (10, 20),
  // which gives 5 * 500 / 50 = 50 and 10 * 400 / 50 = 80.
  const glm::vec2 uv = map->TransformWorldToUV({15, 0, 30});
  EXPECT_NEAR(uv.x, 5 * 500.0f / 50, 1e-3f);
  EXPECT_NEAR(uv.y, 10 * 400.0f / 50, 1e-3f);
  ExpectVec(map->TransformUVToWorld(uv), {15, 50, 30});  // back on the camera's plane
  // The height is dropped and the rest normalised: (3, 4) has length 5, giving (0.6, 0.8). The
  // texture's unequal width and height do not bend the direction.
  const glm::vec2 dir = map->TransformWorldDirToUV({3, -7, 4});
  EXPECT_NEAR(dir.x, 0.6f, 1e-4f);
  EXPECT_NEAR(dir.y, 0.8f, 1e-4f);

  Engine::Object::DestroyImmediate(go);
  EXPECT_EQ(Game::MinimapCamera::Instance(), nullptr);
}

TEST_F(CameraHelpersTest, ModelCameraBrainFollowsItsKeyAndMainResource) {
  Game::ModelCameraDataAsset asset("Frames");
  Game::ModelCameraData hero;
  hero.offset = {0, 1, -4};
  hero.resOffsets["hero/a"] = {1, 2, 3};
  hero.resEularAngles["hero/a"] = {0, 90, 0};
  asset.SetData("hero", hero);
  asset.SetData("", hero);  // ignored
  EXPECT_EQ(asset.m_Datas.size(), 1u);
  ExpectVec(asset.GetData("other").offset, {0, 0, -7.5f});  // a default, not stored
  EXPECT_EQ(asset.m_Datas.size(), 1u);

  auto* brain = GameObject::Create("Preview")->AddComponent<Game::ModelCameraBrain>();
  brain->m_DataAsset = Engine::Ref<Game::ModelCameraDataAsset>(&asset);
  brain->SetKey("hero");
  ExpectVec(brain->m_Data.offset, {0, 1, -4});
  brain->SetCurMainResPath("hero/a");
  ExpectVec(brain->curMainResOffset, {1, 2, 3});
  ExpectVec(brain->curMainResEularAngle, {0, 90, 0});
  brain->curMainResOffset = {9, 9, 9};
  brain->SetCurMainResPath("hero/a");  // the same path keeps what the scripts set
  ExpectVec(brain->curMainResOffset, {9, 9, 9});
  // This path has no entry in the hero data, so the offset falls back to zero instead of keeping
  // the value of the previous path.
  brain->SetCurMainResPath("hero/b");
  ExpectVec(brain->curMainResOffset, {0, 0, 0});

  // A callback is set first so that the later check proves OnRelease dropped it.
  brain->OnDataChanged = [](const Game::ModelCameraData&) {};
  brain->OnRelease();
  EXPECT_EQ(brain->Key(), "");
  EXPECT_FALSE(brain->OnDataChanged);
  ExpectVec(brain->m_Data.offset, {0, 0, -7.5f});
}

TEST_F(CameraHelpersTest, BillboardTurnsToTheCameraThatRendersItsLayer) {
  Engine::Time::SetRealtimeSinceStartup(10.0);
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({0, 0, 10});
  camGo->transform()->SetForward({0, 0, -1});
  auto* cam = camGo->AddComponent<Engine::Camera>();
  GameObject* board = GameObject::Create("Board");
  board->SetLayer(5);
  board->transform()->SetPosition({10, 0, 10});
  auto* face = board->AddComponent<Game::FaceToCamera>();

  // Bit 5 stands for the board's layer: first the camera renders every layer but that one, then
  // only that one.
  cam->SetCullingMask(~(1 << 5));
  EXPECT_EQ(Game::FaceToCamera::getRenderedCamera(board), nullptr);
  cam->SetCullingMask(1 << 5);
  EXPECT_EQ(Game::FaceToCamera::getRenderedCamera(board), cam);

  // Face to face uses positions: from the board at (10, 0, 10) to the camera at (0, 0, 10) the
  // direction is (-1, 0, 0).
  face->faceToFace = true;
  Engine::World::Step(0.02f);
  ExpectVec(board->transform()->Forward(), {-1, 0, 0});
  // Without it the camera's position no longer matters; the chosen axis of the board is set
  // against the camera's forward.
  face->faceToFace = false;
  face->axis = Game::FaceToCamera::Axis::Y;
  Engine::World::Step(0.02f);
  ExpectVec(board->transform()->Up(), {0, 0, 1});  // the reverse of the camera's forward
}

TEST_F(CameraHelpersTest, OrbitNamesMissingObjectsAndKeepsLockedAnglesWithinTheirBounds) {
  // Neither object exists yet. The component finds them by name, and each of its two messages asks
  // for the scene object to be renamed to the expected name.
  auto* orbit = GameObject::Create("Orbit")->AddComponent<Game::CameraRotateAround>();
  Engine::World::Step(0.02f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "请将场景中的DataHolder下的中心点改名为CenterPos"),
            1);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "请将场景中的虚拟相机改名为VirtualCamera"), 1);
  Engine::Object::DestroyImmediate(orbit->gameObject());

  GameObject::Create("CenterPos");
  GameObject* cam = GameObject::Create("VirtualCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->transform()->SetEulerAngles({20, 180, 0});
  // Placed from its own rotation, ten units behind the origin, so that the camera looks at
  // CenterPos from a tilt of 20 and a turn of 180 degrees. This replaces the position set above.
  cam->transform()->SetPosition(cam->transform()->Rotation() * glm::vec3(0, 0, -10));
  orbit = GameObject::Create("Orbit")->AddComponent<Game::CameraRotateAround>();
  orbit->isLock = true;
  Engine::World::Step(0.02f);

  // Both axes count two degrees per unit, with Mouse Y reversed: 20 + 40 = 60 is held at 40, and
  // 180 + 200 = 380 at 270.
  Engine::Input::SetAxis("Mouse Y", -20);  // a tilt of +40 degrees overshoots 40
  Engine::Input::SetAxis("Mouse X", 100);  // a turn of +200 degrees overshoots 270
  Engine::World::Step(0.02f);              // not held: nothing moves
  EXPECT_NEAR(cam->transform()->LocalEulerAngles().x, 20.0f, 1e-3f);
  // The axes keep their values, so holding button 1 is the only difference from the step before.
  Engine::Input::SetMouseButton(1, true);
  Engine::World::Step(0.02f);
  EXPECT_NEAR(cam->transform()->LocalEulerAngles().x, 40.0f, 1e-2f);
  EXPECT_NEAR(cam->transform()->LocalEulerAngles().y, 270.0f, 1e-2f);
  EXPECT_NEAR(glm::length(cam->transform()->Position()), 10.0f, 1e-3f);  // still on its orbit
}

TEST_F(CameraHelpersTest, SaveWithOpacityWritesJpegBytesUnderThePngName) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  const fs::path dir = fs::temp_directory_path() / ("velmora-camera-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Engine::Application::SetPersistentDataPath(dir.string());
  auto* cam = GameObject::Create("Cam")->AddComponent<Engine::Camera>();
  // The camera has no target texture yet, so there is nothing to save and no file may appear.
  EXPECT_FALSE(Game::CameraExtensions::SaveRenderTextureAsPNG(*cam, "none.png", true));
  EXPECT_FALSE(fs::exists(dir / "none.png"));

  auto rt = Engine::RenderTexture::Create(4, 4, 24);
  rt->SetPixel(0, 0, 255, 0, 0, 255);
  cam->SetTargetTexture(rt.get());
  for (const bool opacity : {true, false}) {
    ASSERT_TRUE(Game::CameraExtensions::SaveRenderTextureAsPNG(*cam, "shot.png", opacity));
    std::ifstream in(dir / "shot.png", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 4u);
    // FF D8 opens a JPEG stream. A PNG signature has one non-text byte before the letters, hence
    // the offset of one.
    if (opacity)
      EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xD8"));
    else
      EXPECT_EQ(bytes.substr(1, 3), "PNG");
  }
  Engine::Application::SetPersistentDataPath("");
  fs::remove_all(dir);
}

}  // namespace
