// The UI toolkit's frame phase and drawing: graphics rebuilt in the canvas update (never
// while components are added), materials through the modifiers, mesh effects, image
// and raw image vertices, canvas renderers with depths and alpha in the render log,
// and rectangular masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasUpdate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VertexHelper.h"

namespace Engine {
namespace {

// The anchors stay as created, so the size delta is the rect's size and the position is measured
// from the parent's centre.
RectTransform* NewRect(const char* name, Transform* parent, const Vector2& size = {100, 100},
                       const Vector2& pos = {0, 0}) {
  GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
  if (parent) go->transform()->SetParent(parent, false);
  auto* rt = go->TransformAs<RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// The probes have no access to a test's locals, so they report through this pointer. While it is
// null, notes are dropped.
std::vector<std::string>* g_events = nullptr;
void Note(const std::string& e) {
  if (g_events) g_events->push_back(e);
}

struct PhaseProbe : MonoBehaviour {
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
};
// Has to sit on the camera's own object to be told about that camera's rendering.
struct CameraProbe : MonoBehaviour, CameraRenderHooks {
  void OnPreRender() override { Note("camera before"); }
  void OnPostRender() override { Note("camera after"); }
};
// Leaves the mesh alone. Its call marks the moment the graphic's mesh is rebuilt, which happens
// inside the canvas update.
struct MeshProbe : MonoBehaviour, IMeshModifier {
  void ModifyMesh(VertexHelper&) override { Note("canvas update"); }
};
// Suspends at once and resumes when the frame is over, so its note has to come last.
Routine EndOfFrame() {
  co_await WaitForEndOfFrame{};
  Note("end of frame");
}

// Tints every vertex and records the order the quad arrived in.
struct Tint : MonoBehaviour, IMeshModifier {
  // Emptied on each call, so it holds the positions of the latest rebuild only.
  std::vector<glm::vec3> seen;
  void ModifyMesh(VertexHelper& vh) override {
    seen.clear();
    for (int i = 0; i < vh.currentVertCount(); ++i) {
      seen.push_back(vh.Vertex(i).position);
      vh.Vertex(i).color = Color::Red();
    }
  }
};
// Replaces the material by its own, recording the material it was handed.
struct Swap : MonoBehaviour, IMaterialModifier {
  // The component owns this material. GetModifiedMaterial hands out a raw pointer, which stays
  // valid only as long as the component keeps the material alive.
  std::shared_ptr<Material> mine = Material::Create("UI/Swap");
  Material* received = nullptr;
  Material* GetModifiedMaterial(Material* base) override {
    received = base;
    return mine.get();
  }
};

// Gives each test a camera and a root canvas bound to it, so what is drawn under root lands in
// that camera's log record. Tests read it through LastRender after a World::Step.
class UIPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Reset();
    Screen::SetResolution(400, 200);
    Graphics::SetRenderEachFrame(true);
    // The log is reached through static calls and not owned by the fixture, so it is emptied
    // before the test adds its own records.
    Graphics::ClearLog();
    GameObject* camGo = GameObject::Create("UICamera");
    cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(100);
    root = NewRect("Root", nullptr);
    canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->SetWorldCamera(cam);
    // A new canvas starts as an overlay, which would draw into a record of its own instead of this
    // camera's.
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  }
  void TearDown() override {
    // The pointer refers to a vector local to the test body, which is already gone here. It is
    // cleared before the reset so that nothing can note into it.
    g_events = nullptr;
    World::Reset();
  }
  // Walks the log from the newest record back, so records of other cameras or overlays that follow
  // do not hide this one. With no match it returns a shared empty record, whose draw list has size
  // 0. The reference may point into the log, so fetch it again after another step or a ClearLog.
  const CameraRenderRecord& LastRender() {
    const auto& log = Graphics::RenderLog();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->camera.Get() == cam) return *it;
    static CameraRenderRecord none;
    return none;
  }
  Camera* cam = nullptr;
  RectTransform* root = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UIPipelineTest, TheCanvasUpdateRunsAfterTheHooksAndBeforeEachCameraRenders) {
  std::vector<std::string> events;
  g_events = &events;
  GameObject::Create("Probe")->AddComponent<PhaseProbe>();
  cam->gameObject()->AddComponent<CameraProbe>();
  RectTransform* img = NewRect("Image", root);
  img->gameObject()->AddComponent<Image>();
  img->gameObject()->AddComponent<MeshProbe>();
  // This callback falls between the late updates and the canvas update, so a change made here can
  // still be built in the same frame.
  World::BeforeRender().Add([] { Note("after all updates"); });
  Engine::StartCoroutine(img->gameObject()->GetComponent<MeshProbe>(), EndOfFrame());
  // One step has to produce the whole sequence. The comparison is exact, so an event that came
  // twice would fail it as well as one out of place.
  World::Step(0.1f);
  const std::vector<std::string> expected = {"update",        "late",          "after all updates",
                                             "canvas update", "camera before", "camera after",
                                             "end of frame"};
  EXPECT_EQ(events, expected);
}

