// Sprite setters, the sprite animation, the interaction handler and the name table
// placed in a level built by the bundle builder behave as they do made in code: the
// scene names the atlas (a data asset of the level's bundle), the handler's targets and
// the table's widgets, and the booted level shows them working. The material effects
// (the shared key's processors, the framework's effect modifiers, a world effect clipped
// by a UI mask) draw in such a level as they do made in code.
#include <string>

#include <gtest/gtest.h>

#include "binding/components/AllComponentTypes.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "shell/lua/LuaUIEvent.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/render/UIMaterialModifier.h"
#include "ui/widgets/InteractorHandler.h"
#include "ui/widgets/SpriteSetters.h"
#include "ui/widgets/UINameBind.h"
#include "ui/widgets/UISpriteAnimTool.h"

namespace {

using BuiltLevel::Find;

// The last two numbers of a rect are the sizes the test expects after a native resize: 32 x 16 for
// icon_a and 8 x 8 for the run frames. The frames must be named run1 to run3, since the animation
// in the scene is given just the name "run" and a count of 3.
const char* kAtlas = R"({"type": "SpriteAtlas", "texture": "icons", "sprites": [
  {"name": "icon_a", "rect": [0, 0, 32, 16]}, {"name": "icon_b", "rect": [32, 0, 16, 16]},
  {"name": "run1", "rect": [0, 16, 8, 8]}, {"name": "run2", "rect": [8, 16, 8, 8]},
  {"name": "run3", "rect": [16, 16, 8, 8]}]})";

// Field paths such as "Panel/Icon" start below UIRoot. Icon, Confirm and Runner refer to the same
// "icons" asset, which BootLevel packs as icons.asset.json. No object here carries a UIGray, so
// the ones the test finds were added while the level ran. The text "picNum" must stay in this
// scene, because the last test replaces it.
const char* kScene = R"({"objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"},
     {"type": "Velmora.UINameBind", "fields": {"binds": [{"Name": "icon", "Widget": "Panel/Icon"},
                                                         {"Name": "runner", "Widget": "Panel/Runner"}]}}],
   "children": [
    {"name": "Panel", "transform": {"type": "RectTransform"},
     "components": [{"type": "Image"},
       {"type": "Game.InteractorHandler", "fields": {"interactable": false, "autoGraphic": true,
         "interactor": {"path": "Panel/Confirm", "component": "Button"},
         "luaEve": {"path": "Panel/Confirm", "component": "LuaUIEventClick"},
         "graphics": [{"path": "Panel/Confirm", "component": "Image"}]}}],
     "children": [
      {"name": "Icon", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
        {"type": "Game.UIImageSpriteSet", "fields": {"atlas": {"asset": "icons"}, "autoNative": true}}]},
      {"name": "Photo", "transform": {"type": "RectTransform"}, "components": [{"type": "RawImage"},
        {"type": "Game.UIRawImageSet", "fields": {"autoNative": true}}]},
      {"name": "Confirm", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
        {"type": "Button", "fields": {"transition": "SpriteSwap"}}, {"type": "LuaUIEventClick"},
        {"type": "Game.UISelectableSpriteSet", "fields": {"atlas": {"asset": "icons"}}}]},
      {"name": "Runner", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
        {"type": "Game.UISpriteAnimTool", "fields": {"atlas": {"asset": "icons"}, "animName": "run",
          "picNum": 3, "speed": 0.2, "autoNative": true}}]}]}]}]})";

