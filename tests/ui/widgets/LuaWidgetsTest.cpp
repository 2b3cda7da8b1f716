// The widget classes as scripts drive them: each registered member read and written
// from Lua, with the read-only lists refusing a write.
#include <memory>
#include <string>

#include <gmock/gmock.h>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/lua/LuaUIEvent.h"
#include "tests/support/lua/LuaBindingTest.h"
#include "ui/widgets/InteractorHandler.h"
#include "ui/widgets/SpriteSetters.h"
#include "ui/widgets/UISpriteAnimTool.h"
#include "ui/widgets/UIToggles.h"

namespace {

using ::testing::HasSubstr;

// Builds on the Lua test base and not on the widget fixture, so it brings its own atlas. The run
// sprites are numbered from 1 because the animation forms a frame's name from AnimName and the
// frame number.
class LuaWidgetsTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    for (const char* n : {"icon_a", "icon_b", "run1", "run2", "run3"}) {
      auto s = std::make_unique<Engine::Sprite>(n);
      s->width = 8;
      s->height = 8;
      atlas_.AddSprite(std::move(s));
    }
  }
  static Engine::GameObject* NewUI(const char* name) {
    return Engine::GameObject::CreateWithTransform<Engine::RectTransform>(name);
  }
  // The atlas is a member of the fixture, so the references handed out point into the test object
  // and do not own it.
  Engine::Ref<Engine::SpriteAtlas> Atlas() { return Engine::Ref<Engine::SpriteAtlas>(&atlas_); }

  Engine::SpriteAtlas atlas_{"icons"};
};

// Sprites by name and by object first, then the same idea for a raw image and its texture.
TEST_F(LuaWidgetsTest, ScriptsSetSpritesByNameAndBySpriteAndTexturesOnRawImages) {
  Engine::GameObject* go = NewUI("Icon");
  auto* image = go->AddComponent<Engine::Image>();
  auto* set = go->AddComponent<Game::UIImageSpriteSet>();
  set->atlas = Atlas();
  Global("set", set);
  Run("set.SpriteName = 'icon_b'");
  EXPECT_EQ(image->GetSprite(), atlas_.GetSprite("icon_b"));
  EXPECT_EQ(Eval<std::string>("set.SpriteName"), "icon_b");
  EXPECT_EQ(Eval<std::string>("set.Sprite.name"), "icon_b");
  // The script keeps the sprite in a local, clears the property, checks that the name now reads as
  // empty, and puts the same sprite back. A failing assert inside the script counts as a script
  // error.
  Run("local s = set.Sprite; set.Sprite = nil; assert(set.SpriteName == ''); set.Sprite = s");
  // Setting nil hid the image, so this shows that giving a sprite back also switches the image on
  // again.
  EXPECT_TRUE(image->Enabled());
  EXPECT_EQ(image->GetSprite(), atlas_.GetSprite("icon_b"));
  // A value of the wrong type is refused with an error instead of being turned into a string.
  EXPECT_THAT(Error("set.SpriteName = {}"), HasSubstr("string expected, got table"));

  Engine::GameObject* photo = NewUI("Photo");
  auto* raw = photo->AddComponent<Engine::RawImage>();
  auto* rawSet = photo->AddComponent<Game::UIRawImageSet>();
  // Lua is handed the address of this local object, so scripts may use tex only while this test
  // runs.
  Engine::Texture2D tex("avatar", 16, 16, "RGBA32", false);
  Global("rawSet", rawSet);
  Global("tex", &tex);
  Run("rawSet.Texture = tex; assert(rawSet.Texture.width == 16)");
  EXPECT_EQ(raw->GetTexture(), &tex);
  Run("rawSet.Texture = nil");
  EXPECT_FALSE(raw->Enabled());
}

