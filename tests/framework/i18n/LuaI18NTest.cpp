/*
 * Runs small Lua scripts against the Velmora.I18N binding and compares the strings or error texts
 * that come back. One test loads a Russian catalogue by path and then a second one as a table of
 * bytes, with lookups after each; the other checks that failures surface as script errors. The
 * translation state outlives a test, so the fixture resets it before and after.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/i18n/I18N.h"
#include "tests/support/lua/LuaBindingTest.h"

namespace {

using ::testing::HasSubstr;

class LuaI18NTest : public Lua::Testing::LuaBindingTest {
 protected:
  void SetUp() override {
    LuaBindingTest::SetUp();
    Velmora::I18N::Reset();
  }
  void TearDown() override {
    Velmora::I18N::Reset();
    LuaBindingTest::TearDown();
  }
  // The quotes make the path a Lua string literal, ready to paste into script text; nothing in it
  // is escaped.
  static std::string Path(const char* file) { return std::string("'") + MO_DIR + "/" + file + "'"; }
};

TEST_F(LuaI18NTest, ScriptsTranslateWithEveryForm) {
  // Without a catalogue the singular key serves even for 5, and the arguments are still filled in.
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetPluralString('{0} coin', '{0} coins', 5, {5})"), "5 coin");
  Run("Velmora.I18N.AddMO(" + Path("ru-le.mo") + ")");
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetString('Start')"), "Начать");
  // The translation puts {2} first, and a Lua true is written as True.
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetString('{0} and {1} meet {2}', {'A', 2, true})"),
            "True встречает A и 2");
  // With no argument table the number picks the form, but {0} stays in the text.
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetPluralString('{0} coin', '{0} coins', 22)"), "{0} монеты");
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetPluralString('{0} coin', '{0} coins', 21, {21})"),
            "21 монета");
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetParticularString('menu', 'Open')"), "Открыть меню");
  // No translation is found for this key, so the source text itself is formatted.
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetParticularString('menu', 'Open {0}', {1.5})"), "Open 1.5");
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetParticularPluralString('shop', '{0} item', '{0} items', 2)"),
            "{0} товара");
  EXPECT_EQ(
      Eval<std::string>("Velmora.I18N.GetParticularPluralString('shop', '{0} item', '{0} items', 5, {5})"),
      "5 товаров");

  // A table of byte values is a catalogue; an empty one is ignored.
  Run("local f = io.open(" + Path("second.mo") +
      ", 'rb'); local s = f:read('*a'); f:close()\n"
      "local t = {}; for i = 1, #s do t[i] = s:byte(i) end\n"
      "Velmora.I18N.AddMO({}); assert(Velmora.I18N.GetString('Start') == 'Начать')\n"
      "Velmora.I18N.AddMO(t)");
  // Both catalogues translate Start; the one added last wins.
  EXPECT_EQ(Eval<std::string>("Velmora.I18N.GetString('Start')"), "Los");
}

TEST_F(LuaI18NTest, FailuresReachTheScriptAsErrors) {
  EXPECT_THAT(Error("Velmora.I18N.AddMO('no/such.mo')"), HasSubstr("can not open no/such.mo"));
  EXPECT_THAT(Error("Velmora.I18N.AddMO({1, 2, 3})"), HasSubstr("too short"));
  EXPECT_THAT(Error("Velmora.I18N.GetString()"),
              HasSubstr("invalid arguments to method: Velmora.I18N.GetString"));
}

}  // namespace