TEST_F(UIPipelineTest, AddingAGraphicBuildsNothingUntilTheCanvasUpdate) {
  RectTransform* img = NewRect("Image", root, {40, 20});
  Image* image = img->gameObject()->AddComponent<Image>();
  // Even the canvas renderer is missing at this point; the first canvas update brings it.
  EXPECT_EQ(img->gameObject()->GetComponent<CanvasRenderer>(), nullptr);
  EXPECT_EQ(image->meshRebuildCount(), 0);
  World::Step(0.1f);
  ASSERT_NE(image->canvasRenderer(), nullptr);
  EXPECT_EQ(image->canvasRenderer()->Vertices().size(), 4u);
  EXPECT_EQ(image->meshRebuildCount(), 1);
  // Several changes in one frame: one rebuild, in that frame's phase.
  image->SetColor(Color::Red());
  // The colours only mark the graphic dirty. The one rebuild that follows reads the last value,
  // blue.
  image->SetColor(Color::Blue());
  EXPECT_EQ(image->meshRebuildCount(), 1);
  World::Step(0.1f);
  EXPECT_EQ(image->meshRebuildCount(), 2);
  EXPECT_EQ(image->canvasRenderer()->Vertices()[0].color, Color::Blue());
  // Nothing changed since the last step, so the count stays at 2.
  World::Step(0.1f);
  EXPECT_EQ(image->meshRebuildCount(), 2);
}

TEST_F(UIPipelineTest, MaterialsPassEveryModifierInComponentOrderAndMeshEffectsSeeTheQuad) {
  RectTransform* img = NewRect("Image", root, {40, 20});
  GameObject* go = img->gameObject();
  Image* image = go->AddComponent<Image>();
  // The two swaps form a chain: the first receives the image's own material, the second receives
  // the first one's result, and the renderer gets what the second returns.
  Swap* first = go->AddComponent<Swap>();
  Swap* second = go->AddComponent<Swap>();
  Tint* tint = go->AddComponent<Tint>();
  second->SetEnabled(false);  // asked all the same
  tint->SetEnabled(false);
  World::Step(0.1f);
  EXPECT_EQ(first->received, image->GetMaterial());
  EXPECT_EQ(second->received, first->mine.get());
  EXPECT_EQ(image->canvasRenderer()->GetMaterial(), second->mine.get());
  EXPECT_EQ(image->materialForRendering(), second->mine.get());
  // Top-left, top-right, bottom-right, bottom-left.
  const std::vector<glm::vec3> quad = {{-20, 10, 0}, {20, 10, 0}, {20, -10, 0}, {-20, -10, 0}};
  EXPECT_EQ(tint->seen, quad);
  // The red colour shows that the effect's edits reach the renderer although the component is
  // disabled.
  EXPECT_EQ(image->canvasRenderer()->Vertices()[2].color, Color::Red());
  // A material change alone leaves the vertices.
  image->SetMaterial(Material::Create("UI/Other"));
  World::Step(0.1f);
  EXPECT_EQ(image->meshRebuildCount(), 1);
  // The modifiers are asked again on a material change, so the first one now holds the new base
  // material.
  EXPECT_EQ(first->received, image->GetMaterial());
}

