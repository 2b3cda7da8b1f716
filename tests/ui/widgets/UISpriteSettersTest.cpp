// Sprite, texture and state-sprite setters: what the image, raw image and selectable
// show after each kind of value, and what the getters read back.
#include <string>

#include <gtest/gtest.h>

#include "engine/eventsystem/Selectable.h"
#include "engine/ui/Image.h"
#include "tests/ui/widgets/WidgetFixture.h"
#include "ui/widgets/SpriteSetters.h"

namespace {

using Engine::Console;
using Engine::LogType;
using Game::UIImageSpriteSet;
using Game::UIRawImageSet;
using Game::UISelectableSpriteSet;

// The image and the setter sit on the same object, since the setter works on the image beside it.
// The base SetUp creates the atlas, so it has to run before the atlas is assigned here.
class UISpriteSettersTest : public WidgetTest::Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    go_ = NewUI("Icon");
    image_ = go_->AddComponent<Engine::Image>();
    set_ = go_->AddComponent<UIImageSpriteSet>();
    set_->atlas = Engine::Ref<Engine::SpriteAtlas>(atlas_.get());
  }
  Engine::GameObject* go_ = nullptr;
  Engine::Image* image_ = nullptr;
  UIImageSpriteSet* set_ = nullptr;
};

// The rows share one image, so each also shows that the previous value is replaced. The unknown
// name and the empty one both leave no sprite, but only the empty one switches the image off.
TEST_F(UISpriteSettersTest, SpriteNamesShowTheAtlasSpriteOrAnEmptyImageOrHideIt) {
  struct Case {
    const char* name;
    bool enabled;
    const char* shown;  // the image's sprite, null for none
    const char* readBack;
  } cases[] = {
      {"icon_a", true, "icon_a", "icon_a"},
      {"no_such_icon", true, nullptr, ""},  // the image shows, with no sprite
      {"icon_b", true, "icon_b", "icon_b"},
      {"", false, nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_->SetSpriteName(c.name);
    EXPECT_EQ(image_->Enabled(), c.enabled);
    EXPECT_EQ(image_->GetSprite(), c.shown ? atlas_->GetSprite(c.shown) : nullptr);
    EXPECT_EQ(set_->SpriteName(), c.readBack);
  }
  // A hidden image reads as no name even while it keeps a sprite.
  set_->SetSpriteName("icon_a");
  // Switched off on the image itself and not through the setter, so the sprite stays in place.
  image_->SetEnabled(false);
  EXPECT_EQ(set_->SpriteName(), "");
}

// 5 by 5 is a size none of the sprites has, so a resize cannot go unnoticed. The fixture's sprites
// are 40 by 20.
TEST_F(UISpriteSettersTest, NativeSizeFollowsTheSpriteOnlyWhenAskedAndOnlyForASprite) {
  go_->TransformAs<Engine::RectTransform>()->SetSizeDelta({5, 5});
  set_->SetSpriteName("icon_a");
  EXPECT_EQ(Size(go_), Engine::Vector2(5, 5));
  set_->autoNative = true;
  set_->SetSpriteName("icon_b");
  EXPECT_EQ(Size(go_), Engine::Vector2(40, 20));
  // Back to the marker size: had the unknown name still resized the image, the check below would
  // see it, even though autoNative is on.
  go_->TransformAs<Engine::RectTransform>()->SetSizeDelta({5, 5});
  set_->SetSpriteName("no_such_icon");
  EXPECT_EQ(Size(go_), Engine::Vector2(5, 5));
}

TEST_F(UISpriteSettersTest, SpritesAreSetDirectlyAndNoneHidesTheImage) {
  Engine::Sprite* b = atlas_->GetSprite("icon_b");
  set_->SetSprite(b);
  EXPECT_TRUE(image_->Enabled());
  EXPECT_EQ(set_->Sprite(), b);
  set_->SetSprite(nullptr);
  EXPECT_FALSE(image_->Enabled());
  EXPECT_EQ(set_->Sprite(), nullptr);
  // The image holds the sprite weakly: the atlas going takes the sprite with it.
  set_->SetSprite(atlas_->GetSprite("icon_a"));
  // The atlas owns its sprites, so this destroys the one being shown. atlas_ is null from here on
  // and must not be used.
  atlas_.reset();
  EXPECT_EQ(set_->Sprite(), nullptr);
  EXPECT_EQ(set_->SpriteName(), "");
}

// An object with the three setters but without an image, raw image or selectable. The setters warn
// and return, and the getters give an empty value.
TEST_F(UISpriteSettersTest, SettersWithoutTheirElementLogTheObjectAndDoNothing) {
  Engine::GameObject* bare = NewUI("Bare");
  auto* sprites = bare->AddComponent<UIImageSpriteSet>();
  auto* textures = bare->AddComponent<UIRawImageSet>();
  auto* states = bare->AddComponent<UISelectableSpriteSet>();
  sprites->SetSpriteName("icon_a");
  sprites->SetSprite(nullptr);
  textures->SetTexture(nullptr);
  states->SetPressedSprite("icon_a");
  EXPECT_EQ(sprites->SpriteName(), "");
  EXPECT_EQ(textures->Texture(), nullptr);
  EXPECT_EQ(states->PressedSprite(), "");
  // Two warnings come from the two sprite setter calls, SetSpriteName and SetSprite. The getters
  // are called before the counting and add none.
  EXPECT_EQ(Console::Count(LogType::Warning, "UIImageSpriteSet: no image on 'Bare'"), 2u);
  EXPECT_EQ(Console::Count(LogType::Warning, "UIRawImageSet: no raw image on 'Bare'"), 1u);
  EXPECT_EQ(Console::Count(LogType::Warning, "UISelectableSpriteSet: no selectable on 'Bare'"), 1u);
  // An image without an atlas shows empty, and says why.
  set_->atlas = {};
  // Different from the bare object above: the image exists, so it is switched on and shown empty,
  // and the warning speaks of the atlas instead.
  set_->SetSpriteName("icon_a");
  EXPECT_TRUE(image_->Enabled());
  EXPECT_EQ(image_->GetSprite(), nullptr);
  EXPECT_EQ(Console::Count(LogType::Warning, "UIImageSpriteSet: no atlas on 'Icon'"), 1u);
}

TEST_F(UISpriteSettersTest, RawImageTexturesShowOrHideAndSizeWhenAsked) {
  Engine::GameObject* go = NewUI("Photo");
  auto* raw = go->AddComponent<Engine::RawImage>();
  auto* set = go->AddComponent<UIRawImageSet>();
  Engine::Texture2D photo("photo", 64, 32, "RGBA32", false);
  go->TransformAs<Engine::RectTransform>()->SetSizeDelta({5, 5});
  set->SetTexture(&photo);
  EXPECT_TRUE(raw->Enabled());
  EXPECT_EQ(set->Texture(), &photo);
  // autoNative is off, so the 64 by 32 texture leaves the size alone.
  EXPECT_EQ(Size(go), Engine::Vector2(5, 5));
  set->SetTexture(nullptr);
  EXPECT_FALSE(raw->Enabled());
  EXPECT_EQ(raw->GetTexture(), nullptr);
  // Turned on while the raw image is hidden, so the next call has to show it and size it together.
  set->autoNative = true;
  set->SetTexture(&photo);
  EXPECT_TRUE(raw->Enabled());
  EXPECT_EQ(Size(go), Engine::Vector2(64, 32));
}

TEST_F(UISpriteSettersTest, StateSpritesAreReplacedByNameOneStateAtATime) {
  Engine::GameObject* go = NewUI("Button");
  auto* button = go->AddComponent<Engine::Button>();
  auto* set = go->AddComponent<UISelectableSpriteSet>();
  set->atlas = Engine::Ref<Engine::SpriteAtlas>(atlas_.get());
  Engine::SpriteState start;
  // The selected sprite is set straight on the button and through none of the setters tried here,
  // so it shows whether they keep the rest of the state.
  start.selectedSprite = Engine::Ref<Engine::Sprite>(atlas_->GetSprite("run1"));
  button->SetSpriteState(start);

  // The sprites of the states live in one struct, so a setter has to read it, change one entry and
  // write the whole back. Starting from an empty struct would lose the other entries.
  set->SetPressedSprite("icon_a");
  set->SetDisabledSprite("icon_b");
  set->SetHighlightedSprite("no_such_icon");
  const Engine::SpriteState& s = button->GetSpriteState();
  EXPECT_EQ(s.pressedSprite.Get(), atlas_->GetSprite("icon_a"));
  EXPECT_EQ(s.disabledSprite.Get(), atlas_->GetSprite("icon_b"));
  EXPECT_EQ(s.highlightedSprite.Get(), nullptr);
  EXPECT_EQ(s.selectedSprite.Get(), atlas_->GetSprite("run1"));  // written back untouched
  EXPECT_EQ(set->PressedSprite(), "icon_a");
  EXPECT_EQ(set->DisabledSprite(), "icon_b");
  EXPECT_EQ(set->HighlightedSprite(), "");
  // An empty name clears a sprite that was set before. It does not leave the old one standing.
  set->SetPressedSprite("");
  EXPECT_EQ(button->GetSpriteState().pressedSprite.Get(), nullptr);
  EXPECT_EQ(set->PressedSprite(), "");
}

}  // namespace
