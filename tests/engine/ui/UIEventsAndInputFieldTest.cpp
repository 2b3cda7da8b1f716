// The toolkit's typed events and hooks, and the text input field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentFields.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"

namespace Engine {
namespace {

// Both hooks are static and their lambdas capture a test's locals by reference. TearDown therefore
// clears them before it resets the world, or a later call would reach variables that died with the
// test body.
class UIEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Reset(); }
  void TearDown() override {
    Canvas::willRenderCanvases = nullptr;
    RectTransform::reapplyDrivenProperties = nullptr;
    World::Reset();
  }
  static RectTransform* NewRect(const char* name, Transform* parent = nullptr) {
    GameObject* go = GameObject::CreateWithTransform<RectTransform>(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go->TransformAs<RectTransform>();
  }
};

TEST_F(UIEventsTest, KeyedListenersAreRemovedLastAddedFirstAndCopiesStartEmpty) {
  Events::UIEvent_int e;
  std::vector<std::string> seen;
  int a = 0, b = 0;
  // Builds a listener that records its own name followed by the value it was invoked with, so one
  // vector shows both who was called and in what order.
  const auto listener = [&seen](const char* name) {
    return Events::UIAction_int([&seen, name](int v) { seen.push_back(name + std::to_string(v)); });
  };
  // The addresses of a and b serve purely as keys and their values are never read. Two listeners
  // share the key &a, told apart by "a" and "A".
  e.AddListener(listener("a"), &a);
  e.AddListener(listener("b"), &b);
  e.AddListener(listener("A"), &a);
  // Without a key the returned token is the handle for removal. An empty action yields token 0 and
  // adds nothing, as the four calls recorded below confirm.
  const auto token = e.AddListener(listener("t"));
  EXPECT_EQ(e.AddListener(Events::UIAction_int()), 0u);  // nothing to add
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "A1", "t1"}));
  // The cast selects removal by key, since RemoveListener also accepts a token. One call takes
  // away one listener: "A" goes first, "a" on the next call, and a third call finds nothing and
  // returns false.
  EXPECT_TRUE(e.RemoveListener(static_cast<const void*>(&a)));  // the later one under &a
  e.RemoveListener(token);
  seen.clear();
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2"}));
  EXPECT_TRUE(e.RemoveListener(static_cast<const void*>(&a)));
  EXPECT_FALSE(e.RemoveListener(static_cast<const void*>(&a)));
  // The source still holds a listener here, so the copy's count of 0 comes from copying and not
  // from an empty source.
  EXPECT_TRUE(e.HasListener(&b));

  Events::UIEvent_int copy(e);
  EXPECT_EQ(copy.ListenerCount(), 0u);
  EXPECT_FALSE(copy.HasListener(&b));
  e.RemoveAllListeners();
  EXPECT_FALSE(e.HasListener(&b));
  EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST_F(UIEventsTest, GraphicsTellTheirDirtyListeners) {
  RectTransform* root = NewRect("Root");
  root->gameObject()->AddComponent<Canvas>();
  auto* text = NewRect("Label", root)->gameObject()->AddComponent<Text>();
  // The counters are hooked up after the component is added, so whatever adding it marks dirty is
  // not counted.
  int vertices = 0, material = 0, layout = 0;
  const auto v = text->RegisterDirtyVerticesCallback([&] { ++vertices; });
  text->RegisterDirtyMaterialCallback([&] { ++material; });
  text->RegisterDirtyLayoutCallback([&] { ++layout; });
  text->SetText("hello");
  EXPECT_EQ(vertices, 1);
  EXPECT_EQ(layout, 1);
  EXPECT_EQ(material, 0);
  text->SetMaterial(Material::Create("UI/Other"));
  EXPECT_EQ(material, 1);
  text->UnregisterDirtyVerticesCallback(v);
  text->SetText("again");
  // Still 1: the material change did not touch the vertices, and the second SetText came after the
  // callback was removed. Layout reaches 2 from the two texts alone.
  EXPECT_EQ(vertices, 1);
  EXPECT_EQ(layout, 2);
}

