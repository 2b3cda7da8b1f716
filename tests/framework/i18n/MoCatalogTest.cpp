/*
 * Feeds catalogue bytes to ReadMoCatalog and rule texts to PluralRule::Parse, and checks both what
 * is accepted and what is refused. The bytes come either from fixture files or from MoTest::Make,
 * whose fixed layout lets a test overwrite one field at a known offset. A good read is followed by
 * lookups on the catalogue; a refused one must give an error code, no catalogue and a detail text.
 * The rule tests work without a catalogue and compare the form index that an expression yields for
 * given values of n.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/i18n/MoCatalog.h"
#include "tests/framework/i18n/MoBytes.h"

namespace {

using Velmora::MoReadError;
using Velmora::PluralRule;
using Velmora::ReadMoCatalog;

// A fixture with the byte order and hash table presence that the reader must report for it.
struct Fixture {
  const char* file;
  bool big;
  bool hash;
};

TEST(MoCatalogTest, ReadsWhatMsgfmtWritesInBothByteOrdersWithAndWithoutHashTable) {
  for (const Fixture& f :
       {Fixture{"ru-le.mo", false, true}, Fixture{"ru-be.mo", true, true},
        Fixture{"ru-le-nohash.mo", false, false}, Fixture{"ru-be-nohash.mo", true, false}}) {
    SCOPED_TRACE(f.file);
    const auto bytes = MoTest::ReadFixture(f.file);
    // ReadFixture gives no bytes for a file it cannot open, so a missing fixture stops here
    // instead of showing up as a read error.
    ASSERT_FALSE(bytes.empty());
    const auto read = ReadMoCatalog(bytes);
    ASSERT_TRUE(read) << read.Reason();
    const auto& c = *read.catalog;
    EXPECT_EQ(c.BigEndian(), f.big);
    EXPECT_EQ(c.HasHashTable(), f.hash);
    EXPECT_EQ(c.Charset(), "UTF-8");
    EXPECT_EQ(c.Count(), 9u);  // the header is not an entry
    EXPECT_EQ(c.Find("Start"), "Начать");
    EXPECT_EQ(c.Find("Open"), "Открыть");
    EXPECT_EQ(c.Find(Velmora::MoCatalog::ContextKey("menu", "Open")), "Открыть меню");
    EXPECT_FALSE(c.Find("Missing"));
    // The header is stored under the empty key, and a lookup must not hand it out as a
    // translation.
    EXPECT_FALSE(c.Find(""));
    EXPECT_EQ(c.Find("{0} coin"), "{0} монета");  // a plural entry's key is its singular
    EXPECT_EQ(c.Plural().FormCount(), 3u);
    // 11 ends in 1 but takes the form of 5, while 21 takes the form of 1, so the last digit alone
    // cannot decide.
    const std::vector<std::pair<std::uint64_t, const char*>> coins = {{1, "{0} монета"},  {2, "{0} монеты"},
                                                                      {5, "{0} монет"},   {11, "{0} монет"},
                                                                      {21, "{0} монета"}, {22, "{0} монеты"}};
    for (const auto& [n, text] : coins) EXPECT_EQ(c.FindPlural("{0} coin", n), text) << "n=" << n;
    EXPECT_EQ(c.FindPlural(Velmora::MoCatalog::ContextKey("shop", "{0} item"), 22), "{0} товара");
  }
}

TEST(MoCatalogTest, ConvertsLatin1CataloguesToUtf8) {
  const auto read = ReadMoCatalog(MoTest::ReadFixture("latin1.mo"));
  ASSERT_TRUE(read) << read.Reason();
  EXPECT_EQ(read.catalog->Charset(), "ISO-8859-1");
  // In Latin-1 the accented letter is the single byte E9; in UTF-8 it becomes the two bytes C3 A9.
  EXPECT_EQ(read.catalog->Find("Cafe"), "Caf\xc3\xa9");
}

TEST(MoCatalogTest, EmptyTranslationsAreUntranslatedAndNoHeaderMeansNotOne) {
  // The explicit lengths keep the NUL that separates the forms: "one", NUL, "many" is 3 + 1 + 4 =
  // 8 bytes. Without a length the string would end at that NUL.
  const auto read =
      ReadMoCatalog(MoTest::Make({{"Kept", "Behalten"},
                                  {"Empty", ""},
                                  {std::string("one\0many", 8), std::string("eins\0viele", 10)},
                                  {std::string("half\0halves", 11), std::string("\0Hälften", 9)}}));
  ASSERT_TRUE(read) << read.Reason();
  const auto& c = *read.catalog;
  // Four entries go in, but the one with an empty translation is not counted; "half" is, since its
  // second form has text.
  EXPECT_EQ(c.Count(), 3u);
  EXPECT_FALSE(c.Find("Empty"));
  EXPECT_EQ(c.Charset(), "");
  EXPECT_EQ(c.FindPlural("one", 1), "eins");
  // With no header the default rule applies: index 0 for n = 1 and index 1 for other numbers, 0
  // included.
  EXPECT_EQ(c.FindPlural("one", 0), "viele");
  EXPECT_EQ(c.FindPlural("one", 2), "viele");
  EXPECT_FALSE(c.FindPlural("half", 1));  // an empty form is untranslated too
  EXPECT_EQ(c.FindPlural("half", 3), "Hälften");
}

TEST(MoCatalogTest, AcceptsMajorRevisionsZeroAndOneAndBigEndianHandMade) {
  // The upper 16 bits are the major revision and the lower 16 the minor one, so 0x00010001 is 1.1.
  // Only the major part decides whether the bytes are refused.
  for (std::uint32_t revision : {0x00000000U, 0x00000001U, 0x00010000U, 0x00010001U}) {
    for (bool big : {false, true}) {
      const auto read = ReadMoCatalog(MoTest::Make({{"a", "b"}}, big, revision));
      ASSERT_TRUE(read) << revision << " " << read.Reason();
      EXPECT_EQ(read.catalog->Find("a"), "b");
    }
  }
}

struct BadCase {
  const char* name;
  MoTest::Bytes bytes;
  MoReadError error;
};

TEST(MoCatalogTest, RefusesMalformedBytesWithTheReason) {
  // These bytes number 68: the header up to 28, the originals table at 28, the translations table
  // at 44 and the strings from 60, two bytes each.
  const MoTest::Bytes good = MoTest::Make({{"a", "b"}, {"c", "d"}});
  auto with = [&](std::size_t at, std::uint32_t v) {
    MoTest::Bytes b = good;
    MoTest::Put32(b, at, v, false);
    return b;
  };
  MoTest::Bytes unterminated = good;
  unterminated.back() = 'x';  // the last translation's NUL
  // A cut at 27 bytes is one short of the header. A count of 0xffffffff times 8 bytes does not fit
  // in 32 bits, so a wrapped product must not pass the range check. Offset 28 + 8 + 16 = 52 holds
  // the length of the last translation, which starts at 66: with length 2 its text ends at 68, the
  // end of the bytes, and its NUL would lie outside.
  const std::vector<BadCase> cases = {
      {"empty", {}, MoReadError::TooShort},
      {"header cut", MoTest::Bytes(good.begin(), good.begin() + 27), MoReadError::TooShort},
      {"magic", with(0, 0x12345678U), MoReadError::BadMagic},
      {"revision 2", with(4, 0x00020000U), MoReadError::BadRevision},
      {"count past the end", with(8, 0x10000000U), MoReadError::TableOutOfRange},
      {"count overflowing 32 bits", with(8, 0xffffffffU), MoReadError::TableOutOfRange},
      {"originals table past the end", with(12, 0xfffffff0U), MoReadError::TableOutOfRange},
      {"translations table past the end", with(16, static_cast<std::uint32_t>(good.size()) - 4),
       MoReadError::TableOutOfRange},
      {"hash table past the end",
       [&] {
         // Offsets 20 and 24 hold the hash table's size and position. Four entries of 4 bytes that
         // start right at the end of the bytes cannot fit.
         auto b = with(20, 4);
         MoTest::Put32(b, 24, static_cast<std::uint32_t>(good.size()), false);
         return b;
       }(),
       MoReadError::TableOutOfRange},
      {"string offset past the end", with(28 + 4, 0xfffffff0U), MoReadError::StringOutOfRange},
      {"string length past the end", with(28, 0xfffffff0U), MoReadError::StringOutOfRange},
      {"string length without room for its NUL", with(28 + 8 + 16, 2), MoReadError::StringOutOfRange},
      {"string without NUL", unterminated, MoReadError::StringNotTerminated},
      {"plural rule", MoTest::Make({{"", "Plural-Forms: nplurals=2; plural=n %;\n"}}),
       MoReadError::BadHeader},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = ReadMoCatalog(c.bytes);
    EXPECT_EQ(read.error, c.error) << read.Reason();
    EXPECT_FALSE(read.catalog);
    EXPECT_FALSE(read.detail.empty());
  }
}

TEST(MoCatalogTest, EveryTruncationOfARealCatalogueFails) {
  const auto bytes = MoTest::ReadFixture("ru-le.mo");
  // Without this check a missing fixture would leave the loop nothing to do, and the test would
  // pass.
  ASSERT_GT(bytes.size(), 28u);
  // n stops one short of the full size, so losing just the last byte must already be refused.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const auto read = ReadMoCatalog(std::span(bytes.data(), n));
    ASSERT_FALSE(read) << "a prefix of " << n << " bytes was read";
  }
}

struct PluralCase {
  const char* forms;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> expect;  // n, index
};

TEST(PluralRuleTest, EvaluatesGettextExpressionsOnUnsigned64BitN) {
  // Two of the cases by hand: in n / (n - 3) + 1, n = 3 divides by zero and gives 0 + 1 = 1, n = 4
  // gives 5, which is past nplurals and so becomes 0, and n = 9 gives 9 / 6 + 1 = 2. In !(n-1) +
  // 2*!n, n = 0 wraps n - 1 to the largest value, so the first part is 0 and the sum is 2.
  const std::vector<PluralCase> cases = {
      {"nplurals=1; plural=0;", {{0, 0}, {1, 0}, {7, 0}}},
      {"nplurals=2; plural=n != 1;", {{0, 1}, {1, 0}, {2, 1}}},
      {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},
      {" nplurals = 3 ; plural = n==0 ? 0 : n==1 ? 1 : 2 ; ", {{0, 0}, {1, 1}, {2, 2}}},
      {"nplurals=3; plural=n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2;",
       {{1, 0}, {2, 1}, {5, 2}, {11, 2}, {21, 0}, {22, 1}, {111, 2}, {18446744073709551615ULL, 2}}},
      {"nplurals=4; plural=!(n-1) + 2*!n;", {{0, 2}, {1, 1}, {2, 0}}},
      // Division and remainder by zero give 0; so does an index at or past nplurals.
      {"nplurals=3; plural=n / (n - 3) + 1;", {{3, 1}, {4, 0}, {9, 2}}},
      {"nplurals=3; plural=1 + 7 % (n - n);", {{9, 1}}},
      {"nplurals=2; plural=n;", {{0, 0}, {1, 1}, {2, 0}, {99, 0}}},
      // Wrap-around arithmetic: 0 - 1 is the largest value, not negative.
      {"nplurals=2; plural=(n - 1) > 5;", {{0, 1}, {1, 0}, {7, 1}}},
      {"nplurals=2; plural=n <= 1 || n >= 10 && n < 12;", {{1, 1}, {2, 0}, {10, 1}, {12, 0}}},
  };
  for (const PluralCase& c : cases) {
    SCOPED_TRACE(c.forms);
    std::string error;
    const auto rule = PluralRule::Parse(c.forms, error);
    // The rule is dereferenced below, so a failed parse has to end the test here.
    ASSERT_TRUE(rule) << error;
    for (const auto& [n, index] : c.expect) EXPECT_EQ(rule->Index(n), index) << "n=" << n;
  }
  // A rule built without a text makes the same choices as the catalogue without a header above.
  const PluralRule english;
  EXPECT_EQ(english.FormCount(), 2u);
  EXPECT_EQ(english.Index(1), 0u);
  EXPECT_EQ(english.Index(0), 1u);
}

TEST(PluralRuleTest, RefusesMalformedRules) {
  // This rule and longChain are well formed and are refused only for their size, 200 nested
  // parentheses and 600 additions, so the parser has to bound both depth and length.
  const std::string deep = "nplurals=2; plural=" + std::string(200, '(') + "n" + std::string(200, ')') + ";";
  std::string longChain = "nplurals=2; plural=n";
  for (int i = 0; i < 600; ++i) longChain += "+n";
  // 99999999999999999999 is above 18446744073709551615, the largest 64-bit value; "n = 1" has a
  // single equals sign, and "x=1;" follows a rule that is already complete.
  for (const std::string& forms :
       {std::string(""), std::string("plural=n;"), std::string("nplurals=0; plural=0;"),
        std::string("nplurals=x; plural=0;"), std::string("nplurals=2;"), std::string("nplurals=2; plural=;"),
        std::string("nplurals=2; plural=(n;"), std::string("nplurals=2; plural=n ? 1;"),
        std::string("nplurals=2; plural=n = 1;"), std::string("nplurals=2; plural=m;"),
        std::string("nplurals=2; plural=99999999999999999999;"), std::string("nplurals=2; plural=n; x=1;"),
        deep, longChain}) {
    std::string error;
    EXPECT_FALSE(PluralRule::Parse(forms, error)) << forms;
    EXPECT_FALSE(error.empty()) << forms;
  }
}

}  // namespace
