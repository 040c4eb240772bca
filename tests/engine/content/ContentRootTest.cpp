/*
 * Checks which folder is taken as the content root and what is said when that folder will not do.
 * Three sources compete: the option set through SetContentRoot wins over the ROTORGUARD_CONTENT
 * variable, which wins over the folder beside the executable. The option and the variable are
 * state of the whole process, so the fixture clears both around each test.
 */
#include "engine/content/ContentRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/content/ContentTestSupport.h"

namespace {

namespace fs = std::filesystem;

// The build folder's executable, whose content is the "content" link beside it.
fs::path BesideExecutable() {
    // On Linux this link gives the running program's absolute path, so the result does not depend
    // on the working directory.
    return fs::read_symlink("/proc/self/exe").parent_path() / "content";
}

class ContentRootTest : public ::testing::Test {
protected:
    ContentRootTest() {
        // Clears a value inherited from the shell too, which would otherwise decide the first
        // check.
        unsetenv("ROTORGUARD_CONTENT");
        engine::SetContentRoot({});
    }
    ~ContentRootTest() override {
        unsetenv("ROTORGUARD_CONTENT");
        engine::SetContentRoot({});
    }
};

TEST_F(ContentRootTest, OptionThenVariableThenBesideTheExecutable) {
    EXPECT_EQ(engine::ContentRoot(), BesideExecutable());
    EXPECT_EQ(engine::FindContent().chosenBy, "the folder beside the executable");
    EXPECT_EQ(engine::ContentRootProblem(), "");

    // Set after the root was already asked for, so the answer has to follow later changes. The
    // variable stays set below, which shows that the option beats it.
    setenv("ROTORGUARD_CONTENT", "/opt/rotorguard/content", 1);
    EXPECT_EQ(engine::ContentRoot(), "/opt/rotorguard/content");
    EXPECT_EQ(engine::FindContent().chosenBy, "ROTORGUARD_CONTENT");

    engine::SetContentRoot("/tmp/mine");
    EXPECT_EQ(engine::ContentRoot(), "/tmp/mine");
    EXPECT_EQ(engine::FindContent().chosenBy, "--content");
}

TEST_F(ContentRootTest, AWrongFolderIsNamedWithWhatChoseItAndHowToPointElsewhere) {
    content_test::ScratchFolder scratch;
    // Holds a scene but no build.json, so the folder exists and is still not content.
    scratch.Write("no-build/Scenes/a.json", "{}");
    scratch.Write("a-file", "");
    struct Case {
        bool fromVariable;
        fs::path root;
        // Follows directly on the quoted path, as in: no content: "DIR" (--content) does not
        // exist.
        std::string says;
    };
    const Case cases[] = {
        {true, scratch.Path() / "missing", "(ROTORGUARD_CONTENT) does not exist"},
        {true, scratch.Path() / "no-build", "(ROTORGUARD_CONTENT) has no build.json"},
        {false, scratch.Path() / "a-file", "(--content) is not a folder"},
        {false, scratch.Path() / "missing", "(--content) does not exist"},
    };
    for (const Case& c : cases) {
        if (c.fromVariable)
            setenv("ROTORGUARD_CONTENT", c.root.c_str(), 1);
        else
            engine::SetContentRoot(c.root);
        const std::string problem = engine::ContentRootProblem();
        // Searching backwards from position 0 can match just at the start, so this is a prefix
        // test.
        EXPECT_EQ(problem.rfind("no content: \"" + c.root.string() + "\" " + c.says, 0), 0u)
            << problem;
        EXPECT_NE(problem.find("--content DIR or the ROTORGUARD_CONTENT variable"),
                  std::string::npos)
            << problem;
        // Both sources are cleared so that the next case is decided by its own; a leftover option
        // would override the variable.
        unsetenv("ROTORGUARD_CONTENT");
        engine::SetContentRoot({});
    }
}

TEST_F(ContentRootTest, AFolderWithItsBuildFileIsContent) {
    engine::SetContentRoot(content_test::DataRoot());
    EXPECT_EQ(engine::ContentRootProblem(), "");
}

}  // namespace