TEST_F(LuaWidgetsTest, ScriptsSetStateSpritesAndRunAnimations) {
  Engine::GameObject* go = NewUI("Button");
  auto* button = go->AddComponent<Engine::Button>();
  auto* states = go->AddComponent<Game::UISelectableSpriteSet>();
  states->atlas = Atlas();
  Global("states", states);
  Run("states.PressedSprite = 'icon_a'; states.HighlightedSprite = 'icon_b'; states.DisabledSprite = 'run1'");
  EXPECT_EQ(button->GetSpriteState().pressedSprite.Get(), atlas_.GetSprite("icon_a"));
  EXPECT_EQ(button->GetSpriteState().highlightedSprite.Get(), atlas_.GetSprite("icon_b"));
  EXPECT_EQ(button->GetSpriteState().disabledSprite.Get(), atlas_.GetSprite("run1"));
  // The three names are joined in the order pressed, highlighted, disabled: "icon_a", "icon_b" and
  // "run1" give "icon_aicon_brun1". A getter reading the wrong state would change the text.
  EXPECT_EQ(Eval<std::string>("states.PressedSprite .. states.HighlightedSprite .. states.DisabledSprite"),
            "icon_aicon_brun1");

  Engine::GameObject* runner = NewUI("Runner");
  auto* image = runner->AddComponent<Engine::Image>();
  auto* anim = runner->AddComponent<Game::UISpriteAnimTool>();
  anim->atlas = Atlas();
  Global("anim", anim);
  // AnimName comes last because setting it shows the first frame at once, here "run" and 1, with
  // the frame count and the speed already in place.
  Run("anim.PicNum = 3; anim.Speed = 0.2; anim.AnimName = 'run'");
  EXPECT_EQ(image->GetSprite(), atlas_.GetSprite("run1"));
  EXPECT_EQ(Eval<int>("anim.PicNum"), 3);
  EXPECT_FLOAT_EQ(Eval<float>("anim.Speed"), 0.2f);
  EXPECT_EQ(Eval<std::string>("anim.AnimName"), "run");
  // This step is far shorter than the speed of 0.2 and still reaches frame 2, because the first
  // update after the start moves on at once. Only later changes wait for the period.
  Engine::World::Step(0.01f);
  EXPECT_EQ(image->GetSprite(), atlas_.GetSprite("run2"));
  // Goes back to frame 1 directly, with no world step in between.
  Run("anim:ReInit()");
  EXPECT_EQ(image->GetSprite(), atlas_.GetSprite("run1"));
}

TEST_F(LuaWidgetsTest, ScriptsSwitchInteractionAndPerformToggleActivators) {
  Engine::GameObject* widget = NewUI("Widget");
  auto* button = widget->AddComponent<Engine::Button>();
  auto* handler = widget->AddComponent<Game::InteractorHandler>();
  handler->interactor = Engine::Ref<Engine::Selectable>(button);
  Global("handler", handler);
  Run("handler.Interactable = false");
  EXPECT_FALSE(button->Interactable());
  EXPECT_FALSE(Eval<bool>("handler.Interactable"));
  // Flush pushes true to the button although the script has just set Interactable to false. It
  // acts on the targets and not on the setting.
  Run("handler:Flush(true)");
  EXPECT_TRUE(button->Interactable());
  // The colon call passes the handler itself as an argument, so the message counts 1 although the
  // script wrote none.
  EXPECT_THAT(Error("handler:Flush()"), HasSubstr("no overload for method takes '1' arguments"));

  Engine::GameObject* tab = NewUI("Tab");
  auto* toggle = tab->AddComponent<Engine::Toggle>();
  Engine::GameObject* page = NewUI("Page");
  auto* activator = tab->AddComponent<Game::UIToggleActivator>();
  activator->actives.emplace_back(page);
  Global("activator", activator);
  // With the toggle changed silently, the page can only have been switched off by the Perform call
  // below.
  toggle->SetIsOnWithoutNotify(false);  // the activator is not told
  Run("activator:Perform()");
  // The toggle is off, so performing it switches the objects in the actives list off.
  EXPECT_FALSE(page->ActiveSelf());
  // Lua counts from 1, so this is the first entry of the C++ list.
  EXPECT_EQ(Eval<std::string>("activator.Actives[1].name"), "Page");
  EXPECT_EQ(Eval<int>("#activator.Deactives"), 0);
  // A script can read the entries but cannot put another list in place of this one. The lists are
  // filled from C++, as above.
  EXPECT_THAT(Error("activator.Actives = {}"), HasSubstr("read-only"));
  EXPECT_THAT(Error("activator.Deactives = {}"), HasSubstr("read-only"));
}

}  // namespace
