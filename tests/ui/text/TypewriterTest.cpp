// The typewriter read from its text graphic frame by frame, and the localization table
// read from the logged warnings and the table itself. Positions are code points.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/Localization.h"
#include "ui/text/Typewriter.h"

namespace Game {
namespace {

using Engine::GameObject;

// Each test gets a reset world holding one object, with the text graphic and the typewriter side
// by side on it, so typing is observed purely through text_. SetUp replaces both pointers, so a
// pointer copied out before a repeated SetUp must not be used after it.
class TypewriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
    GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("Dialog");
    text_ = go->AddComponent<Engine::Text>();
    writer_ = go->AddComponent<Typewriter>();
  }
  // The text after the starting call, then after each of `frames` frames of 0.1 s (each
  // a step at the intervals used here), and the first frame with no step left running.
  struct Run {
    std::vector<std::string> texts;
    // Frames count from 1, so -1 cannot be mistaken for one; it remains when a coroutine still
    // runs after the last frame.
    int stoppedAfter = -1;
  };
  // Gives frames + 1 texts, since entry 0 is read after start() and before the first step. The end
  // is found through the engine-wide coroutine count, so it is only meaningful while the
  // typewriter's is the sole coroutine in the world.
  Run Type(const std::function<void()>& start, int frames) {
    Run run;
    start();
    run.texts.push_back(text_->text());
    for (int f = 1; f <= frames; ++f) {
      Engine::World::Step(0.1f);
      run.texts.push_back(text_->text());
      if (run.stoppedAfter < 0 && Engine::RunningCoroutineCount() == 0) run.stoppedAfter = f;
    }
    return run;
  }
  Engine::Text* text_ = nullptr;
  Typewriter* writer_ = nullptr;
};

// The length of a case's texts also sets how long it runs: "ab" lists four texts, so three frames
// follow the start. The text is complete and the steps stop at frame 2, and the third frame shows
// that nothing more is written. A frame of 0.1 s holds two intervals of 0.05 s, yet it types one
// step, not two.
TEST_F(TypewriterTest, TypesOneCharacterAFrameAndAColourSpanInOneStep) {
  // The span is 26 code points long with its tags, but counts as one step: "x", the span and "y"
  // are done in three frames.
  const std::string red = "<color=#ff0000>red</color>";
  struct Case {
    const char* name;
    std::function<void(Typewriter&)> start;
    std::vector<std::string> texts;
    int stoppedAfter;  // the step that reports completion stops the steps
  };
  const Case cases[] = {
      {"two letters", [](Typewriter& w) { w.ShowContent("ab", 0.05f); }, {"", "a", "ab", "ab"}, 2},
      {"span inside",
       [&](Typewriter& w) { w.ShowContent("x" + red + "y", 0.05f); },
       {"", "x", "x" + red, "x" + red + "y", "x" + red + "y"},
       3},
      // Ending with a span, completion comes in the step after the one that typed it.
      {"span at the end",
       [&](Typewriter& w) { w.ShowContent("x" + red, 0.05f); },
       {"", "x", "x" + red, "x" + red},
       3},
      {"code points",
       [](Typewriter& w) { w.ShowContent("\u00e9\u4e2d", 0.05f); },
       {"", "\u00e9", "\u00e9\u4e2d", "\u00e9\u4e2d"},
       2},
      {"after a prefix",
       [](Typewriter& w) { w.ShowContentAdd("ab", 0.05f, "P:"); },
       {"P:", "P:a", "P:ab", "P:ab"},
       2},
      {"coloured",
       [](Typewriter& w) { w.ShowContentAddColor("hi", 0.05f, "P:", "00ff00"); },
       {"P:", "P:<color=#00ff00>h</color>", "P:<color=#00ff00>h</color><color=#00ff00>i</color>",
        "P:<color=#00ff00>h</color><color=#00ff00>i</color>"},
       2},
      {"empty", [](Typewriter& w) { w.ShowContentAdd("", 0.05f, "P:"); }, {"P:", "P:"}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    // The inner lambda reads writer_ when it is called, so it starts the typewriter that SetUp has
    // just made.
    const Run run = Type([&] { c.start(*writer_); }, static_cast<int>(c.texts.size()) - 1);
    EXPECT_EQ(run.texts, c.texts) << c.name;
    EXPECT_EQ(run.stoppedAfter, c.stoppedAfter) << c.name;
    // A typing that ended by itself leaves nothing to skip.
    EXPECT_FALSE(writer_->Skip()) << c.name;
  }
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error), 0u);
}

// The coloured case tells the two ways to the end apart: typing wraps every letter in its own
// tags, while Skip puts a single pair around the whole "hi".
TEST_F(TypewriterTest, SkipShowsTheFinalTextAtOnceAndNothingWhenIdle) {
  struct Case {
    std::function<void(Typewriter&)> start;
    std::string final;
  };
  const Case cases[] = {
      {[](Typewriter& w) { w.ShowContentAddColor("hi", 0.1f, "P:", "00ff00"); },
       "P:<color=#00ff00>hi</color>"},
      {[](Typewriter& w) { w.ShowContentAdd("abc", 0.1f, "P:"); }, "P:abc"},
      {[](Typewriter& w) { w.ShowContent("abc", 0.1f); }, "abc"},
  };
  for (const Case& c : cases) {
    SetUp();
    EXPECT_FALSE(writer_->Skip());  // idle: nothing changes
    EXPECT_EQ(text_->text(), "");
    c.start(*writer_);
    // One frame cannot type all of the two or three characters, so Skip meets a typing in
    // progress.
    Engine::World::Step(0.1f);
    EXPECT_TRUE(writer_->Skip()) << c.final;
    EXPECT_EQ(text_->text(), c.final);
    // A typing still running after Skip would overwrite the final text in these frames.
    Engine::World::Step(0.1f);
    Engine::World::Step(0.1f);
    EXPECT_EQ(text_->text(), c.final);
    EXPECT_FALSE(writer_->Skip());
  }
}