struct VertexCase {
  const char* name;
  Image::Type type;
  // The x and z components are the two horizontal borders, as the case with {60, 0, 60, 0} shows.
  glm::vec4 border;
  // Makes a difference to the sliced cases: without the centre, one of the nine quads is left out
  // and 36 vertices become 32.
  bool fillCenter;
  Vector2 size;
  // Each quad brings 4 vertices of its own. A full slice has 9 quads, so 36. Quads without area
  // are skipped: with borders of 60 and 60 on a width of 60 and none above or below, only the two
  // side quads remain, which gives 8.
  std::size_t vertices;
  // First quad's top-left position and uv, last quad's bottom-right position and uv.
  glm::vec2 firstPos, firstUV, lastPos, lastUV;
};

TEST_F(UIPipelineTest, ImagesBuildTheirQuadsFromTheSpriteAndItsBorder) {
  Texture2D tex("Atlas");
  tex.width = 400;
  tex.height = 200;
  Sprite sprite("Panel");
  sprite.texture = &tex;
  // The sprite covers x 100 to 200 of 400 and y 0 to 100 of 200, so u runs from 0.25 to 0.5 and v
  // from 0 to 0.5. The expected top-left uv is therefore (0.25, 0.5) and the bottom-right one
  // (0.5, 0).
  sprite.x = 100;
  sprite.y = 0;
  sprite.width = 100;
  sprite.height = 100;
  const VertexCase cases[] = {
      {"simple", Image::Type::Simple, {}, true, {50, 50}, 4, {-25, 25}, {0.25f, 0.5f}, {25, -25}, {0.5f, 0}},
      {"sliced without border is simple",
       Image::Type::Sliced,
       {},
       true,
       {50, 50},
       4,
       {-25, 25},
       {0.25f, 0.5f},
       {25, -25},
       {0.5f, 0}},
      {"sliced",
       Image::Type::Sliced,
       {10, 20, 30, 40},
       true,
       {200, 100},
       36,
       {-100, 50},
       {0.25f, 0.5f},
       {100, -50},
       {0.5f, 0}},
      {"sliced without centre",
       Image::Type::Sliced,
       {10, 20, 30, 40},
       false,
       {200, 100},
       32,
       {-100, 50},
       {0.25f, 0.5f},
       {100, -50},
       {0.5f, 0}},
      // Borders of 120 across a rect of 60 shrink to half.
      {"sliced, rect smaller than the border",
       Image::Type::Sliced,
       {60, 0, 60, 0},
       true,
       {60, 100},
       8,
       {-30, 50},
       {0.25f, 0.5f},
       {30, -50},
       {0.5f, 0}},
      // 250 wide: tiles of 100 at -125, -25 and a half tile at 75 (uv cut at 0.375).
      {"tiled",
       Image::Type::Tiled,
       {},
       true,
       {250, 100},
       12,
       {-125, 50},
       {0.25f, 0.5f},
       {125, -50},
       {0.375f, 0}},
  };
  for (const VertexCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one sprite, so its border has to be set before this case's image builds its
    // mesh in the step below.
    sprite.border = c.border;
    RectTransform* rt = NewRect(c.name, root, c.size);
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetSprite(&sprite);
    image->SetType(c.type);
    image->SetFillCenter(c.fillCenter);
    World::Step(0.1f);
    const auto& v = image->canvasRenderer()->Vertices();
    // Stops the test on a wrong count, because the checks below index the list from both ends.
    ASSERT_EQ(v.size(), c.vertices);
    EXPECT_EQ(glm::vec2(v[0].position), c.firstPos);
    EXPECT_EQ(glm::vec2(v[0].uv0), c.firstUV);
    // The last quad's third vertex is its bottom-right corner (sliced and tiled
    // images run row by row from the top, so it closes the mesh).
    EXPECT_EQ(glm::vec2(v[v.size() - 2].position), c.lastPos);
    EXPECT_EQ(glm::vec2(v[v.size() - 2].uv0), c.lastUV);
    EXPECT_EQ(image->mainTexture(), &tex);
    // Removes this case's image so the next one is alone under the root. The vertex reference v
    // must not be used past this point.
    GameObject::DestroyImmediate(rt->gameObject());
  }
}

