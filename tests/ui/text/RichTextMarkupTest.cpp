// The markup matcher over code points.
#include <gtest/gtest.h>

#include "engine/ui/TextGenerator.h"
#include "ui/text/RichTextMarkup.h"

namespace Game {
namespace {

TEST(RichTextMarkupTest, Utf8RoundTrip) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  EXPECT_EQ(EncodeUtf8(Engine::DecodeUtf8(text)), text);
}

}  // namespace
}  // namespace Game
