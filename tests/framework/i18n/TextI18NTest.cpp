#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/i18n/I18N.h"
#include "framework/i18n/TextI18N.h"

namespace {

using Velmora::I18N;

class TextI18NTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    I18N::Reset();
    I18N::AddMO(std::string(MO_DIR) + "/ru-le.mo");
  }
  void TearDown() override { I18N::Reset(); }

  // A label with `text` and a translator in `context`, made inactive so the
  // translator's creation comes at activation.
  static Velmora::TextI18N* Label(const std::string& text, const std::string& context, bool active = true) {
    auto* go = Engine::GameObject::CreateWithTransform<Engine::RectTransform>("Label");
    go->SetActive(false);
    go->AddComponent<Engine::Text>()->SetText(text);
    auto* t = go->AddComponent<Velmora::TextI18N>();
    t->SetContext(context);
    go->SetActive(active);
    return t;
  }
};

TEST_F(TextI18NTest, TheLabelIsTranslatedOnceInItsContextWhenCreated) {
  struct Case {
    std::string text, context, expected;
  } cases[] = {
      {"Open", "menu", "Открыть меню"},
      // An empty context is a context of its own, as in the catalogue format.
      {"Open", "", "Open"},
      {"Not in the catalogue", "menu", "Not in the catalogue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + "/" + c.context);
    auto* t = Label(c.text, c.context);
    ASSERT_NE(t->Label(), nullptr);
    EXPECT_EQ(t->Label()->text(), c.expected);
    EXPECT_EQ(t->Context(), c.context);
  }

  // A catalogue loaded later does not reach a label already translated.
  auto* t = Label("Open", "menu");
  EXPECT_EQ(t->Label()->text(), "Открыть меню");
  I18N::Reset();
  t->gameObject()->SetActive(false);
  t->gameObject()->SetActive(true);
  EXPECT_EQ(t->Label()->text(), "Открыть меню");
}

TEST_F(TextI18NTest, WithoutALabelNothingHappens) {
  auto* go = Engine::GameObject::Create("Bare");
  auto* t = go->AddComponent<Velmora::TextI18N>();
  EXPECT_EQ(t->Label(), nullptr);
}

}  // namespace
