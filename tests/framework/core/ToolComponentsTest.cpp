// The animator state keeper and the colour-table tool.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/ColorFormatInfo.h"
#include "framework/core/SmallComponents.h"

namespace {

using namespace Engine;

class ToolComponentsTest : public ::testing::Test {
 protected:
  // Log entries are counted exactly further down, so the console must be empty when a test starts.
  void SetUp() override {
    World::Reset();
    Console::Clear();
  }
};

TEST_F(ToolComponentsTest, RehydrateAnimatorKeepsStateAndParametersAcrossADeactivation) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddParameter("run", AnimatorControllerParameterType::Bool);
  ctrl->AddParameter("combo", AnimatorControllerParameterType::Int);
  ctrl->AddParameter("speed", AnimatorControllerParameterType::Float);
  auto clip = std::make_shared<AnimationClip>("loop", 2.0f, true);
  auto& base = ctrl->AddLayer("Base");
  base.AddState("Idle", clip);
  base.AddState("Run", clip);

  GameObject* go = GameObject::Create("hero");
  auto* animator = go->AddComponent<Animator>();
  animator->SetRuntimeAnimatorController(ctrl);
  go->AddComponent<Game::RehydrateAnimator>();
  World::Step(0.02f);
  // From here each parameter is moved off the default it is later checked against and the first
  // added state is left, so every later check can tell a restore from a reset.
  animator->Play("Run", 0, 0.25f);
  animator->SetBool("run", true);
  animator->SetInteger("combo", 3);
  animator->SetFloat("speed", 1.5f);
  World::Step(0.02f);
  const AnimatorStateInfo before = animator->GetCurrentAnimatorStateInfo(0);
  ASSERT_EQ(before.shortNameHash, Animator::StringToHash("Run"));

  go->SetActive(false);  // stored, then the defaults are written
  EXPECT_FALSE(animator->GetBool("run"));
  EXPECT_EQ(animator->GetInteger("combo"), 0);
  go->SetActive(true);
  // The restored state is read only after the animator has had a step to run again, which is why
  // the time below is compared with a tolerance.
  World::Step(0.02f);
  const AnimatorStateInfo after = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(after.shortNameHash, Animator::StringToHash("Run"));
  EXPECT_NEAR(after.normalizedTime, before.normalizedTime, 0.05f);
  EXPECT_TRUE(animator->GetBool("run"));
  EXPECT_EQ(animator->GetInteger("combo"), 3);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.5f);
}

TEST_F(ToolComponentsTest, ColourTableIsReadSortedAndChecked) {
  namespace fs = std::filesystem;
  // The process id keeps test runs that overlap from sharing a folder, and the removal below
  // clears leftovers of an earlier run that had the same id.
  const fs::path project =
      fs::path(::testing::TempDir()) / ("colour_tool_project_" + std::to_string(::getpid()));
  fs::remove_all(project);
  fs::create_directories(project / "Assets/Game/Lua/modules/common");
  // The data path names the Assets folder, while the script's own path starts at the project
  // folder one level above it.
  Application::SetDataPath((project / "Assets").string());

  std::vector<Game::ColorFormatInfo> colours;
  // The folders exist but the script does not, so the call must return false and log one error.
  EXPECT_FALSE(Game::QTColorFormatInfo::ColorFormat(colours)) << "no script: no table";
  EXPECT_EQ(Console::Count(LogType::Error, "Assets/Game/Lua/modules/common/color_enum.lua  COLORS表不存在！"),
            1u);

  // The stream is a temporary that closes at the end of this statement, so the script is complete
  // before it is read. Its entries are out of order, one lacks alpha and one is not a colour.
  std::ofstream(project / Game::QTColorFormatInfo::kScript) << R"(
    COLORS = {
      red2 = {r = 1, g = 0, b = 0, a = 1},
      red10 = {r = 0.5, g = 0, b = 0},
      red1 = {r = 0.9, g = 0, b = 0, a = 0.5},
      blue = {r = 0, g = 0, b = 1, a = 1},
      oops = "not a colour",
    }
  )";
  ASSERT_TRUE(Game::QTColorFormatInfo::ColorFormat(colours));
  // Of the five entries, oops is a string: it is logged and skipped, and the call still succeeds
  // with the other four.
  ASSERT_EQ(colours.size(), 4u);
  EXPECT_EQ(colours[0].name, "blue");
  // A name with no number at its end gets index 0.
  EXPECT_EQ(colours[0].index, 0);
  EXPECT_EQ(colours[1].name, "red1");
  // Names are ordered by their text and then by number, so red2 comes before red10; plain string
  // order would put red10 first.
  EXPECT_EQ(colours[2].name, "red2");
  EXPECT_EQ(colours[3].name, "red10");
  EXPECT_EQ(colours[3].type, "red");
  EXPECT_EQ(colours[3].index, 10);
  // The entry for red10 gives no alpha, so it is taken as opaque.
  EXPECT_FLOAT_EQ(colours[3].color.a, 1.0f);
  EXPECT_FLOAT_EQ(colours[1].color.a, 0.5f);
  EXPECT_EQ(Console::Count(
                LogType::Error,
                "Assets/Game/Lua/modules/common/color_enum.lua  COLORS  Typeof(oops's value) is not Color!"),
            1u);
  // The data path is shared by the whole process and would otherwise go on pointing at this test's
  // folder.
  Application::SetDataPath("");
}

}  // namespace
