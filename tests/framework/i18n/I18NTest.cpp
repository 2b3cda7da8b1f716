/*
 * Checks text lookup through a gettext MO catalogue: plain, by context, by plural count and by
 * both, with or without format arguments. AddMO swaps in one shared catalogue from a file name, a
 * stream or a byte vector, and the Get calls read it, falling back to the source text where it has
 * no entry. A failed load leaves the earlier catalogue in place, and a failed format returns the
 * raw text and logs a warning. Since the catalogue and the appender list are global, the fixture
 * resets and detaches them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/i18n/I18N.h"
#include "framework/logging/LogSystem.h"
#include "tests/framework/i18n/MoBytes.h"

namespace {

using ::testing::HasSubstr;
using Velmora::I18N;

// Keeps only the I18N module's entries, flattened to severity and message, so that logging from
// other code cannot upset the line counts.
struct Capture final : Velmora::ILogAppender {
  void AppendLog(const Velmora::LogItem& item) override {
    if (item.ModuleName == "I18N")
      lines.push_back(Velmora::SeverityName(item.Severity) + ": " + item.Message);
  }
  std::vector<std::string> lines;
};

class I18NTest : public ::testing::Test {
 protected:
  void SetUp() override {
    I18N::Reset();
    Velmora::LogSystem::AddAppender(log);
  }
  void TearDown() override {
    Velmora::LogSystem::RemoveAppender(log);
    I18N::Reset();
  }
  static std::string Mo(const std::string& name) { return std::string(MO_DIR) + "/" + name; }
  std::shared_ptr<Capture> log = std::make_shared<Capture>();
};

TEST_F(I18NTest, WithoutCatalogueTextsComeBackAsTheyAreAndPluralsGiveTheSingular) {
  EXPECT_EQ(I18N::GetString("Start"), "Start");
  EXPECT_EQ(I18N::GetString("{0} of {1}", {int64_t{3}, std::string("ten")}), "3 of ten");
  EXPECT_EQ(I18N::GetParticularString("menu", "Open"), "Open");
  EXPECT_EQ(I18N::GetParticularString("menu", "Open {0}", {true}), "Open True");
  // With no catalogue loaded there is no plural rule at all, so even 5 gives the singular. A
  // loaded catalogue that merely lacks the text behaves differently and gives the plural for 5.
  for (std::int64_t n : {0, 1, 2, 5, 11, 21, 22, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(I18N::GetPluralString("{0} coin", "{0} coins", n), "{0} coin");
    // The count only picks the form; it must be passed again as an argument to fill {0}.
    EXPECT_EQ(I18N::GetPluralString("{0} coin", "{0} coins", n, {n}), std::to_string(n) + " coin");
    EXPECT_EQ(I18N::GetParticularPluralString("shop", "{0} item", "{0} items", n), "{0} item");
  }
}

TEST_F(I18NTest, TranslatesThroughEachFixtureWithThreePluralForms) {
  // Russian has three forms: 1 and 21 take the first, 2 and 22 the second, 5 and 11 the third. The
  // pair 11 and 21 shows that the last digit alone does not decide.
  const std::vector<std::pair<std::int64_t, std::string>> coins = {{1, "1 монета"},   {2, "2 монеты"},
                                                                   {5, "5 монет"},    {11, "11 монет"},
                                                                   {21, "21 монета"}, {22, "22 монеты"}};
  // All four files must give the same answers, and each load replaces the catalogue of the
  // previous round.
  for (const char* file : {"ru-le.mo", "ru-be.mo", "ru-le-nohash.mo", "ru-be-nohash.mo"}) {
    SCOPED_TRACE(file);
    I18N::AddMO(Mo(file));
    EXPECT_EQ(I18N::GetString("Start"), "Начать");
    EXPECT_EQ(I18N::GetString("Not in the catalogue"), "Not in the catalogue");
    EXPECT_EQ(I18N::GetParticularString("menu", "Open"), "Открыть меню");
    // An unknown context falls back to the bare source text, without the context in it.
    EXPECT_EQ(I18N::GetParticularString("no such context", "Open"), "Open");
    for (const auto& [n, text] : coins)
      EXPECT_EQ(I18N::GetPluralString("{0} coin", "{0} coins", n, {n}), text);
    EXPECT_EQ(I18N::GetParticularPluralString("shop", "{0} item", "{0} items", 5, {int64_t{5}}), "5 товаров");
    // A text the catalogue lacks: the singular for 1, the plural text otherwise.
    EXPECT_EQ(I18N::GetPluralString("{0} gem", "{0} gems", 1), "{0} gem");
    EXPECT_EQ(I18N::GetPluralString("{0} gem", "{0} gems", 5), "{0} gems");
    EXPECT_EQ(I18N::GetParticularPluralString("shop", "{0} coin", "{0} coins", 5), "{0} coins");
  }
}

TEST_F(I18NTest, EveryKindOfAddMOReplacesTheCatalogue) {
  I18N::AddMO(Mo("ru-le.mo"));
  EXPECT_EQ(I18N::GetString("Only in the first"), "Только в первом");
  I18N::AddMO(Mo("second.mo"));
  EXPECT_EQ(I18N::GetString("Start"), "Los");
  // Falling back to the source text here shows that loading replaces the old entries and does not
  // merge with them.
  EXPECT_EQ(I18N::GetString("Only in the first"), "Only in the first");

  const auto be = MoTest::ReadFixture("ru-be.mo");
  std::istringstream stream(std::string(be.begin(), be.end()));
  I18N::AddMO(stream);
  EXPECT_EQ(I18N::GetString("Start"), "Начать");
  const auto bytes = MoTest::ReadFixture("second.mo");
  I18N::AddMO(bytes);
  EXPECT_EQ(I18N::GetString("Start"), "Los");
}

TEST_F(I18NTest, BadInputFailsWithItsReasonAndKeepsTheCurrentCatalogue) {
  I18N::AddMO(Mo("ru-le.mo"));
  // Held for comparison after the loads below, none of which may change the current catalogue.
  const auto before = I18N::Catalog();
  I18N::AddMO(std::vector<std::uint8_t>{});  // ignored
  EXPECT_EQ(I18N::Catalog(), before);

  // The first half of the file still holds a valid header, so the magic number passes and the
  // failure comes from a string that lies beyond the cut.
  auto truncated = MoTest::ReadFixture("ru-le.mo");
  truncated.resize(truncated.size() / 2);
  EXPECT_THAT([&] { I18N::AddMO(truncated); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("string out of range")));
  // These 29 bytes are longer than the 28-byte MO header, so it is the magic number and not the
  // length that gives them away.
  const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'c', 'a', 't', 'a',
                                          'l', 'o', 'g', 'u', 'e', ' ', 'a', 't', ' ', 'a',
                                          'l', 'l', ',', ' ', 's', 'o', 'r', 'r', 'y'};
  EXPECT_THAT([&] { I18N::AddMO(junk); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("bad magic")));
  EXPECT_THAT([&] { I18N::AddMO(Mo("missing.mo")); },
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr("missing.mo")));
  EXPECT_THAT([&] { I18N::AddMO(std::string(MO_DIR)); },  // a folder reads as no bytes
              ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(MO_DIR)));
  EXPECT_EQ(I18N::Catalog(), before);
  EXPECT_EQ(I18N::GetString("Start"), "Начать");
}

TEST_F(I18NTest, ATranslationThatDoesNotFitItsArgumentsComesBackUnformattedAndLogs) {
  I18N::AddMO(Mo("ru-le.mo"));
  const I18N::Args three = {std::string("A"), std::string("B"), std::string("C")};
  // Arguments are picked by index and not by position: the translation opens with {2}, so C comes
  // first.
  EXPECT_EQ(I18N::GetString("{0} and {1} meet {2}", three), "C встречает A и B");
  EXPECT_TRUE(log->lines.empty());

  struct Case {
    const char* text;
    I18N::Args args;
    const char* expect;
  };
  // In turn: too few arguments for {2}, a translation that asks for an index outside the three, an
  // unclosed brace, and an untranslated text with an empty argument list, which is still formatted
  // and so fails too.
  const std::vector<Case> cases = {
      {"{0} and {1} meet {2}", {std::string("A"), std::string("B")}, "{2} встречает {0} и {1}"},
      {"Bad {3}", three, "Плохой {3}"},
      {"Bad brace {0", three, "Плохая скобка {0"},
      {"Untranslated {1}", {}, "Untranslated {1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Cleared for each case, so the single line expected below belongs to this text alone.
    log->lines.clear();
    EXPECT_EQ(I18N::GetString(c.text, c.args), c.expect);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_THAT(log->lines[0], HasSubstr("Warning: Can not format text \"" + std::string(c.expect) + "\""));
  }
}

}  // namespace
