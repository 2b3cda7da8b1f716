// The UI effect components placed in a level built by the bundle builder behave as
// they do made in code: the gradients, flips, mirrors and blocks reshape and recolour
// what the booted level draws, the material animation drives its copy, the effect tool
// reads its configuration with its references into the level, the model display hides
// its image until a display, and the batching check logs the level's batches.
#include <string>

#include <gtest/gtest.h>

#include "binding/components/AllComponentTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "render/kit/ShaderPropertyIds.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/effects/CanvasBatching.h"
#include "ui/effects/UI3DDisplay.h"
#include "ui/effects/UIEffectTool.h"
#include "ui/effects/UIGradients.h"
#include "ui/effects/UIImageMirror.h"

namespace {

using BuiltLevel::Find;

// Each child holds its own effect, so a wrong result points at one component. Title is the
// exception and stacks a gradient and a flip to show them working in sequence. Fx names itself as
// the effect's parent and Stage names its own RawImage, which tests references that lead back into
// the level being loaded.
const char* kScene = R"({"objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
    {"name": "Title", "transform": {"type": "RectTransform", "sizeDelta": [100, 40]}, "components": [
      {"type": "Image"},
      {"type": "Game.UIGraphicGradient", "fields": {"_topColor": [1, 0, 0, 1], "_buttomColor": [0, 0, 1, 1],
                                                   "_colorScale": 0}},
      {"type": "Velmora.UIFlippable", "fields": {"horizontal": true, "veritical": false}}]},
    {"name": "Bar", "transform": {"type": "RectTransform", "sizeDelta": [100, 20]}, "components": [
      {"type": "Image"},
      {"type": "Game.UIGraphicGradientHorizontal", "fields": {"_leftColor": [0, 1, 0, 1], "_rightColor": [1, 1, 1, 1],
                                                             "_colorScale": 0.5}}]},
    {"name": "Band", "transform": {"type": "RectTransform", "sizeDelta": [100, 20]}, "components": [
      {"type": "Game.UIGradientImageHorizontal", "fields": {"left": [0, 0, 0, 1], "right": [1, 1, 1, 1],
        "splits": [{"color": [1, 0, 0, 1], "per": 0.25}, {"color": [0, 1, 0, 1], "per": 0.75}]}}]},
    {"name": "Label", "transform": {"type": "RectTransform", "sizeDelta": [100, 20]}, "components": [
      {"type": "Image"},
      {"type": "Velmora.UIGradient", "fields": {"gradientMode": "Local", "gradientDir": "Horizontal",
        "overwriteAllColor": true, "vertex1": [1, 0, 0, 1], "vertex2": [0, 0, 1, 1]}}]},
    {"name": "Glow", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Image"}, {"type": "Game.UIGraphicMaterialAnimFloat", "fields": {"propName": "_Glow", "value": 0.75}}]},
    {"name": "Wing", "transform": {"type": "RectTransform", "sizeDelta": [100, 60]}, "components": [
      {"type": "Image"}, {"type": "Velmora.UIImageMirror", "fields": {"mirrorMode": "Quad"}}]},
    {"name": "Wing2", "transform": {"type": "RectTransform", "sizeDelta": [100, 60]}, "components": [
      {"type": "Image"}, {"type": "Game.UIImageMirror", "fields": {"mirrorMode": "Vertical", "Reverse": true}}]},
    {"name": "Shield", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Game.UIBlock", "fields": {"raycastTarget": true}}]},
    {"name": "Shield2", "transform": {"type": "RectTransform"}, "components": [{"type": "Velmora.UIBlock"}]},
    {"name": "Hole", "transform": {"type": "RectTransform"}, "components": [
      {"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [10, 0], [0, 10]], "offset": [1, 2]}},
      {"type": "Velmora.UIBlockPolygon"}]},
    {"name": "Fx", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Game.UIEffectTool", "fields": {"eventLuaFuncName": "OnFx", "effectCfg": [
        {"effId": 7, "mode": 0, "parent": "Fx", "events": [{"key": "end", "behaviour": 0},
                                                               {"key": "hit", "behaviour": 1}]}]}}]},
    {"name": "Stage", "transform": {"type": "RectTransform"}, "components": [
      {"type": "RawImage"},
      {"type": "Velmora.UI3DDisplay", "fields": {"displayImage": {"path": "Stage", "component": "RawImage"},
        "resolutionX": 128, "resolutionY": 64, "displayLayer": 5, "dragSpeed": 4, "ambientMode": "Flat",
        "ambientIntensity": 0.5, "ambientLight": [0.1, 0.2, 0.3, 1], "ambientSkyColor": [1, 1, 1, 1],
        "ambientEquatorColor": [0.5, 0.5, 0.5, 1], "ambientGroundColor": [0, 0, 0, 1], "fog": true}}]},
    {"name": "Check", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Image"}, {"type": "Game.UIBatchingDepthCheck"}]}]}]})";

class UIEffectsContentTest : public BuiltLevel::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // The screen size is set after the base fixture is up and before a test loads its level, so
    // the canvas has a known size from its first frame.
    Engine::Screen::SetResolution(400, 200);
  }
  // Returns a reference to the renderer's own vertex list, not a copy, so it should be read before
  // the next step can rebuild the mesh. Nothing is checked for null, so the path must name an
  // object that has a Graphic with a renderer.
  static const std::vector<Engine::UIVertex>& Drawn(const char* path) {
    return Find(path)->GetComponent<Engine::Graphic>()->canvasRenderer()->Vertices();
  }
};

