// A rich text placed in a level built by the bundle builder parses, draws and answers clicks
// as one made in code with the same settings: the same parse output and links, the same
// mesh vertex for vertex (glyphs, underline) and the same link boxes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/eventsystem/EventSystem.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/tools/BuiltLevelFixture.h"
#include "ui/text/RichText.h"

namespace {

using BuiltLevel::Find;

// Two links, of which only the first carries a second attribute, so the test covers a link with an
// underline colour and one without. With the tags removed, 23 characters remain, spaces included,
// and the vertex count below is built on that number.
constexpr const char* kText = "go <a href=1001 _ul=00ff00>here</a> now, then <a href=2002>there</a>";

// The raw string is cut in two so that kText can be spliced into the JSON, which keeps the level
// and the text made in code on one source. kText goes in unescaped, so it must stay free of double
// quotes and backslashes. Wrapping the first piece in std::string is what lets + join it to a
// const char*.
const std::string kScene = std::string(R"({"objects": [
  {"name": "UIRoot", "transform": {"type": "RectTransform"}, "components": [{"type": "Canvas"}],
   "children": [
    {"name": "Rich", "transform": {"type": "RectTransform"}, "components": [
      {"type": "Game.RichText", "fields": {"text": ")") +
                           kText + R"(", "fontSize": 12, "alignment": "MiddleCenter",
                                        "color": [0.5, 0.25, 1, 1]}}]}]}]})";

class RichTextContentTest : public BuiltLevel::Fixture {};

TEST_F(RichTextContentTest, ABuiltRichTextDrawsAndClicksAsOneMadeInCode) {
  ASSERT_TRUE(LoadLevel(kScene));
  Engine::GameObject* built = Find("UIRoot/Rich");
  ASSERT_NE(built, nullptr);
  auto* fromLevel = built->GetComponent<Game::RichText>();
  ASSERT_NE(fromLevel, nullptr);

  // The twin hangs under the same UIRoot and repeats by hand the settings written in kScene. A
  // change to the font size, alignment or colour there has to be made here as well, or the vertex
  // comparison fails.
  Engine::GameObject* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("InCode");
  go->transform()->SetParent(Find("UIRoot")->transform(), false);
  auto* inCode = go->AddComponent<Game::RichText>();
  inCode->SetFontSize(12);
  inCode->SetAlignment(Engine::TextAnchor::MiddleCenter);
  inCode->SetColor(Engine::Color(0.5f, 0.25f, 1, 1));
  inCode->SetText(kText);

  // Both texts use one font object, so a difference in glyph shapes or uvs cannot come from the
  // font. It is set before the step because the meshes and link boxes are read after that frame.
  Engine::Font font("Arial");
  fromLevel->SetFont(&font);
  inCode->SetFont(&font);
  Engine::World::Step(0.016f);

  EXPECT_EQ(fromLevel->parseOutputText(), "go here now, then there");
  EXPECT_EQ(fromLevel->parseOutputText(), inCode->parseOutputText());
  ASSERT_EQ(fromLevel->LinkTags().size(), 2u);
  ASSERT_EQ(inCode->LinkTags().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const Game::RichTextLinkTag& a = *fromLevel->LinkTags()[i];
    const Game::RichTextLinkTag& b = *inCode->LinkTags()[i];
    EXPECT_EQ(a.GetStartIndex(), b.GetStartIndex());
    EXPECT_EQ(a.GetEndIndex(), b.GetEndIndex());
    EXPECT_EQ(a.GetParams(), b.GetParams());
    EXPECT_EQ(a.Boxes, b.Boxes);
    // Two empty box lists would also compare equal, so this makes sure the comparison above had
    // something to compare.
    EXPECT_FALSE(a.Boxes.empty());
  }

  ASSERT_NE(fromLevel->canvasRenderer(), nullptr);
  ASSERT_NE(inCode->canvasRenderer(), nullptr);
  const auto& meshA = fromLevel->canvasRenderer()->Vertices();
  const auto& meshB = inCode->canvasRenderer()->Vertices();
  // 23 glyphs and the underline's three quads.
  ASSERT_EQ(meshA.size(), 23u * 4 + 12);
  // The loop indexes both meshes with one counter, so unequal sizes must end the test here. The
  // expected size works out as 23 * 4 + 12 = 104.
  ASSERT_EQ(meshA.size(), meshB.size());
  for (size_t i = 0; i < meshA.size(); ++i) {
    EXPECT_EQ(meshA[i].position, meshB[i].position) << i;
    EXPECT_EQ(meshA[i].uv0, meshB[i].uv0) << i;
    EXPECT_EQ(meshA[i].color, meshB[i].color) << i;
    EXPECT_EQ(meshA[i].tangent, meshB[i].tangent) << i;
  }
  EXPECT_EQ(meshA[0].color, Engine::Color(0.5f, 0.25f, 1, 1));
  // The last vertex has the green of _ul=00ff00 and the first has the text's own colour, so the
  // underline quads come after the glyphs in the mesh.
  EXPECT_EQ(meshA.back().color, Engine::Color::Green());

  // A click inside the first link's box answers its attributes.
  std::vector<std::string> clicked;
  // A null parameter map is recorded as "none", so a click that reaches no link would show up in
  // the list instead of being dereferenced.
  fromLevel->onClick().Add(
      [&](const Game::RichTextParams* p) { clicked.push_back(p ? p->at("href") : "none"); });
  // The box is in the text's local space. Its centre is taken to world space through the rect and
  // then to a screen point, which is what the event's position holds.
  const Engine::Rect box = fromLevel->LinkTags()[0]->Boxes[0];
  Engine::PointerEventData e(nullptr);
  const auto* rect = built->TransformAs<Engine::RectTransform>();
  e.position = Engine::RectTransformUtility::WorldToScreenPoint(
      nullptr, rect->TransformPoint(Engine::Vector3(box.center().x, box.center().y, 0)));
  // The event is sent straight to the object with no raycast, so the text itself has to work out
  // from the position which link was hit.
  Engine::ExecuteEvents::Execute(built, e, Engine::PointerEvent::Click);
  EXPECT_EQ(clicked, std::vector<std::string>{"1001"});
}

}  // namespace