// The material effects a screen carries and a world effect inside a UI mask.
const char* kEffectsScene = R"({"objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
    {"name": "Icon", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
      {"type": "Game.UIGray", "fields": {"maskColor": [0.5, 0.25, 0.125, 1]}},
      {"type": "Game.UISoftClip", "fields": {"size": [1, 2, 3, 4]}}]},
    {"name": "Icon2", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
      {"type": "Game.UIGray", "fields": {"maskColor": [0.5, 0.25, 0.125, 1]}},
      {"type": "Game.UISoftClip", "fields": {"size": [1, 2, 3, 4]}}]},
    {"name": "Model", "transform": {"type": "RectTransform"}, "components": [{"type": "RawImage"},
      {"type": "Game.UIModelShowRT"}]},
    {"name": "Grey", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
      {"type": "Velmora.UIGrayscale", "fields": {"grayscale": 0}}]},
    {"name": "Blurred", "transform": {"type": "RectTransform"}, "components": [{"type": "Image"},
      {"type": "Velmora.UIBlur", "fields": {"blur": 255}}]},
    {"name": "Mask", "transform": {"type": "RectTransform"}, "components": [{"type": "RectMask2D"}],
     "children": [{"name": "Fx", "transform": {"type": "RectTransform"}, "components": [
       {"type": "MeshRenderer", "fields": {"materials": [{"asset": "fx"}]}},
       {"type": "Game.ClippableRenderer"}]}]}]}]})";

class UISpriteWidgetsContentTest : public BuiltLevel::Fixture {
 protected:
  // Both settings are made before a test builds its level, so the canvas starts at a known screen
  // size and the atlas type is registered by the time its asset is needed.
  void SetUp() override {
    Fixture::SetUp();
    Engine::Screen::SetResolution(400, 200);
    Game::RegisterAllDataAssetTypes();
  }
  // The level with its atlas and the world effect's material. The animation's frame
  // times below count on from a first frame of 0.01 s.
  bool BootLevel(const std::string& scene) {
    // Packs both assets whichever scene is given: the first scene uses the atlas and the second
    // the material. An asset is referred to by its file name up to the first dot, so "fx.mat.json"
    // is "fx".
    return LoadLevel(
        scene, {{"fx.mat.json", R"({"shader": "Particles/Additive"})"}, {"icons.asset.json", kAtlas}}, 0.01f);
  }
  // Reads the size that autoNative is expected to change. The object must have a RectTransform, as
  // the ones passed here do.
  static Engine::Vector2 Size(Engine::GameObject* go) {
    return go->TransformAs<Engine::RectTransform>()->SizeDelta();
  }
};