// Spans are keyed by the code point they start at, and end is one past their last. The first
// letter is position 0 though it takes two bytes, so the first span starts at 1, and its 12 + 1 +
// 8 code points give the end 22.
TEST(TypewriterColourSpans, AreFoundByCodePointWithTheirTags) {
  std::map<int, Typewriter::ColorContent> spans;
  Typewriter::FindColorContent("\u00e9<color=#f00>a</color> <color=#0f0>b\nc</color><color=#00f>d</color>",
                               spans);
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(spans[1].end, 22);
  EXPECT_EQ(spans[1].content, "<color=#f00>a</color>");
  // The span that holds a line end is none; the one after it starts at code point 46.
  ASSERT_TRUE(spans.count(46));
  EXPECT_EQ(spans[46].content, "<color=#00f>d</color>");
  // The map still holds the two spans found above, so an empty result shows both that old entries
  // are cleared and that a tag without digits or without "#" is no span.
  Typewriter::FindColorContent("<color=#>x</color><color=red>y</color>", spans);
  EXPECT_TRUE(spans.empty());
}

// Two letters need two steps, so a count of one shows that the error is not repeated for each
// character, and the missing graphic does not keep the coroutine alive.
TEST(TypewriterWithoutText, LogsOnceAndStillEndsItsTyping) {
  Engine::World::Reset();
  Engine::Console::Clear();
  auto* writer = GameObject::CreateWithTransform<Engine::RectTransform>("Bare")->AddComponent<Typewriter>();
  writer->ShowContent("ab", 0.05f);
  for (int f = 0; f < 3; ++f) Engine::World::Step(0.1f);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Typewriter: no text graphic on Bare"), 1u);
  EXPECT_EQ(Engine::RunningCoroutineCount(), 0);
  EXPECT_FALSE(writer->Skip());
}

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
  // The table is static and outlives a test, so it is emptied here to keep entries out of the next
  // one.
  void TearDown() override { Localization::data().clear(); }
};

TEST_F(LocalizationTest, ReadsKeyValueLinesAndWarnsOfBadAndRepeatedOnes) {
  using Table = std::map<std::string, std::string>;
  struct Case {
    const char* text;
    Table table;
    std::vector<std::string> warnings;
  };
  // The comma inside "Fine, thanks" stays in the value, while the second one in "k,,v" is dropped.
  // A line lacking a key or a value is warned of, and a repeated key keeps its first value.
  const Case cases[] = {
      {"// comment\r\nok,Fine, thanks\nbad\r\nok,again\n",
       {{"ok", "Fine, thanks"}},
       {"localization data error:bad", "localization data same key:ok"}},
      {"\n\r\n a , b \n", {{" a ", " b "}}, {}},  // not trimmed; empty lines dropped
      {"k,,v\n,x\ny,\n", {{"k", "v"}}, {"localization data error:,x", "localization data error:y,"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    Engine::Console::Clear();
    // The stale entry must be gone afterwards, even when the text is empty.
    Localization::Table dic{{"stale", "value"}};
    Localization::fileDataToDic(dic, c.text);
    EXPECT_EQ(Table(dic.begin(), dic.end()), c.table) << c.text;
    std::vector<std::string> warnings;
    for (const auto& line : Engine::Console::Lines())
      if (line.type == Engine::LogType::Warning) warnings.push_back(line.text);
    EXPECT_EQ(warnings, c.warnings) << c.text;
  }
}

TEST_F(LocalizationTest, SetupDataReplacesTheTableAndMissingKeysReadEmpty) {
  Engine::TextAsset first("lang", "hello,Hello\nbye,Bye");
  Localization::SetupData(&first);
  EXPECT_EQ(Localization::Get("hello"), "Hello");
  Engine::TextAsset second("lang", "hello,Hi");
  Localization::SetupData(&second);
  EXPECT_EQ(Localization::Get("hello"), "Hi");
  EXPECT_EQ(Localization::Get("bye"), "");
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Log), 0u);

  // A null asset is reported and leaves the previous table in place.
  Localization::SetupData(nullptr);
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error, "Localization.SetupData: no text asset"), 1u);
  EXPECT_EQ(Localization::Get("hello"), "Hi");
}

TEST_F(LocalizationTest, ALabelTakesItsKeysValueWhenMadeAndLogsWithoutAText) {
  Engine::TextAsset lang("lang", "title,The Title");
  Localization::SetupData(&lang);
  for (const bool withText : {true, false}) {
    GameObject* go = GameObject::CreateWithTransform<Engine::RectTransform>("Label");
    go->SetActive(false);  // so the key is set before it wakes, as a level's fields are
    auto* text = withText ? go->AddComponent<Engine::Text>() : nullptr;
    go->AddComponent<LocalizationText>()->key = "title";
    go->SetActive(true);
    if (text) {
      EXPECT_EQ(text->text(), "The Title");
    }
  }
  // Exactly one error: the round with a text adds none.
  EXPECT_EQ(Engine::Console::Count(Engine::LogType::Error,
                                   "LocalizationText: no text graphic on Label for \"title\""),
            1u);
}

}  // namespace
}  // namespace Game
