/*
 * Checks that textures named by string keys are loaded and put back on materials through a queue
 * that handles one job at a time. The fixture's loader records every key asked for and parks the
 * completion, which Answer later calls before stepping the world once. The queue is shared by all
 * components, so a job that fails or loses its component must still let the following one start.
 * Most checks therefore end by asking whether the queue is idle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "framework/pools/UnreferenceAssetsField.h"
#include "render/effects/MaterialTextureRestore.h"
#include "shell/scene/SceneLoaders.h"

namespace {

using Engine::GameObject;
using Engine::World;
using Game::MaterialTextureRestore;
using Loader = Orlith::UnreferenceAssetFieldFuncs;

// A loader that answers when the test says so; the key "throws" makes it throw.
class MaterialTextureRestoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    // The key is recorded before the throw, so a failing request still shows in the list of asked
    // keys but leaves no completion to answer.
    Loader::SerializeStringToAssetFunc = [this](const std::string& key, Loader::Completion done) {
      asked.push_back(key);
      if (key == "throws") throw std::runtime_error("no such bundle");
      pending[key] = std::move(done);
    };
    textures["stone"] = std::make_shared<Engine::Texture2D>("stone");
    textures["moss"] = std::make_shared<Engine::Texture2D>("moss");
  }
  void TearDown() override {
    // The world is cleared while the loader is still set, so no component from this test is left
    // to call it once it is null.
    World::Reset();
    Loader::SerializeStringToAssetFunc = nullptr;
  }
  // Puts all jobs on one new component, in the given order, with a single _Detail texture per
  // material. Nothing loads until the world steps.
  MaterialTextureRestore* Make(
      const std::vector<std::pair<std::shared_ptr<Engine::Material>, std::string>>& jobs) {
    auto* restore = GameObject::Create("Level")->AddComponent<MaterialTextureRestore>();
    for (const auto& [mat, key] : jobs) {
      MaterialTextureRestore::Data data;
      data.mat = mat;
      data.textures.push_back({"_Detail", Orlith::UnreferenceTexturelField(key)});
      restore->matsConfigs.push_back(std::move(data));
    }
    return restore;
  }
  // Answers the key with its texture (or none) and lets the queue move.
  void Answer(const std::string& key, bool withTexture = true) {
    // The completion is moved out and its entry erased before the call. A new request for the same
    // key made during the call or the step is then kept. A key that was not asked for makes at()
    // throw, which fails the test.
    auto done = std::move(pending.at(key));
    pending.erase(key);
    done(withTexture ? textures.at(key).get() : nullptr);
    World::Step(0.02f);
  }

  std::vector<std::string> asked;
  std::map<std::string, Loader::Completion> pending;
  std::map<std::string, std::shared_ptr<Engine::Texture2D>> textures;
};

TEST_F(MaterialTextureRestoreTest, TexturesLoadOneAtATimeAndAreSet) {
  auto rock = Engine::Material::Create("Rock");
  auto tree = Engine::Material::Create("Tree");
  Make({{rock, "stone"}, {tree, "moss"}});
  // Three frames pass without an answer and still only the first key has been asked for: the
  // second job waits for the completion, not for a number of frames.
  World::StepFrames(3, 0.02f);
  EXPECT_EQ(asked, std::vector<std::string>{"stone"});
  Answer("stone");
  EXPECT_EQ(rock->GetTexture("_Detail"), textures["stone"].get());
  // Answer has already stepped a frame, which is enough for the next job to make its request.
  EXPECT_EQ(asked, (std::vector<std::string>{"stone", "moss"}));
  Answer("moss");
  EXPECT_EQ(tree->GetTexture("_Detail"), textures["moss"].get());
  EXPECT_FALSE(Game::AsyncQueue::IsExecuting());
}

// Each failing job is followed by a good one, which must still run.
TEST_F(MaterialTextureRestoreTest, TheQueueGoesOnAfterEveryFailure) {
  struct Case {
    const char* name;
    bool nullMaterial;
    const char* key;
    bool answerWithNone;
  };
  const Case cases[] = {
      {"material none", true, "stone", false},
      {"texture none", false, "stone", true},
      {"empty key", false, "", false},
      {"loader throws", false, "throws", false},
  };
  // The world is not reset between rounds, so each round has to leave the queue idle or the
  // following case would start behind a stuck job.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asked.clear();
    auto first = c.nullMaterial ? nullptr : Engine::Material::Create("First");
    auto next = Engine::Material::Create("Next");
    Make({{first, c.key}, {next, "moss"}});
    World::Step(0.02f);
    // An empty or throwing key leaves nothing pending, so the answer is skipped. For "texture
    // none" the flag is inverted to false and the completion receives null.
    if (pending.count(c.key)) Answer(c.key, !c.answerWithNone);
    World::Step(0.02f);
    // Stops the test here, since Answer would otherwise throw on the absent key and hide the real
    // cause.
    ASSERT_TRUE(pending.count("moss")) << "the next job did not start";
    Answer("moss");
    EXPECT_EQ(next->GetTexture("_Detail"), textures["moss"].get());
    if (first) {
      EXPECT_EQ(first->GetTexture("_Detail"), nullptr);
    }
    EXPECT_FALSE(Game::AsyncQueue::IsExecuting());
  }
}

TEST_F(MaterialTextureRestoreTest, ALateTextureIsNotSetOnceDestroyedAndTheQueueMovesOn) {
  auto rock = Engine::Material::Create("Rock");
  MaterialTextureRestore* restore = Make({{rock, "stone"}});
  World::Step(0.02f);
  ASSERT_TRUE(pending.count("stone"));
  Engine::Object::Destroy(restore->gameObject());
  World::Step(0.02f);
  EXPECT_FALSE(Game::AsyncQueue::IsExecuting()) << "the job went with its component";
  // The parked completion survives the component and can still be called. The test holds rock
  // itself, so an unset texture means the late result was dropped, not that the material was gone.
  Answer("stone");
  EXPECT_EQ(rock->GetTexture("_Detail"), nullptr);

  auto tree = Engine::Material::Create("Tree");
  // A job on a new component shows that the destroyed one did not leave the queue blocked.
  Make({{tree, "moss"}});
  World::Step(0.02f);
  Answer("moss");
  EXPECT_EQ(tree->GetTexture("_Detail"), textures["moss"].get());
}

}  // namespace
