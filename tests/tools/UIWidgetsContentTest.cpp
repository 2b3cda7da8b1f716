// Selectables, toggle reactions and world renderers among UI placed in a level built by
// the bundle builder behave as they do made in code: the scene sets their references
// (a toggle's group, an activator's objects, a renderer's material) and settings, and
// the level shows them working once it is booted.
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/Selectable.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "render/kit/RendererMaterialPropertyBlock.h"
#include "render/kit/ShaderPropertyIds.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/render/UIEffectModifiers.h"
#include "ui/render/UIRendererCanvas.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/UIToggles.h"

namespace {

using BuiltLevel::Find;

// The numbers feed the checks below. Panel sorts at 100 and fades by 0.5, Body adds 2 and Sparks
// 3. Hero must stay before Effect, since their order under Panel decides their relative orders 1
// and 2. Background is listed by both tabs, and Page1 by Tab1 as well as by the Close button.
const char* kScene = R"({"objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"},
   "components": [{"type": "Canvas"}, {"type": "Game.UIManager"}],
   "children": [
    {"name": "Panel", "transform": {"type": "RectTransform"},
     "components": [{"type": "Canvas", "fields": {"overrideSorting": true, "sortingOrder": 100}},
                    {"type": "CanvasGroup", "fields": {"alpha": 0.5}}, {"type": "ToggleGroup"}],
     "children": [
      {"name": "Background", "transform": {"type": "RectTransform"}},
      {"name": "Page0", "transform": {"type": "RectTransform"}},
      {"name": "Page1", "transform": {"type": "RectTransform"}},
      {"name": "Tab0", "transform": {"type": "RectTransform"}, "components": [
        {"type": "Toggle", "fields": {"isOn": true, "group": {"path": "Panel", "component": "ToggleGroup"}}},
        {"type": "Game.UIToggleActivator", "fields": {"actives": ["Panel/Background", "Panel/Page0"]}}]},
      {"name": "Tab1", "transform": {"type": "RectTransform"}, "components": [
        {"type": "Toggle", "fields": {"isOn": false, "group": {"path": "Panel", "component": "ToggleGroup"}}},
        {"type": "Game.UIToggleActivator", "fields": {"actives": ["Panel/Background", "Panel/Page1"]}}]},
      {"name": "Close", "transform": {"type": "RectTransform"}, "components": [
        {"type": "Image"}, {"type": "Velmora.UIGrayscale", "fields": {"grayscale": 255}},
        {"type": "Velmora.ButtonEx", "fields": {"transition": "None", "targetGraphic": {"path": "Panel/Close",
         "component": "Image"}}},
        {"type": "Velmora.ButtonTransition", "fields": {"gryascale": {"path": "Panel/Close",
         "component": "Velmora.UIGrayscale"}, "disabledGray": 10}},
        {"type": "Velmora.ButtonActivator", "fields": {"objects": ["Panel/Page1"]}}]},
      {"name": "Hero", "transform": {"type": "RectTransform"},
       "components": [{"type": "Game.UISkeletal2DRendererCanvas"}],
       "children": [{"name": "Body", "components": [{"type": "SkeletalSpriteMesh", "fields": {"sortingOrder": 2}}]},
                    {"name": "Dust", "components": [{"type": "MeshRenderer"}]}]},
      {"name": "Effect", "transform": {"type": "RectTransform"},
       "components": [{"type": "Game.UIRendererCanvas"}],
       "children": [{"name": "Sparks", "components": [
         {"type": "MeshRenderer", "fields": {"materials": [{"asset": "sparks"}], "sortingOrder": 3}}]}]}]}]}]})";

class UIWidgetsContentTest : public BuiltLevel::Fixture {};