TEST_F(UIEventsTest, PreRenderHookRunsBeforeTheRebuildsOfItsFrame) {
  RectTransform* root = NewRect("Root");
  root->gameObject()->AddComponent<Canvas>();
  auto* text = NewRect("Label", root)->gameObject()->AddComponent<Text>();
  // This first step uses up the initial mesh build, so the baseline taken next measures only what
  // the hook causes.
  World::Step(0.02f);
  const int built = text->meshRebuildCount();
  int calls = 0;
  Canvas::willRenderCanvases = [&] {
    ++calls;
    // The text differs on each call, so SetText has a real change to mark dirty.
    text->SetText("frame " + std::to_string(calls));
  };
  World::Step(0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(text->meshRebuildCount(), built + 1);  // what the hook changed is built the same frame
  EXPECT_FALSE(text->VerticesDirty());
}

TEST_F(UIEventsTest, DrivenPropertiesHookIgnoresTheLayoutPassAndUndrivenAxes) {
  RectTransform* root = NewRect("Root");
  // The fitter controls only the vertical axis. The width of 200 stays with the caller, while the
  // height of 10 is due to be replaced by the preferred 40.
  root->SetSizeDelta({200, 10});
  auto* fitter = root->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  root->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(40);
  std::vector<RectTransform*> heard;
  RectTransform::reapplyDrivenProperties = [&](RectTransform* rt) { heard.push_back(rt); };
  World::Step(0.02f);  // the fitter sets the height inside the layout pass
  ASSERT_EQ(root->drivenProperties(), DrivenTransformProperties::SizeDeltaY);
  EXPECT_FLOAT_EQ(root->SizeDelta().y, 40);
  EXPECT_TRUE(heard.empty());
  root->SetSizeDelta({300, 40});  // width only: not driven
  EXPECT_TRUE(heard.empty());
  // The height goes from 40 to 90 outside the layout pass, on the driven axis, so the hook is
  // called once with this rect.
  root->SetSizeDelta({300, 90});
  EXPECT_EQ(heard, std::vector<RectTransform*>{root});
}

// ---------------------------------------------------------------- input field

struct TypingCase {
  const char* name;
  // Counted in characters, not bytes; 0 sets no limit.
  int limit;
  const char* typed;
  const char* text;
  // Expected number of onValueChanged calls. A keystroke that leaves the text as it was, such as a
  // backspace on empty text or a character over the limit, adds none.
  int changes;
  // The text handed to onEndEdit at each line end, in order.
  std::vector<std::string> endEdits;
};

TEST_F(UIEventsTest, TypingEditsTheTextCharacterByCharacter) {
  // For "ab\bc" the text runs a, ab, a, ac, which makes 4 changes. A line end reports the text so
  // far without clearing it, so typing continues from "ab" to "abcd". A stray byte or a cut-off
  // sequence is dropped without an event. The adjacent literals stop the hex escape from
  // swallowing the letter after it.
  const std::vector<TypingCase> cases = {
      {"plain with a backspace", 0, "ab\bc", "ac", 4, {}},
      {"backspace takes a whole character", 0, "x\xC3\xA9\b", "x", 3, {}},
      {"backspace on nothing", 0, "\b", "", 0, {}},
      {"the limit drops the rest", 2, "abc", "ab", 2, {}},
      {"the limit counts characters", 2, "\xC3\xA9\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xC3\xA9", 2, {}},
      {"line ends end the edit", 0, "ab\ncd\r", "abcd", 4, {"ab", "abcd"}},
      {"bytes that are no text",
       0,
       "\xFF"
       "a\xC3",
       "a",
       1,
       {}},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty world, because the previous field's listeners refer to locals
    // of an iteration that has ended.
    World::Reset();
    auto* field = GameObject::Create("Field")->AddComponent<InputField>();
    field->SetCharacterLimit(c.limit);
    int changes = 0;
    std::vector<std::string> ends;
    field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    field->ProcessTyped(c.typed);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(ends, c.endEdits);
  }
}

TEST_F(UIEventsTest, TheValidatorSeesEachCharacterAndMayChangeOrRefuseIt) {
  auto* field = GameObject::Create("Field")->AddComponent<InputField>();
  std::vector<std::string> asked;
  // Receives the text so far, the insertion index and the typed character. Returning 0 refuses the
  // character, and another value is inserted in its place.
  field->onValidateInput = [&](const std::string& text, int index, char16_t c) -> char16_t {
    asked.push_back(text + "|" + std::to_string(index) + "|" + std::to_string(static_cast<int>(c)));
    if (c == u'x') return 0;
    if (c == u'\u00E9') return u'\u20AC';
    return c;
  };
  field->ProcessTyped(
      "ax\xC3\xA9\xF0\x9F\x98\x80"
      "b");
  // The refused x, the é made €, the emoji beyond 16 bits added unasked.
  EXPECT_EQ(field->text(),
            "a\xE2\x82\xAC\xF0\x9F\x98\x80"
            "b");
  // The é is asked about at index 1 again because the x before it was refused. The index counts
  // whole characters: a, € and the emoji make 3, although they take 8 bytes.
  EXPECT_EQ(asked,
            (std::vector<std::string>{"|0|97", "a|1|120", "a|1|233", "a\xE2\x82\xAC\xF0\x9F\x98\x80|3|98"}));
  // Setting the text applies the limit, not the validator.
  asked.clear();
  field->SetText("xxx");
  EXPECT_EQ(field->text(), "xxx");
  EXPECT_TRUE(asked.empty());
}

TEST_F(UIEventsTest, SettingTheTextAndTheLimit) {
  RectTransform* root = NewRect("Root");
  auto* label = NewRect("Label", root)->gameObject()->AddComponent<Text>();
  auto* field = root->gameObject()->AddComponent<InputField>();
  field->SetTextComponent(label);
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
  field->SetText("hello");
  field->SetText("hello");  // unchanged: nothing
  // The label follows, but no change is recorded. The limit below then cuts "hello world" to
  // "hell" and does notify.
  field->SetTextWithoutNotify("hello world");
  EXPECT_EQ(label->text(), "hello world");
  field->SetCharacterLimit(4);
  EXPECT_EQ(field->text(), "hell");
  // A negative limit is stored as 0, and the text already cut stays cut.
  field->SetCharacterLimit(-3);
  EXPECT_EQ(field->characterLimit(), 0);
  EXPECT_EQ(changes, (std::vector<std::string>{"hello", "hell"}));
  EXPECT_EQ(label->text(), "hell");

  // A copy keeps the text, the limit and its own label, not the listeners.
  field->SetCharacterLimit(10);
  // Were this validator copied, the "o" typed into the copy would come out as "z".
  field->onValidateInput = [](const std::string&, int, char16_t) -> char16_t { return u'z'; };
  // The label is a child of the cloned object, so the copy's reference leads to the cloned label
  // and not to the original one.
  GameObject* copyObject = Instantiate(root->gameObject());
  auto* copy = copyObject->GetComponent<InputField>();
  EXPECT_EQ(copy->text(), "hell");
  EXPECT_EQ(copy->characterLimit(), 10);
  EXPECT_NE(copy->textComponent(), label);
  ASSERT_NE(copy->textComponent(), nullptr);
  copy->ProcessTyped("o");
  EXPECT_EQ(copy->text(), "hello");
  EXPECT_EQ(copy->textComponent()->text(), "hello");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UIEventsTest, TemplatesSetTheInputFieldsSettings) {
  InputField::RegisterComponentType();
  const ComponentType* type = ComponentRegistry::Find("InputField");
  ASSERT_NE(type, nullptr);
  auto* field = GameObject::Create("Field")->AddComponent<InputField>();
  const FieldContext ctx;
  // The limit is set before the text on purpose: six characters still read back whole under a
  // limit of 3, unlike with SetText.
  type->FindField("characterLimit")->set(*field, 3, ctx);
  type->FindField("text")->set(*field, "abcdef", ctx);
  EXPECT_EQ(field->characterLimit(), 3);
  EXPECT_EQ(type->FindField("text")->get(*field), "abcdef");  // as authored; typing applies the limit
  EXPECT_NE(type->FindField("textComponent"), nullptr);
}

}  // namespace
}  // namespace Engine
