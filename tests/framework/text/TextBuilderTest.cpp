/*
 * Checks number formatting into a fixed-capacity text builder, reuse of its storage, and the size
 * limit of the shared Format helper.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "framework/text/StringBuilderExtensions.h"

namespace {

TEST(TextBuilder, StringBuilderFormsAndTheFixedCapacity) {
  Game::TextBuilder sb(32);
  Game::StringBuilderExtensions::Concat(sb, uint32_t{42}, 5);
  sb.Append('|');
  // The minus sign counts towards the width of 3, so only one zero is added.
  Game::StringBuilderExtensions::Concat(sb, int32_t{-7}, 3, '0');
  sb.Append('|');
  Game::StringBuilderExtensions::Concat(sb, uint32_t{255}, 0, '0', 16);
  sb.Append('|');
  Game::StringBuilderExtensions::Concat(sb, 1.5f, 2);
  EXPECT_EQ(sb.ToString(), "00042|-07|FF|1.50");

  // Taken before the builder is emptied and refilled, so the new text shows through this
  // reference.
  std::string& storage = Game::StringBuilderExtensions::GetGarbageFreeString(sb);
  Game::StringBuilderExtensions::Empty(sb);
  Game::StringBuilderExtensions::ConcatFormat(sb, "hp {0}/{1} {2}", int64_t(10), int64_t(20),
                                              std::string("ok"));
  EXPECT_EQ(storage, "hp 10/20 ok");  // the same storage, not a copy

  EXPECT_EQ(Game::StrExt::Format("{0}+{1}={2}", int64_t(1), int64_t(2), int64_t(3)), "1+2=3");
  // A result that is too long throws instead of being cut short.
  EXPECT_THROW(Game::StrExt::Format("{0}", std::string(51, 'x')), std::out_of_range);
}

}  // namespace