TEST_F(UIWidgetsContentTest, ABuiltLevelSwitchesTabsOrdersAndFadesItsEffectAndClicksItsButton) {
  // The tint's alpha of 0.8 is the starting value for the fade checked at the end of this test.
  ASSERT_TRUE(LoadLevel(
      kScene, {{"sparks.mat.json",
                R"({"shader": "Particles/Additive", "colors": {"_TintColor": [1, 0.5, 0.2, 0.8]}})"}}));
  Engine::World::Step(0.016f);  // the scene is ordered
  ASSERT_NE(Find("Panel/Tab1"), nullptr);

  auto* tab1 = Find("Panel/Tab1")->GetComponent<Engine::Toggle>();
  // Without the group, switching Tab1 on would leave Tab0 on too.
  ASSERT_NE(tab1->Group(), nullptr);
  // The scene does not mark Page1 inactive; it is hidden because the toggle whose activator lists
  // it starts off.
  EXPECT_FALSE(Find("Panel/Page1")->ActiveSelf());
  // One call drives both tabs: the group turns Tab0 off, and each activator then updates its own
  // list.
  tab1->SetIsOn(true);
  EXPECT_FALSE(Find("Panel/Tab0")->GetComponent<Engine::Toggle>()->IsOn());
  // Tab0 going off must not leave Background hidden, since Tab1, which lists it too, is now on.
  EXPECT_TRUE(Find("Panel/Background")->ActiveSelf());
  EXPECT_FALSE(Find("Panel/Page0")->ActiveSelf());
  EXPECT_TRUE(Find("Panel/Page1")->ActiveSelf());

  Engine::GameObject* close = Find("Panel/Close");
  // Sent straight to the button with no event system, so neither a pointer position nor a raycast
  // plays a part.
  Engine::PointerEventData click(nullptr);
  Engine::ExecuteEvents::Execute(close, click, Engine::PointerEvent::Click);
  // The click has something to hide because Tab1 showed Page1 just before, so these steps cannot
  // change places.
  EXPECT_FALSE(Find("Panel/Page1")->ActiveSelf());
  EXPECT_NE(close->GetComponent<Velmora::ButtonEx>()->TargetGraphic(), nullptr);
  close->GetComponent<Velmora::ButtonEx>()->SetInteractable(false);
  // The scene starts the level at 255; disabling the button makes ButtonTransition write its
  // disabledGray through the reference it was given.
  EXPECT_EQ(close->GetComponent<Velmora::UIGrayscale>()->GrayScale(), 10);

  // Hero and Effect are the panel's ordering components 1 and 2; the mesh's renderer
  // was added for it.
  EXPECT_EQ(Find("Panel/Hero/Body")->GetComponent<Engine::Renderer>()->SortingOrder(), 103);
  // Dust sets no order of its own, so the panel's 100 plus Hero's relative order 1 gives 101. Body
  // adds its own 2 to the same sum and gets 103.
  EXPECT_EQ(Find("Panel/Hero/Dust")->GetComponent<Engine::Renderer>()->SortingOrder(), 101);

  auto* sparks = Find("Panel/Effect/Sparks")->GetComponent<Engine::Renderer>();
  EXPECT_EQ(sparks->SortingOrder(), 105);  // own 3, sorting canvas 100, relative order 2
  Engine::Color faded;
  // The scene lists no property block on Sparks, so it was added while the level ran. The faded
  // colour is read from this block and not from the material.
  auto* block = sparks->GetComponent<Orlith::RendererMaterialPropertyBlock>();
  ASSERT_NE(block, nullptr);
  // Asserted because the colour is an output argument, and the checks below mean nothing if no
  // value was found for material 0.
  ASSERT_TRUE(block->GetColor(Orlith::ShaderPropertyIds::Get("_TintColor"), faded, 0));
  // The tint's alpha times the panel group's alpha: 0.8 x 0.5 = 0.4. Green keeps its 0.5, so the
  // fade leaves the colour itself alone.
  EXPECT_FLOAT_EQ(faded.a, 0.4f);
  EXPECT_FLOAT_EQ(faded.g, 0.5f);
}

// An input field placed in a level takes its text, limit and label from the scene and
// types into its label as one made in code does.
TEST_F(UIWidgetsContentTest, ABuiltInputFieldTypesIntoItsLabelWithinItsLimit) {
  // The text "ab" is half the limit of 4, which leaves room for two more characters before typing
  // is refused.
  ASSERT_TRUE(LoadLevel(R"({"objects": [
    {"name": "UIRoot", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
     "children": [
      {"name": "Label", "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}]},
      {"name": "Name", "transform": {"type": "RectTransform"}, "components": [
        {"type": "InputField", "fields": {"text": "ab", "characterLimit": 4,
         "textComponent": {"path": "Label", "component": "Text"}}}]}]}]})"));
  Engine::World::Step(0.016f);
  ASSERT_NE(Find("UIRoot/Name"), nullptr);
  auto* field = Find("UIRoot/Name")->GetComponent<Engine::InputField>();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(field->characterLimit(), 4);
  ASSERT_EQ(field->textComponent(), Find("UIRoot/Label")->GetComponent<Engine::Text>());

  // The same field built in code, with the same limit and text, serves as the reference for the
  // one from the scene.
  auto* made = Engine::GameObject::Create("Made")->AddComponent<Engine::InputField>();
  made->SetTextComponent(Engine::GameObject::Create("MadeLabel")->AddComponent<Engine::Text>());
  made->SetCharacterLimit(4);
  made->SetText("ab");
  // Starting from "ab", the c gives "abc" and the two bytes c3 a9 are one UTF-8 character, the
  // fourth, so z is refused. The backspace removes that whole character and "!" takes its place.
  // Counting or deleting by bytes would give another result.
  for (Engine::InputField* f : {field, made}) f->ProcessTyped("c\xc3\xa9z\b!");
  EXPECT_EQ(field->text(), made->text());
  EXPECT_EQ(field->text(), "abc!");  // "z" past the limit, then one character taken back
  // The label is compared with the reference field's label, so the typed text must have reached
  // both in the same form.
  EXPECT_EQ(field->textComponent()->text(), made->textComponent()->text());
}

}  // namespace
