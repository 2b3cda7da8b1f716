/*
 * Checks from Lua that the string and list fields of the effect data return what a script
 * assigned, and that an integer converts to a renderer material layer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/lua/LuaBindingTest.h"

namespace {

class EffectsWrapsTest : public Lua::Testing::LuaBindingTest {};

TEST_F(EffectsWrapsTest, EffectDataFieldsRoundTripAndLayersConvertFromIntegers) {
  Run("d = Game.RendererEffectData.New(); d.materialNames = {'', 'glow'}; d.animationClipName = 'petrify'"
      "; d.materialKeywords = {'WET'}; d.materialBlockProperties = {'_Tint'}");
  EXPECT_EQ(Eval<int>("#d.materialNames"), 2);
  EXPECT_EQ(Eval<std::string>("d.materialNames[2]"), "glow");
  EXPECT_EQ(Eval<std::string>("d.animationClipName"), "petrify");
  EXPECT_EQ(Eval<std::string>("d.materialKeywords[1] .. d.materialBlockProperties[1]"), "WET_Tint");

  EXPECT_TRUE(Eval<bool>("Game.RendererMaterialLayer.IntToEnum(10) == Game.RendererMaterialLayer.XRay"));
  const char* members[] = {"Base", "Statue", "SkillMat", "XRay"};
  // The integer 2 converts without an error but equals none of these four members, so it is not
  // moved to a neighbouring layer.
  for (const char* m : members)
    EXPECT_FALSE(
        Eval<bool>(std::string("Game.RendererMaterialLayer.IntToEnum(2) == Game.RendererMaterialLayer.") + m))
        << m;
}

}  // namespace