TEST_F(UIEffectsContentTest, ABuiltLevelDrawsAndConfiguresItsEffectsAsCodeDoes) {
  ASSERT_TRUE(LoadLevel(kScene));
  // The meshes read below are made in this frame, so nothing can be said about drawing before it.
  Engine::World::Step(0.02f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Exception), 0u);

  // Vertical gradient, then the flip: the stream's first vertex (top-left) ends top-right in red.
  const auto& title = Drawn("UIRoot/Title");
  // An image is one quad, and the effects hand it on as two triangles, hence six vertices. The
  // size is asserted because the next lines index into the list.
  ASSERT_EQ(title.size(), 6u);
  EXPECT_EQ(title[0].color, Engine::Color(1, 0, 0, 1));
  // The rect is 100 wide around its centre, so the left edge at -50 is mirrored to 50. The flip is
  // horizontal only, so the vertex keeps the red of the top edge.
  EXPECT_FLOAT_EQ(title[0].position.x, 50);
  // Horizontal gradient shifted halfway: the left edge is already half way to white.
  EXPECT_FLOAT_EQ(Drawn("UIRoot/Bar")[0].color.r, 0.5f);
  // The quads share their edges. The splits at 0.25 and 0.75 add two inner edges to the outer
  // ones, and four edges of two vertices each make 8.
  EXPECT_EQ(Drawn("UIRoot/Band").size(), 8u);  // two splits: three quads
  // The image's own white must not show through, because overwriteAllColor is set and the vertex
  // takes the pure blue of vertex2.
  EXPECT_EQ(Drawn("UIRoot/Label")[1].color, Engine::Color(0, 0, 1, 1));

  auto* glow = Find("UIRoot/Glow")->GetComponent<Game::UIGraphicMaterialAnimFloat>();
  // The component drives a copy of the material, and this checks that the first frame made it
  // before it is read below.
  ASSERT_TRUE(glow->matCache);
  Engine::World::Step(0.02f);  // the copy made in a frame's canvas update is written from the next
  EXPECT_FLOAT_EQ(glow->matCache->GetFloat(Orlith::ShaderPropertyIds::Get("_Glow")), 0.75f);

  // Quad mirroring draws the image four times, so 4 * 6 = 24 vertices. The vertical mirror on
  // Wing2 draws it twice and gives 12.
  EXPECT_EQ(Drawn("UIRoot/Wing").size(), 24u);
  EXPECT_TRUE(Find("UIRoot/Wing2")->GetComponent<Game::UIImageMirror>()->Reverse);
  EXPECT_EQ(Drawn("UIRoot/Wing2").size(), 12u);
  // Both kinds of block are graphics that put nothing in the mesh, and the raycastTarget setting
  // on Shield does not change that.
  EXPECT_TRUE(Drawn("UIRoot/Shield").empty());
  EXPECT_TRUE(Drawn("UIRoot/Shield2").empty());
  auto* hole = Find("UIRoot/Hole")->GetComponent<Velmora::UIBlockPolygon>();
  // No field in the scene names the collider, so the block has to find the PolygonCollider2D on
  // its own object.
  ASSERT_TRUE(hole->polygon);
  EXPECT_EQ(hole->polygon->points.size(), 3u);
  // The offset is kept apart from the points, and the level's two-number list arrives as a vector.
  EXPECT_EQ(hole->polygon->offset, glm::vec2(1, 2));

  auto* tool = Find("UIRoot/Fx")->GetComponent<Game::UIEffectTool>();
  // The configuration list is turned into a table keyed by effId, so the entry is looked up by 7
  // and not by its position. The assertion guards the at() call that follows.
  ASSERT_EQ(tool->dataDic.count(7), 1u);
  const Game::UIEffectTool::EffectData& fx = *tool->dataDic.at(7);
  // The scene gives the parent as the plain name "Fx", and it must have become a reference to the
  // object itself.
  EXPECT_EQ(fx.parent.Get(), Find("UIRoot/Fx"));
  // The scene gives only the number 7, and the bundle name is built from it.
  EXPECT_EQ(fx.assetId.BundleName(), "effect/7.prefab");
  ASSERT_EQ(fx.events.size(), 2u);
  EXPECT_EQ(fx.events[1].key, "hit");
  EXPECT_EQ(fx.events[1].behaviour, 1);
  EXPECT_EQ(tool->eventLuaFuncName, "OnFx");

  auto* stage = Find("UIRoot/Stage")->GetComponent<Velmora::UI3DDisplay>();
  // The path and component name in the scene must lead to the very RawImage on Stage, not to
  // another one.
  EXPECT_EQ(stage->displayImage.Get(), Find("UIRoot/Stage")->GetComponent<Engine::RawImage>());
  EXPECT_FALSE(stage->displayImage->Enabled());  // hidden until the first display
  EXPECT_EQ(stage->resolutionX, 128);
  EXPECT_EQ(stage->ambientMode, Engine::AmbientMode::Flat);
  EXPECT_TRUE(stage->fog);
  auto* camObject = Engine::GameObject::Create("Cam");
  auto* camera = camObject->AddComponent<Engine::Camera>();
  // The mask and the texture checked below are set up by this call, so they can only be read after
  // it. The model and camera are made in code, because the scene holds neither.
  stage->Display(Engine::GameObject::Create("Model"), camera);
  // The mask has a single bit, that of displayLayer 5, and 1 << 5 is 32.
  EXPECT_EQ(camera->CullingMask(), 32);
  EXPECT_EQ(stage->displayTexture->width(), 128);

  // Images without a texture draw nothing a batch can hold: the check waits, logging no batch.
  auto* check = Find("UIRoot/Check")->GetComponent<Game::UIBatchingDepthCheck>();
  // The info object must exist before its state can be asked for, and it is already there after
  // the frames run above.
  ASSERT_TRUE(check->batchingInfo);
  EXPECT_FALSE(check->batchingInfo->Completed());
  // The count is limited to messages containing "BatchingIndex", so other logged errors would not
  // affect it.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "BatchingIndex"), 0u);
}

}  // namespace
