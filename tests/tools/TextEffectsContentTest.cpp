// The text mesh effects placed in a level built by the bundle builder read their settings
// and reshape the booted level's labels exactly as the same effects made in code do.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/text/TextMeshEffects.h"

namespace {

using BuiltLevel::Find;

// Gives the JSON of one child of UIRoot, with the Text listed before the effect. The effect
// argument must be a complete component object. Inside the raw string, \n stays as a backslash and
// an n, and the JSON reader turns it into the line break that the label made in code writes
// directly.
std::string Label(const std::string& name, const std::string& effect) {
  return R"(    {"name": ")" + name +
         R"(", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [300, 100]}},
     "components": [{"type": "Text", "fields": {"text": "ab cd\nef", "fontSize": 20,
                                                "alignment": "MiddleCenter"}}, )" +
         effect + "]}";
}

// Holds one effect in two forms that must describe the same settings. When a value changes in the
// JSON, the function beside it has to change too.
struct Row {
  const char* name;
  std::string effect;                                  // the component as the level holds it
  std::function<void(Engine::GameObject*)> addInCode;  // the same made in code
};

// The table is built on the first call and kept, so references to its rows stay valid for the
// whole test. The order of rows matters, because the expected vertex counts in the test are
// matched to them by position.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"Easy", R"({"type": "Game.EasySpace", "fields": {"m_Offset": 3}})",
       [](Engine::GameObject* go) { go->AddComponent<Game::EasySpace>()->SetOffset(3); }},
      {"Spaced", R"({"type": "Game.TextSpacing", "fields": {"m_Offset": 10}})",
       [](Engine::GameObject* go) { go->AddComponent<Game::TextSpacing>()->SetOffset(10); }},
      {"Letters", R"({"type": "Velmora.UILetterSpacing", "fields": {"spacing": 0.2}})",
       [](Engine::GameObject* go) { go->AddComponent<Velmora::UILetterSpacing>()->SetSpacing(0.2f); }},
      {"Justified", R"({"type": "Velmora.UITextExpand", "fields": {"skips": [-1, 0]}})",
       [](Engine::GameObject* go) {
         go->AddComponent<Velmora::UITextExpand>()->skips = {-1, 0};
       }},
      {"Vertical", R"({"type": "Game.UIVerticalText", "fields": {"spacing": 1.5}})",
       [](Engine::GameObject* go) { go->AddComponent<Game::UIVerticalText>()->spacing = 1.5f; }},
      {"Curved", R"({"type": "Velmora.UICurvedText", "fields": {"curveForText": {"keys": [
          {"time": 0, "value": 0, "outTangent": 1}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]},
          "curveMultiplier": 8, "curveFrequency": 2, "curvePhase": 5}})",
       [](Engine::GameObject* go) {
         // The first key lists time, value, in tangent and out tangent, so {0, 0, 0, 1} matches
         // the JSON key that sets only outTangent to 1. The settings are plain field writes, so
         // the dimensions callback is called by hand, and last, when all four values are in place.
         auto* fx = go->AddComponent<Velmora::UICurvedText>();
         fx->curveForText = Engine::AnimationCurve({{0, 0, 0, 1}, {0.5f, 1}, {1, 0}});
         fx->curveMultiplier = 8;
         fx->curveFrequency = 2;
         fx->curvePhase = 5;
         fx->OnRectTransformDimensionsChange();
       }},
      {"Cylinder", R"({"type": "Velmora.UICylinderText", "fields": {"radius": 90}})",
       [](Engine::GameObject* go) { go->AddComponent<Velmora::UICylinderText>()->radius = 90; }},
      {"Outlined", R"({"type": "Game.UIOutline8", "fields": {"effectColor": [0, 1, 0, 1],
          "effectDistance": [2, 1], "useGraphicAlpha": false}})",
       [](Engine::GameObject* go) {
         auto* fx = go->AddComponent<Game::UIOutline8>();
         fx->SetEffectColor(Engine::Color::Green());
         fx->SetEffectDistance({2, 1});
         fx->SetUseGraphicAlpha(false);
       }},
  };
  return rows;
}

class TextEffectsContentTest : public BuiltLevel::Fixture {};

TEST_F(TextEffectsContentTest, BuiltEffectsShapeTheirLabelsAsEffectsMadeInCode) {
  // The resolution is fixed before the level is loaded, so both sets of labels are laid out for
  // the same screen.
  Engine::Screen::SetResolution(800, 600);
  std::string scene = R"({"objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
)";
  // The separator goes before each row but the first, which keeps the array valid JSON without a
  // trailing comma.
  for (size_t i = 0; i < Rows().size(); ++i)
    scene += (i ? ",\n" : "") + Label(Rows()[i].name, Rows()[i].effect);
  scene += "]}]}";
  ASSERT_TRUE(LoadLevel(scene));

  Engine::Font font("Arial");
  std::vector<std::pair<Engine::Text*, Engine::Text*>> pairs;
  for (const Row& row : Rows()) {
    // The built object is looked up before its twin exists. The twin gets the same name under the
    // same parent, so a later lookup by this path would have two candidates.
    Engine::GameObject* built = Find(std::string("UIRoot/") + row.name);
    ASSERT_NE(built, nullptr) << row.name;
    Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>(row.name);
    go->transform()->SetParent(Find("UIRoot")->transform(), false);
    go->TransformAs<Engine::RectTransform>()->SetSizeDelta({300, 100});
    auto* inCode = go->AddComponent<Engine::Text>();
    inCode->SetText("ab cd\nef");
    inCode->SetFontSize(20);
    inCode->SetAlignment(Engine::TextAnchor::MiddleCenter);
    // The effect is added after the Text, in the order the level lists its components, and after
    // the text settings are made.
    row.addInCode(go);
    auto* fromLevel = built->GetComponent<Engine::Text>();
    ASSERT_NE(fromLevel, nullptr) << row.name;
    fromLevel->SetFont(&font);
    inCode->SetFont(&font);
    pairs.emplace_back(fromLevel, inCode);
  }
  // One frame builds the meshes of all the pairs together, so every font has to be set before this
  // point.
  Engine::World::Step(0.016f);

  // The plain label: 8 characters, four vertices each.
  const std::vector<size_t> sizes = {48, 48, 48, 48, 32, 32, 32, size_t{48} * 9};
  // pairs, sizes and Rows() run in the same order, so r picks the same effect in each. A count of
  // 32 is 8 characters at four vertices, and the space and line break count as characters. A count
  // of 48 is the same 8 characters at six vertices, two triangles each. The outline gives 48 * 9 =
  // 432, the text plus eight copies. A new row needs its count added at the same position.
  for (size_t r = 0; r < pairs.size(); ++r) {
    const auto& a = pairs[r].first->canvasRenderer()->Vertices();
    const auto& b = pairs[r].second->canvasRenderer()->Vertices();
    EXPECT_EQ(a.size(), sizes[r]) << Rows()[r].name;
    // The two sizes must agree before the loop reads b with an index bounded by a. The check
    // against the expected count above does not stop the test, so a wrong count still lets the
    // vertices be compared.
    ASSERT_EQ(a.size(), b.size()) << Rows()[r].name;
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].position, b[i].position) << Rows()[r].name << " vertex " << i;
      EXPECT_EQ(a[i].color, b[i].color) << Rows()[r].name << " vertex " << i;
    }
  }
}

}  // namespace
