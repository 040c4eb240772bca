/*
 * Checks the command line side of texture baking: the option collects a list of templates, refuses
 * an empty list and appears in the usage text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

TEST(BakeTexturesOption, TakesEveryTemplateUpToTheNextOption) {
    ParseResult parsed = ParseOptions(
        {"--bake-textures", "Prefabs/Effects/Explosion", "Prefabs/Gear", "--headless"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.bakeTextures,
              (std::vector<std::string>{"Prefabs/Effects/Explosion", "Prefabs/Gear"}));
    EXPECT_TRUE(parsed.options.headless);
}

TEST(BakeTexturesOption, NeedsATemplate) {
    // The list can be empty in two ways: the arguments end, or another option follows at once. The
    // second case also shows that `--headless` is not taken for a template path.
    for (const auto& args : {std::vector<std::string>{"--bake-textures"},
                             std::vector<std::string>{"--bake-textures", "--headless"}}) {
        EXPECT_EQ(ParseOptions(args).error, "--bake-textures needs at least one template path");
    }
}

TEST(BakeTexturesOption, IsInTheHelp) {
    EXPECT_NE(UsageText().find("--bake-textures TEMPLATE..."), std::string::npos);
}

}  // namespace