TEST_F(UISpriteWidgetsContentTest, ABuiltLevelSetsSpritesFromItsAtlasAnimatesGreysOutAndFindsItsWidgets) {
  ASSERT_TRUE(BootLevel(kScene));
  ASSERT_NE(Find("Panel/Icon"), nullptr);
  // Taken before the unknown sprite name is tried below, so anything logged for that name is not
  // counted here.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);

  // The atlas reference reaches the bundle's data asset.
  auto* icon = Find("Panel/Icon")->GetComponent<Game::UIImageSpriteSet>();
  // Later lines look sprites up through this reference, so the test stops here if it is not
  // resolved.
  ASSERT_NE(icon->atlas.Get(), nullptr);
  icon->SetSpriteName("icon_a");
  EXPECT_EQ(icon->SpriteName(), "icon_a");
  // The scene gives Icon no size of its own; autoNative takes it from the sprite's rect.
  EXPECT_EQ(Size(Find("Panel/Icon")), Engine::Vector2(32, 16));
  icon->SetSpriteName("no_such_icon");
  // A name the atlas lacks removes the sprite shown before but does not switch the image off.
  EXPECT_TRUE(icon->Image()->Enabled());
  EXPECT_EQ(icon->Image()->GetSprite(), nullptr);

  // This setter takes a texture directly and has no atlas in the scene, so the expected 20 x 10 is
  // the texture's own size.
  Engine::Texture2D photo("photo", 20, 10, "RGBA32", false);
  Find("Panel/Photo")->GetComponent<Game::UIRawImageSet>()->SetTexture(&photo);
  EXPECT_EQ(Size(Find("Panel/Photo")), Engine::Vector2(20, 10));

  auto* states = Find("Panel/Confirm")->GetComponent<Game::UISelectableSpriteSet>();
  states->SetPressedSprite("icon_b");
  // Compares pointers: the sprite found through Confirm's atlas reference must be the very object
  // found through Icon's, so both reach one loaded atlas.
  EXPECT_EQ(states->Selectable()->GetSpriteState().pressedSprite.Get(), icon->atlas->GetSprite("icon_b"));

  // The animation set in the scene starts at frame 1 with its first update.
  auto* runner = Find("Panel/Runner")->GetComponent<Engine::Image>();
  // The 0.01 s boot frame has passed and no sprite is set yet, which gives the loop below its
  // starting point.
  EXPECT_EQ(runner->GetSprite(), nullptr);
  // The fourth name shows the wrap: after run3, the last of picNum 3, the animation returns to
  // run1.
  for (const char* shown : {"run1", "run2", "run3", "run1"}) {
    // Slightly longer than the animation's 0.2 s per picture, so each step moves on by one. The
    // surplus stays small: 4 x 0.01 s plus the boot frame is 0.05 s, too little to skip a picture
    // even if it is carried over.
    Engine::World::Step(0.21f);
    // Guards the name lookup on the next line, which would dereference null.
    ASSERT_NE(runner->GetSprite(), nullptr);
    EXPECT_EQ(runner->GetSprite()->Name(), shown);
  }
  // All run frames are 8 x 8, so it does not matter which one the loop ended on.
  EXPECT_EQ(Size(Find("Panel/Runner")), Engine::Vector2(8, 8));

  // Not interactable as set in the scene; a disabled handler gives the widget back.
  auto* confirm = Find("Panel/Confirm");
  // Neither component is switched off in its own fields; the handler on Panel does it through its
  // interactor and luaEve references.
  EXPECT_FALSE(confirm->GetComponent<Engine::Button>()->Interactable());
  EXPECT_FALSE(confirm->GetComponent<Game::LuaUIEventClick>()->Enabled());
  // Panel is the handler's own object. Confirm is listed in graphics, while Icon and Runner are
  // not listed and are reached through autoGraphic.
  for (const char* greyed : {"Panel", "Panel/Confirm", "Panel/Icon", "Panel/Runner"}) {
    auto* grey = Find(greyed)->GetComponent<Game::UIGray>();
    ASSERT_NE(grey, nullptr) << greyed;
    EXPECT_TRUE(grey->Enabled()) << greyed;
  }
  Engine::World::Step(0.01f);  // the canvas update draws the grey variant
  // Read from the canvas renderer, which holds what is drawn, rather than from the Image. That is
  // why a canvas update has to run first.
  const Engine::Material* drawn = confirm->GetComponent<Engine::Image>()->canvasRenderer()->GetMaterial();
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->IsKeywordEnabled("UI_GRAY"));
  Find("Panel")->GetComponent<Game::InteractorHandler>()->SetEnabled(false);
  EXPECT_TRUE(confirm->GetComponent<Engine::Button>()->Interactable());
  EXPECT_TRUE(confirm->GetComponent<Game::LuaUIEventClick>()->Enabled());
  // The gray component stays on the object and is merely disabled, so it can still be fetched
  // after the handler is switched off.
  EXPECT_FALSE(confirm->GetComponent<Game::UIGray>()->Enabled());

  // The name table sits on the root object itself, so it is looked for among the scene's roots by
  // name. It stays null if there is no such root or no table on it, and the assertion below stops
  // the test.
  Velmora::UINameBind* names = nullptr;
  for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects())
    if (root->Name() == "UIRoot") names = root->GetComponent<Velmora::UINameBind>();
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->KeyCount(), 2);
  // The key is the bind's Name and the result is the object at its Widget path. A key that was not
  // bound gives null, as the last check shows.
  EXPECT_EQ(names->Find("runner"), Find("Panel/Runner"));
  EXPECT_EQ(names->Find("icon"), Find("Panel/Icon"));
  EXPECT_EQ(names->Find("nothing"), nullptr);
}