TEST_F(UIPipelineTest, SlicedBordersKeepTheirSizeAndNativeSizeFollowsPixelsPerUnit) {
  Sprite sprite("Frame");
  sprite.width = 64;
  sprite.height = 32;
  sprite.border = {8, 4, 8, 4};
  // At half a unit a pixel, the borders of 8 and 4 pixels become 4 and 2 units.
  sprite.pixelsPerUnit = 200;  // half a unit a pixel
  RectTransform* rt = NewRect("Frame", root, {100, 50});
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->SetSprite(&sprite);
  image->SetType(Image::Type::Sliced);
  World::Step(0.1f);
  const auto& v = image->canvasRenderer()->Vertices();
  // The rect spans x -50 to 50 and y -25 to 25. The corner quad therefore ends at x = -50 + 4 =
  // -46 and y = 25 - 2 = 23.
  ASSERT_EQ(v.size(), 36u);
  // Top-left corner quad: 4 x 2 units, uv up to the border (no texture: the sprite's own).
  EXPECT_EQ(glm::vec2(v[1].position), glm::vec2(-46, 25));
  EXPECT_EQ(glm::vec2(v[2].position), glm::vec2(-46, 23));
  // The uv comes from the sprite's pixels: u = 8 / 64 = 0.125, and v = 1 - 4 / 32 = 0.875 counted
  // from the bottom.
  EXPECT_EQ(glm::vec2(v[2].uv0), glm::vec2(0.125f, 0.875f));
  // The native size uses the same scale: 64 x 32 pixels become 32 x 16 units.
  image->SetNativeSize();
  EXPECT_EQ(rt->GetRect().size(), Vector2(32, 16));
}

TEST_F(UIPipelineTest, RawImagesDrawTheirUVRectAndTexture) {
  Texture2D tex("Photo");
  tex.width = 64;
  tex.height = 32;
  RectTransform* rt = NewRect("Raw", root, {20, 10});
  RawImage* raw = rt->gameObject()->AddComponent<RawImage>();
  raw->SetTexture(&tex);
  // The rect is given as x, y, width and height from the bottom-left. Its top edge lies at 0.25 +
  // 0.5 = 0.75 and its right edge at 0.5 + 0.5 = 1.
  raw->SetUVRect({0.5f, 0.25f, 0.5f, 0.5f});
  World::Step(0.1f);
  const auto& v = raw->canvasRenderer()->Vertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(glm::vec2(v[0].uv0), glm::vec2(0.5f, 0.75f));
  EXPECT_EQ(glm::vec2(v[2].uv0), glm::vec2(1.0f, 0.25f));
  EXPECT_EQ(raw->canvasRenderer()->GetTexture(), &tex);
  // The native size counts only the part shown: half of 64 by half of 32 gives 32 x 16.
  raw->SetNativeSize();
  EXPECT_EQ(rt->GetRect().size(), Vector2(32, 16));
}

TEST_F(UIPipelineTest, TheRenderLogHoldsEachCanvasDrawWithDepthAlphaAndMaterial) {
  Texture2D tex("Atlas");
  tex.width = 16;
  tex.height = 16;
  Sprite sprite("Icon");
  sprite.texture = &tex;
  sprite.width = 16;
  sprite.height = 16;
  RectTransform* back = NewRect("Back", root);
  back->gameObject()->AddComponent<Image>();
  RectTransform* popup = NewRect("Popup", root);
  Canvas* popupCanvas = popup->gameObject()->AddComponent<Canvas>();
  // Popup sits between Back and Front in the hierarchy. Without its own sorting it would have no
  // reason to be drawn after Front.
  popupCanvas->SetOverrideSorting(true);
  popupCanvas->SetSortingOrder(10);
  RectTransform* popupImage = NewRect("PopupImage", popup);
  popupImage->gameObject()->AddComponent<Image>()->SetSprite(&sprite);
  RectTransform* front = NewRect("Front", root);
  front->gameObject()->AddComponent<Image>();
  CanvasGroup* group = front->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  // This group lies above all three images. Back gets 0.5 from it alone, while Front multiplies it
  // with its own group to 0.25.
  root->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  World::Step(0.1f);
  const CameraRenderRecord& rec = LastRender();
  ASSERT_EQ(rec.uiDraws.size(), 3u);
  // The popup's own sorting order puts it after the rest of the root canvas.
  EXPECT_EQ(rec.uiDraws[0].objectName, "Back");
  EXPECT_EQ(rec.uiDraws[1].objectName, "Front");
  EXPECT_EQ(rec.uiDraws[2].objectName, "PopupImage");
  // The depth goes on counting across the nested canvas, whereas the relative depth starts again
  // at 0 in each canvas.
  EXPECT_EQ(rec.uiDraws[2].depth, 2);
  EXPECT_EQ(rec.uiDraws[2].relativeDepth, 0);
  EXPECT_EQ(rec.uiDraws[1].relativeDepth, 1);
  EXPECT_FLOAT_EQ(rec.uiDraws[0].alpha, 0.5f);
  EXPECT_FLOAT_EQ(rec.uiDraws[1].alpha, 0.25f);
  EXPECT_EQ(rec.uiDraws[2].texture.Get(), &tex);
  // Back was given no material, so the log shows the shared default one.
  EXPECT_EQ(rec.uiDraws[0].materialId, Graphic::DefaultGraphicMaterial()->GetInstanceID());
  EXPECT_EQ(rec.uiDraws[0].canvasName, "Root");
  // A disabled graphic is not drawn; an overlay canvas draws in its own record.
  front->gameObject()->GetComponent<Image>()->SetEnabled(false);
  RectTransform* hud = NewRect("Hud", nullptr);
  // The mode is left at its default, overlay, so this canvas does not draw into the camera's
  // record.
  hud->gameObject()->AddComponent<Canvas>();
  NewRect("HudImage", hud)->gameObject()->AddComponent<Image>();
  // Ends the use of rec, which refers to a record in the log being emptied.
  Graphics::ClearLog();
  World::Step(0.1f);
  // Back and PopupImage remain, and HudImage is not counted here. The overlay's record is the last
  // in the log, after the camera's.
  EXPECT_EQ(LastRender().uiDraws.size(), 2u);
  ASSERT_EQ(Graphics::RenderLog().back().cameraName, "Overlay");
  ASSERT_NE(Graphics::RenderLog().back().FindUI("HudImage"), nullptr);
}

