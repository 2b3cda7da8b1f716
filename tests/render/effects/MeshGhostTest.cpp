/*
 * Tests a trail of ghosts, static copies of a character's skinned parts that are left along its
 * path and vanish after a set duration. Play makes the first ghost at once, and later frames add
 * more according to the time passed and the distance moved. Ghosts are children of the resident
 * holder unless an attach parent is set, so the fixture counts them there. The position and time
 * lists come from a pool and are taken or returned as the component is enabled, disabled or
 * played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "framework/logging/LogSystem.h"
#include "framework/pools/GameObjectPool.h"
#include "render/effects/MeshGhost.h"

namespace {

using Engine::GameObject;
using Engine::World;
using Game::MeshGhost;

// A character with two skinned parts (one posed) under the ghost component, and a
// resident-object holder to collect the ghosts.
class MeshGhostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Engine::Time::SetRealtimeSinceStartup(100.0);
    console = std::make_shared<Velmora::LogConsole>();
    Velmora::LogSystem::AddAppender(console);
    holder = GameObject::Create("Resident")->AddComponent<Game::ResidentObjectManager>();
    character = GameObject::Create("Hero");
    body = Part("Body", {0, 1, 0});
    cape = Part("Cape", {0, 1.5f, -0.2f});
    cape->transform()->SetLocalScale({2, 2, 2});
    // Only the cape is posed, one unit along z, so a baked mesh can be told from a plain copy of
    // the source vertices.
    cape->GetComponent<Engine::SkinnedMeshRenderer>()->SetPose(glm::translate(glm::mat4(1.0f), {0, 0, 1}));
    material = Engine::Material::Create("Ghost");
    ghost = character->AddComponent<MeshGhost>();
    // A ghost every 0.1 s, each lasting 10 s, so none expires during the tests that only count
    // them. The material is passed as a raw pointer and is kept alive by the fixture.
    ghost->Init(0.1f, 10.0f, material.get());
  }
  void TearDown() override {
    Velmora::LogSystem::RemoveAppender(console);
    World::Reset();
  }

  // The parent is set without keeping the world position, so the local values given here are what
  // a ghost's parts must repeat.
  GameObject* Part(const char* name, const glm::vec3& local) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(character->transform(), false);
    go->transform()->SetLocalPosition(local);
    auto mesh = Engine::Mesh::Create(name);
    mesh->SetVertices(std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    mesh->SetTriangles(std::vector<int>{0, 1, 2});
    go->AddComponent<Engine::SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    return go;
  }
  // Objects already marked for destruction are skipped, because they can still be listed as
  // children.
  std::vector<GameObject*> Ghosts() const {
    std::vector<GameObject*> out;
    for (Engine::Transform* t : holder->transform()->Children())
      if (!t->gameObject()->IsDestroying()) out.push_back(t->gameObject());
    return out;
  }
  void MoveTo(const glm::vec3& p) { character->transform()->SetPosition(p); }

  std::shared_ptr<Velmora::LogConsole> console;
  Game::ResidentObjectManager* holder = nullptr;
  GameObject* character = nullptr;
  GameObject* body = nullptr;
  GameObject* cape = nullptr;
  std::shared_ptr<Engine::Material> material;
  MeshGhost* ghost = nullptr;
};

TEST_F(MeshGhostTest, ALongFrameFillsThePathEvenlyUpToTheCurrentPosition) {
  World::Step(0.02f);
  ghost->Play();
  ASSERT_EQ(Ghosts().size(), 1u);
  MoveTo({3.5f, 0, 0});
  World::Step(0.35f);
  const auto ghosts = Ghosts();
  ASSERT_EQ(ghosts.size(), 4u) << "three more after 0.35 s at an interval of 0.1 s";
  // Three intervals fit into 0.35 s, and the 3.5 units are divided by those three ghosts: 1.17,
  // 2.33 and 3.5. Spacing them by 0.1 s of movement would give 1, 2 and 3 and leave a gap behind
  // the character.
  const float expected[] = {0.0f, 3.5f / 3.0f, 7.0f / 3.0f, 3.5f};
  for (std::size_t i = 0; i < ghosts.size(); ++i)
    EXPECT_NEAR(ghosts[i]->transform()->Position().x, expected[i], 1e-5f) << i;
  // The list grows once per check that makes ghosts, not once per ghost: one entry from Play and
  // one from the long frame.
  EXPECT_EQ(ghost->timeList->size(), 2u);
  MoveTo({4, 0, 0});
  // The 0.05 s left over from the long frame is not carried into this one; added together they
  // would come to about one interval.
  World::Step(0.05f);  // shorter than the interval
  EXPECT_EQ(Ghosts().size(), 4u);
  EXPECT_EQ(ghost->timeList->size(), 2u);

  ghost->Stop();
  EXPECT_TRUE(ghost->timeList->empty());
  EXPECT_TRUE(ghost->posiList->empty());
  World::Step(1.0f);
  EXPECT_EQ(Ghosts().size(), 4u) << "a stopped trail makes no more";
}

TEST_F(MeshGhostTest, AGhostIsAFrozenCopyOfEachSkinnedPart) {
  character->transform()->SetForward({1, 0, 0});
  auto* anchor = GameObject::Create("Anchor");
  ghost->attachParent = anchor->transform();
  // Makes a single ghost directly, with no need for Play. The attach parent takes the place of the
  // holder.
  GameObject* copy = ghost->Ghost();

  EXPECT_EQ(copy->transform()->Parent(), anchor->transform());
  EXPECT_NEAR(copy->transform()->Forward().x, 1.0f, 1e-5f);
  const auto parts = copy->transform()->Children();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->gameObject()->Name(), "Body");
  EXPECT_EQ(parts[1]->gameObject()->Name(), "Cape");
  EXPECT_EQ(parts[1]->LocalPosition(), glm::vec3(0, 1.5f, -0.2f));
  EXPECT_EQ(parts[1]->LocalScale(), glm::vec3(2, 2, 2));
  auto* renderer = parts[1]->gameObject()->GetComponent<Engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->sharedMaterial().get(), material.get());

  // The cape's pose moved its vertices by +1 on z; a later pose does not reach the copy.
  const auto mesh = parts[1]->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh();
  ASSERT_EQ(mesh->vertexCount(), 3);
  // The source vertex (1, 0, 0) plus the pose offset gives (1, 0, 1). The part's scale of 2 stays
  // on its transform and is not baked in; otherwise it would apply twice.
  EXPECT_EQ(mesh->vertices()[1], glm::vec3(1, 0, 1));
  cape->GetComponent<Engine::SkinnedMeshRenderer>()->SetPose(glm::mat4(1.0f));
  EXPECT_EQ(mesh->vertices()[1], glm::vec3(1, 0, 1));
  EXPECT_EQ(ghost->meshes.size(), 2u);
  EXPECT_EQ(ghost->meshes[1].lock(), mesh);
}

TEST_F(MeshGhostTest, GhostsAndTheirBakedMeshesGoAfterTheirDuration) {
  ghost->duration = 0.5f;
  ghost->Play();
  ASSERT_EQ(Ghosts().size(), 1u);
  // These are weak pointers, so keeping a copy does not prolong the life of the meshes and their
  // expiry can be checked at the end.
  std::vector<std::weak_ptr<Engine::Mesh>> baked = ghost->meshes;
  ASSERT_EQ(baked.size(), 2u);
  // Prevents new ghosts from joining the count; the existing one still lives out its time. It is
  // there at 0.3 s and gone at 0.6 s, past the 0.5 s duration.
  ghost->Stop();
  World::Step(0.3f);
  EXPECT_EQ(Ghosts().size(), 1u);
  World::Step(0.3f);
  EXPECT_TRUE(Ghosts().empty());
  for (const auto& m : baked) EXPECT_TRUE(m.expired());
}

TEST_F(MeshGhostTest, BadIntervalsAndStallsAreBounded) {
  struct Case {
    float interval;
    float frame;
    std::size_t ghosts;  // after Play and one frame
  };
  const Case cases[] = {
      {0.0f, 1.0f, 0},                                     // would divide by zero
      {-1.0f, 1.0f, 0},                                    // would never end
      {0.1f, 1000.0f, 1 + MeshGhost::kMaxGhostsPerCheck},  // a stall is capped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    // Destroys at once so that the round starts from zero. Ghosts returns its own list, so
    // removing children does not disturb the loop.
    for (GameObject* g : Ghosts()) Engine::Object::DestroyImmediate(g);
    Engine::Console::Clear();
    ghost->interval = c.interval;
    // Long enough to outlast the 1000 s frame, which would otherwise expire the ghosts before they
    // are counted. Without the cap that frame would ask for about 10000 of them.
    ghost->duration = 1e6f;
    ghost->Play();
    MoveTo({10, 0, 0});
    World::Step(c.frame);
    EXPECT_EQ(Ghosts().size(), c.ghosts);
    if (c.interval <= 0.0f) {
      EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "MeshGhost on Hero: interval must be above 0"),
                1u);
    }
    ghost->Stop();
    MoveTo({0, 0, 0});
  }
}

TEST_F(MeshGhostTest, ListsFollowTheEnabledStateAndPlayWhileDisabledWorks) {
  auto& positions = Game::ListPool<glm::vec3>::Pool();
  ghost->Stop();  // without Play: nothing
  EXPECT_TRUE(Ghosts().empty());

  ghost->SetEnabled(false);
  EXPECT_EQ(ghost->posiList, nullptr);
  EXPECT_EQ(ghost->timeList, nullptr);
  // Taken after disabling has returned the position list, so it is the count to get back to.
  const int parked = positions.countInactive();
  ghost->Play();
  EXPECT_EQ(Ghosts().size(), 1u);
  ASSERT_NE(ghost->posiList, nullptr);
  EXPECT_EQ(ghost->posiList->size(), 1u);

  // Play took one list from the pool, and enabling must keep using it. If it took another and lost
  // the first, the count after disabling would stay one short of the parked number.
  ghost->SetEnabled(true);
  ghost->SetEnabled(false);
  EXPECT_EQ(ghost->posiList, nullptr) << "a list given back is not used again";
  EXPECT_EQ(positions.countInactive(), parked);
  // Both list pointers may be null here, and Stop has to cope with that. The ghost made earlier
  // stays, and no new one appears.
  ghost->Stop();
  World::Step(0.5f);
  EXPECT_EQ(Ghosts().size(), 1u);
}

}  // namespace