TEST_F(UISpriteWidgetsContentTest, ABuiltLevelDrawsItsMaterialEffectsAndClipsItsWorldEffect) {
  ASSERT_TRUE(BootLevel(kEffectsScene));
  Engine::World::Step(0.01f);  // the canvas update computes the materials
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
  // Returns null if the object, its graphic or its canvas renderer is missing, so a gap shows up
  // as a failed assertion instead of a crash. Asking for the Graphic base type lets it serve Image
  // and RawImage alike.
  auto drawn = [](const char* object) -> const Engine::Material* {
    Engine::GameObject* go = Find(object);
    auto* g = go ? go->GetComponent<Engine::Graphic>() : nullptr;
    return g && g->canvasRenderer() ? g->canvasRenderer()->GetMaterial() : nullptr;
  };
  const Engine::Material* icon = drawn("Icon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Name(), "UI/Standard");
  // Both keywords on one material: UIGray and UISoftClip on the same object add to a shared result
  // and neither replaces the other.
  EXPECT_TRUE(icon->IsKeywordEnabled("UI_GRAY"));
  EXPECT_TRUE(icon->IsKeywordEnabled("UI_SOFT_CLIP"));
  EXPECT_EQ(icon->GetColor("_GrayMaskColor"), Engine::Color(0.5f, 0.25f, 0.125f, 1));
  EXPECT_EQ(icon->GetVector("_SoftSize"), glm::vec4(1, 2, 3, 4));
  // Icon2 repeats Icon's two effects with the same values. The pointers are compared, so an equal
  // copy would not pass.
  EXPECT_EQ(drawn("Icon2"), icon);  // equal keys share one material

  const Engine::Material* model = drawn("Model");
  ASSERT_NE(model, nullptr);
  // The scene sets no fields on UIModelShowRT, so the keyword and the blend value checked next
  // come from the component's own behaviour.
  EXPECT_TRUE(model->IsKeywordEnabled("UI_MODEL_SHOW"));
  EXPECT_EQ(model->GetInt("_SrcBlend"), 1);

  ASSERT_NE(drawn("Grey"), nullptr);
  EXPECT_EQ(drawn("Grey")->Name(), "UI/Grayscale");
  EXPECT_FALSE(drawn("Grey")->IsKeywordEnabled("GRAYSCALE_LERP"));  // level 0: fully grey
  ASSERT_NE(drawn("Blurred"), nullptr);
  // The blur of 255 set in the scene reaches the shader as a distance of 0.05, not as the raw
  // number.
  EXPECT_FLOAT_EQ(drawn("Blurred")->GetFloat("_Distance"), 0.05f);

  // Fx has a mesh renderer and no UI graphic; its ClippableRenderer is what makes it count as a
  // child the mask can clip.
  EXPECT_EQ(Find("Mask")->GetComponent<Engine::RectMask2D>()->clippableCount(), 1);
  auto* fx = Find("Mask/Fx")->GetComponent<Engine::Renderer>();
  // Guards the access to the first material below.
  ASSERT_FALSE(fx->materials().empty());
  EXPECT_TRUE(fx->materials()[0]->IsKeywordEnabled(Engine::RectMask2D::kClipRectKeyword));
}

// Builds without booting: the wrong field has to be caught when the bundle is made, before a level
// exists to run.
TEST_F(UISpriteWidgetsContentTest, TheBuilderRefusesAFieldTheWidgetsDoNotHave) {
  std::string scene = kScene;
  // The 8 covers the six letters of picNum and both quotes. If the field left the scene, find
  // would return npos and replace would throw std::out_of_range, so the two must change together.
  scene.replace(scene.find("\"picNum\""), 8, "\"frames\"");
  const auto built = BuildLevel(scene, {{"icons.asset.json", kAtlas}});
  ASSERT_FALSE(built.ok);
  // The message has to name the component type as well as the field, so that whoever wrote the
  // scene can find the entry.
  EXPECT_NE(built.error.find("Game.UISpriteAnimTool"), std::string::npos) << built.error;
  EXPECT_NE(built.error.find("frames"), std::string::npos) << built.error;
}

}  // namespace
