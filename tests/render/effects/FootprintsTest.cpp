/*
 * Tests footprints kept as quads in one mesh that works as a ring buffer. A print goes into the
 * next slot with its corners, atlas cell and expiry, and the next world step uploads the mesh if
 * something changed, so the tests lay prints, step by zero and then read the mesh. They cover the
 * exact vertex data, wrapping, bad print indices and bad settings. They also cover the shared
 * instance pointer, which follows the newest live object. Messages are checked through a log
 * appender that the fixture adds and removes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "framework/logging/LogSystem.h"
#include "render/effects/Footprints.h"

namespace {

using Engine::Console;
using Engine::GameObject;
using Engine::LogType;
using Engine::World;
using Velmora::Footprints;

const glm::vec3 kForward(0, 0, 1);
const glm::vec3 kRight(1, 0, 0);
// Width along the right vector, then length along the forward one.
const glm::vec2 kSize(0.4f, 1.0f);

class FootprintsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    console = std::make_shared<Velmora::LogConsole>();
    Velmora::LogSystem::AddAppender(console);
    // Clearing comes last, so output from the setup itself cannot disturb the counts.
    Console::Clear();
  }
  void TearDown() override {
    // The appender list outlives a test, so leaving it registered would make the next test log
    // each message twice.
    Velmora::LogSystem::RemoveAppender(console);
    World::Reset();
  }

  // A footprints object whose settings are made before it wakes.
  Footprints* Make(const std::function<void(Footprints&)>& settings = {},
                   std::shared_ptr<Engine::Mesh> mesh = nullptr) {
    GameObject* go = GameObject::Create("Ground");
    // The object is inactive while components are added, because the buffers are sized from the
    // settings on waking. Activating it last lets the settings take effect.
    go->SetActive(false);
    // With no mesh the filter stays empty, and the footprints component then supplies its own.
    go->AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* prints = go->AddComponent<Footprints>();
    if (settings) settings(*prints);
    go->SetActive(true);
    return prints;
  }
  void Lay(Footprints& f, const glm::vec3& pos, int index = 0, bool mirror = false, float duration = 3,
           float fadeout = 1) {
    f.AddFootprint(index, mirror, pos, kForward, kRight, kSize, duration, fadeout);
  }

  std::shared_ptr<Velmora::LogConsole> console;
};

TEST_F(FootprintsTest, AQuadIsLaidOnTheGroundWithItsAtlasCellAndExpiry) {
  Footprints* f = Make();
  ASSERT_TRUE(f->IsReady());
  const auto& mesh = f->mesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->Name(), "Footprints Mesh");
  EXPECT_EQ(f->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh(), mesh);
  EXPECT_EQ(Footprints::Instance(), f);

  World::StepFrames(4, 0.25f);  // one second into the level
  Lay(*f, {10, 0, 5}, 7, false, 3, 0.5f);
  // A step of zero uploads the print without moving the level time, so the expiry can be checked
  // against exactly one second.
  World::Step(0);

  // The buffers are allocated for the whole ring from the start, 256 quads by default, so the
  // count doesn't depend on how many prints were laid.
  ASSERT_EQ(mesh->vertexCount(), 256 * 4);
  // Half the width, 0.2, goes to each side of x = 10 and half the length, 0.5, to each side of z =
  // 5; the height is the default ground offset. The order is front left, front right, back left,
  // back right.
  const glm::vec3 corners[4] = {
      {9.8f, 0.02f, 5.5f}, {10.2f, 0.02f, 5.5f}, {9.8f, 0.02f, 4.5f}, {10.2f, 0.02f, 4.5f}};
  // Cell 7 of 2 × 4 is row 1, column 3: u 0.75..1, v 0.5..1, in the unmirrored order.
  const glm::vec2 uv[4] = {{0.75f, 0.5f}, {1, 0.5f}, {0.75f, 1}, {1, 1}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(glm::distance(mesh->vertices()[k], corners[k]), 0, 1e-5f);
    EXPECT_EQ(mesh->normals()[k], glm::vec3(0, 1, 0));
    EXPECT_EQ(mesh->uv()[k], uv[k]);
    EXPECT_FLOAT_EQ(mesh->uv2()[k].x, 4.0f);  // level time 1 + duration 3
    EXPECT_FLOAT_EQ(mesh->uv2()[k].y, 0.5f);
  }
  // The two triangles share the edge between corners 1 and 2.
  const int firstQuad[6] = {0, 1, 2, 2, 1, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(mesh->triangles()[k], firstQuad[k]);
  EXPECT_NEAR(mesh->bounds().max().x, 10.2f, 1e-5f);  // bounds hold the origin of the unwritten quads too
  EXPECT_EQ(mesh->bounds().min(), glm::vec3(0, 0, 0));

  // The mirrored print of the same cell takes the atlas corners in their own order.
  Lay(*f, {0, 0, 0}, 7, true);
  World::Step(0);
  // Mirroring swaps the u values of left and right and leaves v alone, so one atlas cell serves
  // both feet.
  const glm::vec2 mirrored[4] = {{1, 0.5f}, {0.75f, 0.5f}, {1, 1}, {0.75f, 1}};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(mesh->uv()[4 + k], mirrored[k]);
  // The second print fills slot 1, so its indices are those of the first quad plus 4.
  const int secondQuad[6] = {4, 5, 6, 6, 5, 7};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(mesh->triangles()[6 + k], secondQuad[k]);
}

TEST_F(FootprintsTest, PrintIndicesOutsideTheAtlasAreLoggedAndIgnored) {
  Footprints* f = Make();
  // The default atlas of 2 × 4 has cells 0 to 7, so 8 is the first index past the end.
  for (int index : {8, -1}) {
    Console::Clear();
    Lay(*f, {1, 0, 1}, index);
    const std::string text = "The print index is out of the range: " + std::to_string(index);
    ASSERT_EQ(Console::Count(LogType::Warning, text), 1u) << index;
    const std::string line = Console::Lines().back().text;
    EXPECT_EQ(line.rfind("[Footprints][", 0), 0u) << line;
    EXPECT_NE(line.find("]: " + text), std::string::npos) << line;
  }
  // A refused print must neither use up a slot nor mark the mesh as changed.
  EXPECT_EQ(f->NextSlot(), 0);
  World::Step(0);
  EXPECT_EQ(f->mesh()->UploadCount(), 0);
}

TEST_F(FootprintsTest, TheRingOverwritesTheOldestQuadAndLeavesUnwrittenOnesAtZero) {
  Footprints* f = Make();
  // Distinct x positions well away from zero identify each print later and set written vertices
  // apart from unwritten ones.
  for (int i = 0; i < 3; ++i) Lay(*f, {100.0f + static_cast<float>(i), 0, 0});
  World::Step(0);
  const auto& mesh = f->mesh();
  EXPECT_EQ(mesh->UploadCount(), 1);  // one upload for the frame's prints
  for (int v = 3 * 4; v < 256 * 4; ++v) ASSERT_EQ(mesh->vertices()[v], glm::vec3(0)) << v;
  // Indices left at 0 give triangles with no area, so unused slots draw nothing.
  for (int t = 3 * 6; t < 256 * 6; ++t) ASSERT_EQ(mesh->triangles()[t], 0) << t;

  // Together with the first three this makes 257 prints. The last, at x = 356, wraps from index
  // 256 to slot 0 and replaces the oldest, leaving slot 1 as the next to be written.
  for (int i = 3; i < 257; ++i) Lay(*f, {100.0f + static_cast<float>(i), 0, 0});
  World::Step(0);
  EXPECT_EQ(f->NextSlot(), 1);
  EXPECT_NEAR(mesh->vertices()[0].x, 356.0f - 0.2f, 1e-4f);  // the 257th print
  EXPECT_NEAR(mesh->vertices()[4].x, 101.0f - 0.2f, 1e-4f);  // the second one is still there
  EXPECT_EQ(mesh->UploadCount(), 2);
  World::Step(0);
  EXPECT_EQ(mesh->UploadCount(), 2);  // nothing new, nothing sent
}

TEST_F(FootprintsTest, AMeshOnTheFilterIsReusedAndASmallRingWraps) {
  auto own = Engine::Mesh::Create("Ground Decals");
  Footprints* f = Make(
      [](Footprints& p) {
        p.maxFootprints = 2;
        p.printRow = 1;
        p.printColumn = 1;
        p.groundOffset = 0.5f;
      },
      own);
  EXPECT_EQ(f->mesh(), own);
  EXPECT_EQ(own->Name(), "Footprints Mesh");
  Lay(*f, {0, 0, 0});
  Lay(*f, {0, 0, 0});
  // Index 1 is past the end of a 1 × 1 atlas. Because it takes no slot, the print after it wraps
  // to slot 0, and its left edge is at 5 - 0.2 = 4.8.
  Lay(*f, {0, 0, 0}, 1);  // one cell only
  EXPECT_EQ(Console::Count(LogType::Warning, "The print index is out of the range: 1"), 1u);
  Lay(*f, {5, 0, 0});
  World::Step(0);
  // Two slots of four vertices each: the reused mesh is resized to the ring.
  EXPECT_EQ(own->vertexCount(), 8);
  EXPECT_NEAR(own->vertices()[0].x, 4.8f, 1e-5f);
  EXPECT_FLOAT_EQ(own->vertices()[0].y, 0.5f);
  EXPECT_EQ(own->uv()[0], glm::vec2(0, 0));  // the single cell's (u, v) corner, unmirrored
}

TEST_F(FootprintsTest, SettingsThatWouldIndexPastTheBuffersAreRefused) {
  struct Case {
    const char* field;
    std::function<void(Footprints&)> set;
  };
  const Case cases[] = {
      {"maxFootprints", [](Footprints& p) { p.maxFootprints = 0; }},
      {"maxFootprints", [](Footprints& p) { p.maxFootprints = -4; }},
      {"printRow", [](Footprints& p) { p.printRow = 0; }},
      {"printColumn", [](Footprints& p) { p.printColumn = -2; }},
  };
  for (const Case& c : cases) {
    // Removes the previous case's object, so that each one starts without an earlier component in
    // the world.
    World::Reset();
    Console::Clear();
    Footprints* f = Make(c.set);
    EXPECT_FALSE(f->IsReady()) << c.field;
    EXPECT_EQ(Console::Count(LogType::Error, std::string(c.field) + " must be at least 1"), 1u) << c.field;
    // A component that refuses its settings doesn't publish itself, so code that goes through the
    // instance finds none.
    EXPECT_EQ(Footprints::Instance(), nullptr) << c.field;
    // Laying a print on it must be harmless, as it has no buffers to write to.
    Lay(*f, {1, 0, 1});  // nothing happens
    World::Step(0);
  }
}

TEST_F(FootprintsTest, DestroyingAnOlderInstanceLeavesTheNewestInPlace) {
  Footprints* first = Make();
  EXPECT_EQ(Console::Count(LogType::Assert), 0u);
  Footprints* second = Make();
  EXPECT_EQ(Console::Count(LogType::Assert, "another instance is live"), 1u);
  EXPECT_EQ(Footprints::Instance(), second);

  // The destroyed object is gone after the step. Clearing the pointer without checking whose it is
  // would lose the second instance here.
  Engine::Object::Destroy(first->gameObject());
  World::Step(0);
  EXPECT_EQ(Footprints::Instance(), second);
  Engine::Object::Destroy(second->gameObject());
  World::Step(0);
  EXPECT_EQ(Footprints::Instance(), nullptr);
}

}  // namespace
