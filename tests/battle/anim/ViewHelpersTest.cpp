/*
 * Exercises small view components by building objects in a real engine world, stepping it by hand
 * and reading back the result. Each test starts from a reset world, an empty console and an empty
 * graphics log, so counts of messages and blits begin at zero. Effects that belong to a
 * component's start or update are checked after a step of 0.016 s, while those tied to setting a
 * text or switching an object are checked at once. The font tests build on the same set-up with a
 * tracker that has already started, because it hears font rebuilds from then on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/anim/BattleEnterEffect.h"
#include "battle/anim/MotionBlurEffects.h"
#include "battle/anim/TextSpaceChange.h"
#include "battle/anim/TrailRendererAdaption.h"
#include "battle/anim/UIDynamicFontTextureRebuildTracker.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/pools/ShaderHolder.h"

namespace {

using Engine::Console;
using Engine::GameObject;
using Engine::LogType;

class ViewHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Console::Clear();
    Engine::Graphics::ClearLog();
  }
  void TearDown() override {
    // The lookup is handed out by reference and shared by the whole process, so a routine swapped
    // in by one test would reach the next one unless the default is put back here.
    Game::UIDynamicFontTextureRebuildTracker::RoutineLookup() =
        Game::UIDynamicFontTextureRebuildTracker::DefaultLookup;
    Engine::Shader::SetBuiltinMissing("Orlith/MotionBlurEffects", false);
    Engine::World::Reset();
  }
  static Engine::Text* MakeText(const std::string& name) {
    // The object is made with a RectTransform from the start, so the text sits on a UI transform.
    return GameObject::CreateWithTransform<Engine::RectTransform>(name)->AddComponent<Engine::Text>();
  }
};

// Changes() counts rewrites of the text, not characters: "a b c" holds two spaces and gives 1,
// while a text without plain spaces gives 0. Leading and trailing spaces are replaced too, and a
// no-break space already present is left alone, which is what makes the rewriting settle.
TEST_F(ViewHelpersTest, SpacesBecomeNoBreakSpacesAndTheTextSettles) {
  struct Case {
    std::string in, out;
    int changes;
  };
  // "\u00A0" is the no-break space, two bytes in UTF-8.
  for (const Case& c : {Case{"a b c", "a\u00A0b\u00A0c", 1}, Case{"none", "none", 0},
                        Case{" x  ", "\u00A0x\u00A0\u00A0", 1}, Case{"a\u00A0b", "a\u00A0b", 0}}) {
    Engine::Text* text = MakeText("label");
    // The component is added before the text is set, so that SetText is the change it reacts to;
    // no world step is needed for the result.
    auto* fix = text->gameObject()->AddComponent<Game::TextSpaceChange>();
    text->SetText(c.in);
    EXPECT_EQ(text->text(), c.out) << c.in;
    EXPECT_EQ(fix->Changes(), c.changes) << c.in;
    text->SetAllDirty();  // a later notification finds nothing to change
    EXPECT_EQ(fix->Changes(), c.changes) << c.in;
  }
}

// The scale along x is 2 on the parent times 1.5 on the object, so 3, and 3 times the start width
// 0.5 gives the expected multiplier 1.5. Along y the same sum would be 1 * 4 * 0.5 = 2, so taking
// the wrong axis fails the test.
TEST_F(ViewHelpersTest, ATrailIsWidenedByItsObjectsWorldScale) {
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetLocalScale({2, 1, 1});
  auto* go = GameObject::Create("sword");
  go->transform()->SetParent(parent->transform(), false);
  go->transform()->SetLocalScale({1.5f, 4, 4});
  auto* trail = go->AddComponent<Engine::TrailRenderer>();
  trail->SetStartWidth(0.5f);
  go->AddComponent<Game::TrailRendererAdaption>();
  Engine::World::Step(0.016f);
  EXPECT_FLOAT_EQ(trail->WidthMultiplier(), 1.5f);
}

TEST_F(ViewHelpersTest, TheEntryEffectGoesToTheVirtualCameraAndSwitchesTheBlur) {
  auto* cameraObject = GameObject::Create("camera");
  auto* blur = cameraObject->AddComponent<Game::MotionBlurEffects>();
  auto* go = GameObject::Create("enter");
  // The object stays inactive while it is set up, so the effect's first activation comes after its
  // blur and position are in place.
  go->SetActive(false);
  go->transform()->SetPosition({7, 7, 7});
  auto* effect = go->AddComponent<Game::BattleEnterEffect>();
  effect->SetMotionBlur(blur);
  // Starting from a disabled blur makes the later check meaningful: it can be on again only
  // because the effect switched it on.
  blur->SetEnabled(false);
  go->SetActive(true);  // no tagged camera: the pose stays
  Engine::World::Step(0.016f);
  EXPECT_EQ(go->transform()->Position(), Engine::Vector3(7, 7, 7));
  EXPECT_TRUE(blur->Enabled());

  go->SetActive(false);
  // No step lies between the deactivation and this check, so the blur has to go off within
  // SetActive(false).
  EXPECT_FALSE(blur->Enabled());
  // The camera appears while the effect is inactive. Finding it afterwards shows that the search
  // by tag is repeated on activation and that the earlier miss is not remembered.
  auto* virtualCamera = GameObject::Create("vcam");
  virtualCamera->SetTag("MainVirtualCamera");
  virtualCamera->transform()->SetPosition({1, 2, 3});
  virtualCamera->transform()->SetEulerAngles({0, 90, 0});
  go->SetActive(true);
  EXPECT_EQ(effect->Target(), virtualCamera);
  // Position and rotation are compared with a tolerance, since passing through transforms and
  // Euler angles can leave small float errors.
  EXPECT_NEAR(glm::distance(go->transform()->Position(), Engine::Vector3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(go->transform()->EulerAngles().y, 90.0f, 1e-3f);
}

// The ChangeValue statics are the common source for both components. The first step fills them
// from a component's own fields, and the next one copies them back into both, so whoever wants to
// change the blur writes the statics and not one instance.
TEST_F(ViewHelpersTest, TheBlurSharesItsValuesAndDrawsThroughItsShader) {
  auto* a = GameObject::Create("a")->AddComponent<Game::MotionBlurEffects>();
  auto* b = GameObject::Create("b")->AddComponent<Game::MotionBlurEffects>();
  a->Intensity = 0.3f;
  Engine::World::Step(0.016f);  // both start; the last to start sets the statics from its values
  EXPECT_FLOAT_EQ(Game::MotionBlurEffects::ChangeValue4, 15.0f);
  // The statics are written after the first step, because starting would overwrite them. The
  // second step then carries 0.75 into both intensities, and the 0.3 given to the first component
  // is gone.
  Game::MotionBlurEffects::ChangeValue = 0.75f;
  Game::MotionBlurEffects::ChangeValue2 = 0.2f;
  Engine::World::Step(0.016f);
  EXPECT_FLOAT_EQ(a->Intensity, 0.75f);
  EXPECT_FLOAT_EQ(b->Intensity, 0.75f);
  EXPECT_FLOAT_EQ(b->OffsetX, 0.2f);
  ASSERT_NE(a->CurShader, nullptr);
  EXPECT_EQ(a->CurShader->Name(), "Orlith/MotionBlurEffects");

  auto src = Engine::RenderTexture::Create(320, 200);
  auto dst = Engine::RenderTexture::Create(320, 200);
  // The material values are read from the recorded blit, so this covers the whole way from the
  // statics through the fields to the shader properties. The size of the 320 by 200 textures
  // arrives in the first two parts of _ScreenResolution.
  a->OnRenderImage(src.get(), dst.get());
  ASSERT_EQ(Engine::Graphics::BlitLog().size(), 1u);
  const Engine::BlitRecord& blit = Engine::Graphics::BlitLog()[0];
  ASSERT_NE(blit.material, nullptr);
  EXPECT_EQ(blit.pass, -1);
  EXPECT_FLOAT_EQ(blit.material->GetFloat("_Value"), 0.75f);
  EXPECT_FLOAT_EQ(blit.material->GetFloat("_Value2"), 0.2f);
  EXPECT_FLOAT_EQ(blit.material->GetFloat("_IterationNumber"), 15.0f);
  EXPECT_EQ(blit.material->GetVector("_ScreenResolution"), glm::vec4(320, 200, 0, 0));
  a->SetEnabled(false);
  EXPECT_FALSE(a->HasMaterial());  // made again on the next use

  b->CurShader = nullptr;  // without a shader: a plain copy
  b->OnRenderImage(src.get(), dst.get());
  // The log keeps the earlier blit, so the plain copy is the second record.
  ASSERT_EQ(Engine::Graphics::BlitLog().size(), 2u);
  EXPECT_EQ(Engine::Graphics::BlitLog()[1].material, nullptr);
}

// The support flag is cleared before the component exists, and the check follows one step, by
// which time the component has started and disabled itself.
TEST_F(ViewHelpersTest, TheBlurSwitchesItselfOffWithoutScreenEffects) {
  Engine::SystemInfo::SetSupportsImageEffects(false);
  auto* blur = GameObject::Create("cam")->AddComponent<Game::MotionBlurEffects>();
  Engine::World::Step(0.016f);
  EXPECT_FALSE(blur->Enabled());
}

class FontTrackerTest : public ViewHelpersTest {
 protected:
  void SetUp() override {
    // The base set-up resets the world, so it has to run before any object is made here.
    ViewHelpersTest::SetUp();
    font = std::make_unique<Engine::Font>("F");
    text = MakeText("label");
    text->SetFont(font.get());
    // This text gets no font, so a rebuild of "F" must leave its count at 0.
    other = MakeText("other");
    tracker = GameObject::Create("tracker")->AddComponent<Game::UIDynamicFontTextureRebuildTracker>();
    // The step lets the tracker start and begin listening; a texture enlarged before that would go
    // unnoticed.
    Engine::World::Step(0.016f);
  }
  static std::size_t Enlarged(const std::string& size) {
    return Console::Count(LogType::Log, "Texture of dynamic font \"F\" is enlarged to " + size + ".");
  }
  // The text holds a plain pointer to this font. Fixture members outlive TearDown, so the font is
  // still there while the world is being reset.
  std::unique_ptr<Engine::Font> font;
  Engine::Text* text = nullptr;
  Engine::Text* other = nullptr;
  Game::UIDynamicFontTextureRebuildTracker* tracker = nullptr;
};

// Rebuild notices are gathered during the frame and worked off at its end. Two notices for one
// font therefore cost one layout and one message, and the extra step without a notice shows that
// the request was used up.
TEST_F(FontTrackerTest, RebuildsOfOneFontInAFrameLayOutItsTextsOnce) {
  font->EnlargeTexture(256, 256);
  font->EnlargeTexture(256, 256);
  EXPECT_EQ(text->fontRebuildCount(), 0);  // not before the frame's updates are over
  Engine::World::Step(0.016f);
  EXPECT_EQ(text->fontRebuildCount(), 1);
  EXPECT_EQ(other->fontRebuildCount(), 0);
  EXPECT_EQ(Enlarged("256x256"), 1u);
  Engine::World::Step(0.016f);
  EXPECT_EQ(text->fontRebuildCount(), 1);
  EXPECT_EQ(tracker->Nodes().size(), 1u);

  font->GetMaterial()->SetTexture("_MainTex", nullptr);  // no texture: relaid out, no size to tell
  font->EnlargeTexture(512, 512);
  Engine::World::Step(0.016f);
  EXPECT_EQ(text->fontRebuildCount(), 2);
  EXPECT_EQ(Enlarged("512x512"), 0u);
}

TEST_F(FontTrackerTest, OnlyOneTrackerAndItsPlaceIsFreedWhenItGoes) {
  auto* second = GameObject::Create("second")->AddComponent<Game::UIDynamicFontTextureRebuildTracker>();
  // A Ref can be tested after its object is destroyed, which the plain pointer to the second
  // tracker could not.
  Engine::Ref<GameObject> secondObject(second->gameObject());
  EXPECT_EQ(
      Console::Count(LogType::Error, "There is only one DynamicFontTextureRebuildTracker instance allowed!"),
      1u);
  Engine::World::Step(0.016f);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Game::UIDynamicFontTextureRebuildTracker::Instance(), tracker);
  font->EnlargeTexture(256, 256);
  Engine::World::Step(0.016f);
  EXPECT_EQ(text->fontRebuildCount(), 1);  // the survivor alone

  // The immediate destruction clears the instance at once, so the third tracker can take the place
  // without a step in between.
  Engine::Object::DestroyImmediate(tracker->gameObject());
  EXPECT_EQ(Game::UIDynamicFontTextureRebuildTracker::Instance(), nullptr);
  auto* third = GameObject::Create("third")->AddComponent<Game::UIDynamicFontTextureRebuildTracker>();
  EXPECT_EQ(Game::UIDynamicFontTextureRebuildTracker::Instance(), third);
  Engine::World::Step(0.016f);  // started: listening
  font->EnlargeTexture(300, 300);
  Engine::World::Step(0.016f);
  EXPECT_EQ(text->fontRebuildCount(), 2);
}

TEST_F(FontTrackerTest, WithoutTheRebuildRoutineNothingIsLaidOut) {
  // The tracker from the set-up was made under the default lookup, so it is replaced by one
  // created after the lookup answers with an empty routine.
  Engine::Object::DestroyImmediate(tracker->gameObject());
  Game::UIDynamicFontTextureRebuildTracker::RoutineLookup() = [] {
    return Game::UIDynamicFontTextureRebuildTracker::RebuildRoutine{};
  };
  GameObject::Create("t")->AddComponent<Game::UIDynamicFontTextureRebuildTracker>();
  Engine::World::Step(0.016f);
  font->EnlargeTexture(256, 256);
  Engine::World::Step(0.016f);
  EXPECT_EQ(text->fontRebuildCount(), 0);
  EXPECT_EQ(Enlarged("256x256"), 0u);
}

// The event is raised by hand with no font. The tracker answers with a warning and queues nothing,
// so the following step lays out no text.
TEST_F(FontTrackerTest, ARebuildWithoutAFontWarns) {
  font->TextureRebuilt().Invoke(nullptr);
  EXPECT_EQ(Console::Count(LogType::Warning, "You need a actual font to validate!"), 1u);
  Engine::World::Step(0.016f);
  EXPECT_EQ(text->fontRebuildCount(), 0);
}

}  // namespace