TEST_F(UIPipelineTest, RectMasksClipTheirGraphicsAndCullWhatFallsOutside) {
  // The mask spans x from 20 - 50 = -30 to 70. Inner is centred at 20 + 30 = 50 and covers 20 to
  // 80, so it is clipped but drawn. Away lies at 215 to 225, wholly outside, and is culled.
  RectTransform* maskRt = NewRect("Mask", root, {100, 50}, {20, 0});
  RectMask2D* mask = maskRt->gameObject()->AddComponent<RectMask2D>();
  RectTransform* inner = NewRect("Inner", maskRt, {60, 60}, {30, 0});
  Image* in = inner->gameObject()->AddComponent<Image>();
  RectTransform* away = NewRect("Away", maskRt, {10, 10}, {200, 0});
  Image* out = away->gameObject()->AddComponent<Image>();
  // The mask is found as soon as the components are in place. The clip rect and the culling wait
  // for the canvas update.
  EXPECT_EQ(in->ParentMask(), mask);
  EXPECT_EQ(mask->clippableCount(), 2);
  World::Step(0.1f);
  EXPECT_EQ(mask->clipRect(), Rect(-30, -25, 100, 50));
  EXPECT_TRUE(in->canvasRenderer()->hasRectClipping());
  EXPECT_EQ(in->canvasRenderer()->clipRect(), Rect(-30, -25, 100, 50));
  EXPECT_FALSE(in->canvasRenderer()->cull());
  EXPECT_TRUE(out->canvasRenderer()->cull());
  const CameraRenderRecord& rec = LastRender();
  EXPECT_NE(rec.FindUI("Inner"), nullptr);
  EXPECT_EQ(rec.FindUI("Away"), nullptr);
  EXPECT_TRUE(rec.FindUI("Inner")->rectClipping);

  // A nested mask clips to the intersection.
  RectTransform* nestedRt = NewRect("Nested", maskRt, {40, 100}, {40, 0});
  RectMask2D* nested = nestedRt->gameObject()->AddComponent<RectMask2D>();
  inner->SetParent(nestedRt, false);
  EXPECT_EQ(in->ParentMask(), nested);
  World::Step(0.1f);
  EXPECT_EQ(nested->clipRect(), Rect(40, -25, 30, 50));
  EXPECT_EQ(in->canvasRenderer()->clipRect(), Rect(40, -25, 30, 50));

  // Switching the masks off frees the graphics at the next canvas update.
  nested->SetEnabled(false);
  // With the nested mask off, the graphic falls back to the next enabled mask above it, without
  // waiting for a step.
  EXPECT_EQ(in->ParentMask(), mask);
  mask->SetEnabled(false);
  EXPECT_EQ(in->ParentMask(), nullptr);
  EXPECT_EQ(out->ParentMask(), nullptr);
  World::Step(0.1f);
  EXPECT_FALSE(in->canvasRenderer()->hasRectClipping());
  EXPECT_FALSE(out->canvasRenderer()->cull());
  EXPECT_NE(LastRender().FindUI("Away"), nullptr);
  // A graphic that is not maskable ignores the mask.
  mask->SetEnabled(true);
  EXPECT_EQ(out->ParentMask(), mask);
  out->SetMaskable(false);
  EXPECT_EQ(out->ParentMask(), nullptr);
  // Only Inner is left; it still reaches this mask through the disabled nested one.
  EXPECT_EQ(mask->clippableCount(), 1);
}

