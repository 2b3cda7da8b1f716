/*
 * Checks that the committed list of what Lua scripts can reach matches the list generated from the
 * registry. One test compares the two texts and reports the first line that differs, another
 * searches the generated list for entries that must or must not be there, and the last tries the
 * comparison by itself on short texts.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "tools/lua-api/LuaApiList.h"

namespace {

using ::testing::HasSubstr;

TEST(LuaApiList, CommittedListMatchesTheRegistry) {
  Engine::World::Reset();
  // Binary mode keeps the file's line ends as they are for the comparison.
  std::ifstream in(LUA_API_DOC, std::ios::binary);
  ASSERT_TRUE(in) << LUA_API_DOC << " is missing: make it with "
                  << "cmake --build --preset debug --target lua-api-doc";
  std::ostringstream committed;
  committed << in.rdbuf();
  const auto diff = LuaApi::FirstDifference(committed.str(), LuaApi::Markdown());
  // The difference is dereferenced only when there is one, as gtest builds the message just on
  // failure.
  EXPECT_FALSE(diff) << "docs/lua-api.md is not what the Lua registry holds (" << *diff
                     << "): regenerate it with cmake --build --preset debug --target lua-api-doc";
}

TEST(LuaApiList, ListsClassesWithTheirKindBaseAndMembers) {
  Engine::World::Reset();
  const std::string list = LuaApi::Markdown();
  // A class with a base, its functions and its fields by access.
  EXPECT_THAT(list, HasSubstr("### `Engine.GameObject` (class, base `Engine.Object`)"));
  EXPECT_THAT(list, HasSubstr("### `Game.MsgHandler` (class)"));
  EXPECT_THAT(list, HasSubstr("`getInstance`"));
  // Nested classes, static libraries, enumerations and the callback constructors.
  EXPECT_THAT(list, HasSubstr("### `Game.LuaUIEvent.Data` (class"));
  EXPECT_THAT(list, HasSubstr("(static library)"));
  EXPECT_THAT(list, HasSubstr("(enumeration)"));
  EXPECT_THAT(list, HasSubstr("### `System` (module functions)"));
  // Nothing of the Lua libraries or the bridge's start-up script.
  EXPECT_THAT(list, ::testing::Not(HasSubstr("`string")));
  EXPECT_THAT(list, ::testing::Not(HasSubstr("### `coroutine")));
}

TEST(LuaApiList, FirstDifferenceNamesTheLine) {
  EXPECT_FALSE(LuaApi::FirstDifference("a\nb\n", "a\nb\n"));
  EXPECT_EQ(*LuaApi::FirstDifference("a\nb\n", "a\nc\n"),
            "line 2: the file has \"b\", the registry gives \"c\"");
  // The file is the shorter text here, and the line it lacks still gets a number.
  EXPECT_EQ(*LuaApi::FirstDifference("a\n", "a\nb\n"),
            "line 2: the file has \"(its end)\", the registry gives \"b\"");
}

}  // namespace
