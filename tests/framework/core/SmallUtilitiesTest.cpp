/*
 * Covers a set of independent helpers: hashing and base64, folder removal, composite formatting,
 * path and hierarchy lookups, word matching, bit operations and a spinning component. Pure helpers
 * are checked with literal inputs and outputs, while those that touch the engine go through the
 * world, console and application state that the tests share. The fixture therefore clears the
 * world and console before each test, and the file checks work in the system's temporary folder.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/core/Biter.h"
#include "framework/core/GameTools.h"
#include "framework/core/RoundRotation.h"
#include "framework/core/Util.h"

namespace {

class SmallUtilities : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::World::Reset();
    Engine::Console::Clear();
  }
};

TEST_F(SmallUtilities, Md5OfTextsAndFiles) {
  EXPECT_EQ(Game::Util::StrMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Game::Util::StrMd5("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  const auto path = std::filesystem::temp_directory_path() / "velmora_md5_fixture.bin";
  { std::ofstream(path, std::ios::binary) << "The quick brown fox jumps over the lazy dog"; }
  // The stream above was a temporary, so it was flushed and closed before this read. The digest
  // must equal the one for the same text in memory.
  EXPECT_EQ(Game::Util::FileMd5(path.string()), "9e107d9d372bb6826bd81d3542a419d6");
  std::filesystem::remove(path);
  try {
    Game::Util::FileMd5(path.string());
    FAIL() << "a missing file must raise";
  } catch (const std::runtime_error& e) {
    // A search from position 0 backwards can match only at the start, so a result of 0 means the
    // message begins with this prefix; the rest is left open.
    EXPECT_EQ(std::string(e.what()).rfind("md5file() fail, error:", 0), 0u) << e.what();
  }
}

TEST_F(SmallUtilities, Base64RoundTripsAndRejectsJunk) {
  // Lengths 0 to 6 pass through all three padding cases, and the last text checks that multi-byte
  // UTF-8 survives as raw bytes.
  for (std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar", "héllo wörld ✓"}) {
    EXPECT_EQ(Game::Util::DecodeB64(Game::Util::EncodeB64(text)), text);
  }
  EXPECT_EQ(Game::Util::EncodeB64("foobar"), "Zm9vYmFy");
  EXPECT_EQ(Game::Util::EncodeB64("fo"), "Zm8=");
  // In turn: a length that is not a multiple of four, a character outside the alphabet, padding in
  // the middle, and nothing but padding.
  for (std::string bad : {"Zm9", "Zm9v!mFy", "Zm=vYmFy", "====="}) {
    EXPECT_THROW(Game::Util::DecodeB64(bad), std::invalid_argument) << bad;
  }
}

TEST_F(SmallUtilities, DeleteFolderRemovesTreeAndNeverFails) {
  const auto dir = std::filesystem::temp_directory_path() / "velmora_delete_me";
  std::filesystem::create_directories(dir / "a" / "b");
  { std::ofstream(dir / "a" / "b" / "f.txt") << "x"; }
  Game::Util::DeleteFloder(dir.string());
  EXPECT_FALSE(std::filesystem::exists(dir));
  Game::Util::DeleteFloder(dir.string());  // missing: nothing happens
}

TEST_F(SmallUtilities, StopGameAsksTheEngineToQuit) {
  Game::Util::StopGame();
  EXPECT_TRUE(Engine::Application::QuitRequested());
  // The quit request outlives the test, so it is withdrawn for those that follow.
  Engine::Application::ResetQuit();
}

TEST_F(SmallUtilities, FormatStringCompositeForms) {
  using Game::FormatArg;
  struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
  };
  // A positive width pads on the left and a negative one on the right. The case of X or x sets the
  // case of the hex digits, N1 adds group separators, and D3 fills 5 up to 005.
  const Case cases[] = {
      {"{0}-{1}-{2}", {int64_t(1), std::string("b"), 2.5}, "1-b-2.5"},
      {"[{0,4}][{0,-4}]", {int64_t(7)}, "[   7][7   ]"},
      {"{0:X2}{1:x}", {int64_t(255), int64_t(171)}, "FFab"},
      {"{0:F2}|{0:N1}|{1:D3}", {1234.567, int64_t(5)}, "1234.57|1,234.6|005"},
      {"{{literal}} {0}", {true}, "{literal} True"},
      {"{0:0.00}", {3.14159}, "3.14"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Game::GameTools::formatString(c.format, c.args), c.expected) << c.format;
  // One argument fills only index 0, so {1} is a range error, while an unclosed brace is a
  // malformed format and raises a different type.
  EXPECT_THROW(Game::GameTools::formatString("{1}", FormatArg(int64_t(1))), std::out_of_range);
  EXPECT_THROW(Game::GameTools::formatString("{0", FormatArg(int64_t(1))), std::invalid_argument);
}

TEST_F(SmallUtilities, ColorToBBCodeTruncatesChannels) {
  // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5, which becomes 127, or 7F.
  // Alpha has no place in the result.
  EXPECT_EQ(Game::GameTools::ColorToBBCode({1, 0.5f, 0, 1}), "[FF7F00]");
  EXPECT_EQ(Game::GameTools::ColorToBBCode({1, 1, 1, 0}), "[FFFFFF]");
}

TEST_F(SmallUtilities, PathHelpers) {
  EXPECT_EQ(Game::GameTools::GetPathFileName("a/b/file.name.txt"), "file.name");
  EXPECT_EQ(Game::GameTools::GetPathFileName("file.txt"), "file");
  // The only dot comes before the last slash, so the file name has no extension to cut; that
  // raises just as a path with no dot does.
  EXPECT_THROW(Game::GameTools::GetPathFileName("a.b/file"), std::out_of_range);
  EXPECT_THROW(Game::GameTools::GetPathFileName("noext"), std::out_of_range);

  // The result keeps its trailing separator, and both kinds of slash count as one.
  EXPECT_EQ(Game::GameTools::GetPathForder("a/b/c.txt"), "a/b/");
  EXPECT_EQ(Game::GameTools::GetPathForder("C:\\data\\x.txt"), "C:\\data\\");
  EXPECT_EQ(Game::GameTools::GetPathForder("plain"), "");
  EXPECT_EQ(
      Engine::Console::Count(Engine::LogType::Error, "Tool::GetPathForder error!invalid file path=plain"),
      1u);

  Engine::Application::SetDataPath("/game/Assets");
  // The data path and the slash after it are removed, and %20 is decoded to a space.
  EXPECT_EQ(Game::GameTools::A2RPath("/game/Assets/Res/My%20Folder"), "Res/My Folder");
}

TEST_F(SmallUtilities, FindChildPathAndLayers) {
  auto* root = Engine::GameObject::Create("root");
  auto* mid = Engine::GameObject::Create("mid");
  auto* leaf = Engine::GameObject::Create("leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  // The named ancestor is left out of the path; with a null ancestor the walk goes to the top and
  // includes root.
  EXPECT_EQ(Game::GameTools::FindChildPath(leaf->transform(), root->transform()), "mid/leaf");
  EXPECT_EQ(Game::GameTools::FindChildPath(leaf->transform(), nullptr), "root/mid/leaf");
  EXPECT_EQ(Game::GameTools::FindChildPath(nullptr, root->transform()), "");

  Game::GameTools::setLayerRecursively(root, 5);
  EXPECT_EQ(leaf->Layer(), 5);
  Game::GameTools::setLayerRecursively(nullptr, 5);
}

TEST_F(SmallUtilities, WholeWordMatches) {
  EXPECT_TRUE(Game::GameTools::IsWholeWordMatch("a cat sat", "cat"));
  EXPECT_FALSE(Game::GameTools::IsWholeWordMatch("concatenate", "cat"));
  // The cat in catalog is followed by another word character, so only three of the four count.
  EXPECT_EQ(Game::GameTools::GetWholeWordMatchCount("cat cat catalog cat", "cat"), 3);
  EXPECT_EQ(Game::GameTools::GetWholeWordMatchCount("a1 a2 b3", "a\\d"), 2);  // the word is a pattern
  // The points are about 1.41 apart, so a length of 2 is longer and a length of 1 is not.
  EXPECT_TRUE(Game::GameTools::isDisLonger(2, {0, 0, 0}, {1, 1, 0}));
  EXPECT_FALSE(Game::GameTools::isDisLonger(1, {0, 0, 0}, {1, 1, 0}));
}

TEST_F(SmallUtilities, BitOperations) {
  EXPECT_EQ(Game::Biter::_rshift(-8, 1), -4);
  // Shift counts wrap at 32, so 33 acts as 1 here and 32 acts as 0 below.
  EXPECT_EQ(Game::Biter::_rshift(-8, 33), -4);
  EXPECT_EQ(Game::Biter::_lshift(1, 31), INT32_MIN);
  EXPECT_EQ(Game::Biter::_lshift(1, 32), 1);
  EXPECT_EQ(Game::Biter::_and(6, 3), 2);
  EXPECT_EQ(Game::Biter::_or(6, 3), 7);
  EXPECT_EQ(Game::Biter::_xor(6, 3), 5);
  EXPECT_EQ(Game::Biter::_not(0), -1);
  EXPECT_EQ(Velmora::Endian::ReverseBytes(uint16_t{0x1234}), 0x3412);
  EXPECT_EQ(Velmora::Endian::ReverseBytes(uint32_t{0x12345678}), 0x78563412u);
  EXPECT_EQ(Velmora::Endian::ReverseBytes(uint64_t{0x0102030405060708}), 0x0807060504030201ull);
}

TEST_F(SmallUtilities, RoundRotationTurnsAtItsRate) {
  auto* go = Engine::GameObject::Create("spinner");
  auto* spin = go->AddComponent<Game::RoundRotation>();
  // A full turn takes this many seconds: 360 / 3 is 120 degrees per second, so ten frames of 0.1 s
  // give 120 degrees about y.
  spin->during = 3;
  Engine::World::StepFrames(10, 0.1f);  // one second of scaled time
  EXPECT_NEAR(go->transform()->LocalEulerAngles().y, 120.0f, 0.1f);
  spin->axis = 7;  // unknown axis: nothing turns
  Engine::World::StepFrames(5, 0.1f);
  EXPECT_NEAR(go->transform()->LocalEulerAngles().y, 120.0f, 0.1f);
}

}  // namespace