struct AtlasCase {
  const char* document;
  const char* error;  // empty: reads
};

TEST(SpriteAtlasTest, ReadsItsSpritesAndNamesWhatIsWrong) {
  std::string readError;
  // Only "name" is given for every sprite in these documents that gets past the name check;
  // border, pivot and pixelsPerUnit may be absent. The rect lists x, y, width and height, which is
  // why the height of "a" is 4.
  auto atlas = SpriteAtlas::Read(
      R"({"texture": "icons", "sprites": [{"name": "a", "rect": [1, 2, 3, 4]},
          {"name": "b", "rect": [0, 0, 8, 8], "border": [1, 2, 3, 4], "pivot": [0, 1], "pixelsPerUnit": 50}]})",
      readError);
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->spriteCount(), 2);
  EXPECT_EQ(atlas->GetSprite("a")->height, 4);
  EXPECT_EQ(atlas->GetSprite("a")->textureName, "icons");
  EXPECT_EQ(atlas->GetSprite("b")->border, glm::vec4(1, 2, 3, 4));
  EXPECT_EQ(atlas->GetSprite("b")->pivot, glm::vec2(0, 1));
  EXPECT_EQ(atlas->GetSprite("b")->pixelsPerUnit, 50);
  EXPECT_EQ(atlas->GetSprite("c"), nullptr);
  Texture2D tex("icons");
  // Reading stores just the texture's name. The sprites get the texture itself through this call.
  atlas->SetTexture(&tex);
  EXPECT_EQ(atlas->GetSprite("b")->texture.Get(), &tex);

  // A message gives the sprite's index, and its name too once that has been read. In the duplicate
  // case the first sprite is accepted without a rect, so the complaint concerns sprite 1.
  const AtlasCase cases[] = {
      {"[1]", "SpriteAtlas: not a JSON object"},
      {R"({"sprites": 3})", "SpriteAtlas: \"sprites\" must be an array"},
      {R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "SpriteAtlas sprite 0: needs a \"name\" string"},
      {R"({"sprites": [{"name": "x", "rect": [0, 0]}]})",
       "SpriteAtlas sprite 0 \"x\": \"rect\" must be an array of 4 numbers"},
      {R"({"sprites": [{"name": "x"}, {"name": "x"}]})",
       "SpriteAtlas sprite 1 \"x\": the name is already taken"},
      {R"({"sprites": [{"name": "x", "pixelsPerUnit": 0}]})",
       "SpriteAtlas sprite 0 \"x\": \"pixelsPerUnit\" must be a number above 0"},
  };
  for (const AtlasCase& c : cases) {
    std::string error;
    EXPECT_EQ(SpriteAtlas::Read(c.document, error), nullptr) << c.document;
    EXPECT_EQ(error, c.error);
  }
  // Through the data-asset reader, as a bundle stores it.
  SpriteAtlas::RegisterDataAssetType();
  std::string error;
  auto asset = DataAssets::Read(DataAssets::Payload("SpriteAtlas", R"({"sprites": [{"name": "z"}]})"), error);
  // The reader returns a general asset, so the cast checks the actual type. The assertion stops
  // the test before the next line uses the pointer.
  ASSERT_NE(dynamic_cast<SpriteAtlas*>(asset.get()), nullptr) << error;
  EXPECT_NE(dynamic_cast<SpriteAtlas*>(asset.get())->GetSprite("z"), nullptr);
}

}  // namespace
}  // namespace Engine
