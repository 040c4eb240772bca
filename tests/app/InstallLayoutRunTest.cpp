// The real executable placed as an install puts it, or moved out of its build folder: it finds
// its content from its own place, or says where it looked.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "tests/app/RunExecutable.h"

namespace {

namespace fs = std::filesystem;

// Runs the executable from a throwaway folder tree and judges it by exit code, printed text and
// the files it leaves. Two of the tests place the executable under the fixture's folder and start
// it through the environment built by the fixture, so that its own location is the only clue to
// the content. The third runs the build's executable where it stands and names the content folder
// by option or variable. The fixture makes a new folder for each test and deletes it afterwards.
class InstallLayoutRun : public ::testing::Test {
protected:
    fs::path dir;
    // A short folder name, so the paths in messages are shown whole.
    InstallLayoutRun() {
        // mkdtemp rewrites the six X's in place, so the string holds the real folder name
        // afterwards; dir is set only when that worked.
        std::string pattern = (fs::temp_directory_path() / "rg-install-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            dir = pattern;
    }
    // remove_all deletes a symlink itself and does not follow it, so the source tree's content
    // linked by a test survives.
    ~InstallLayoutRun() override { fs::remove_all(dir); }

    // The build's executable at `to` (a link where the file system allows one).
    static void PlaceExecutable(const fs::path& to) {
        fs::create_directories(to.parent_path());
        // The error_code overload reports failure instead of throwing. Hard links cannot cross
        // file systems, so a temporary folder on another mount gets a copy.
        std::error_code ec;
        fs::create_hard_link(ROTORGUARD_EXE, to, ec);
        if (ec)
            fs::copy_file(ROTORGUARD_EXE, to);
    }

    // A near-empty environment, started from "/", with its own progress store.
    std::string Elsewhere() const {
        // The shell runs this text ahead of the command. Leaving for "/" defeats relative paths,
        // and env -i drops an inherited ROTORGUARD_CONTENT that could point at content.
        return "cd / && env -i HOME='" + dir.string() + "' XDG_DATA_HOME='" +
               (dir / "data").string() + "'";
    }
};

TEST_F(InstallLayoutRun, AnInstalledPrefixFindsItsDataFolderWhereverItIs) {
    const fs::path prefix = dir / "moved/usr";
    PlaceExecutable(prefix / "games/rotorguard");
    fs::create_directories(prefix / "share/games/rotorguard");
    // A link is enough, since the folder only has to be reachable under the installed name.
    fs::create_directory_symlink(fs::path(ROTORGUARD_SOURCE_DIR) / "content",
                                 prefix / "share/games/rotorguard/content");
    ExecutableRun run = RunExecutableAt((prefix / "games/rotorguard").string(),
                                        "--headless --frames 3", Elsewhere());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene=level_01 state=menu"), std::string::npos) << run.output;
    // No --prefs is passed, so the store lands under the XDG_DATA_HOME set by Elsewhere().
    EXPECT_TRUE(fs::exists(dir / "data/rotorguard/progress.db")) << "a fresh store";
}

TEST_F(InstallLayoutRun, AnExecutableAloneSaysWhereItLookedAndHowToPointElsewhere) {
    PlaceExecutable(dir / "alone/rotorguard");
    ExecutableRun run =
        RunExecutableAt((dir / "alone/rotorguard").string(), "--headless --frames 3", Elsewhere());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // The installed folder is reckoned from the parent of the executable's folder: for
    // alone/rotorguard that is dir, giving dir/share/games/rotorguard/content. Neither candidate
    // is created.
    const std::string installed = (dir / "share/games/rotorguard/content").string();
    const std::string beside = (dir / "alone/content").string();
    EXPECT_NE(run.output.find("no content: \"" + installed +
                              "\" (the installed data folder) does not exist, and there is no \"" +
                              beside + "\"; point at a content folder with --content DIR"),
              std::string::npos)
        << run.output;
}

TEST_F(InstallLayoutRun, TheOptionAndTheVariableNameTheFolderTheyGave) {
    const std::string missing = (dir / "nowhere").string();
    ExecutableRun option = RunExecutable("--headless --frames 3 --content " + missing);
    EXPECT_EQ(option.exitCode, 1) << option.output;
    EXPECT_NE(option.output.find("no content: \"" + missing + "\" (--content) does not exist"),
              std::string::npos)
        << option.output;

    ExecutableRun variable =
        RunExecutable("--headless --frames 3", "ROTORGUARD_CONTENT='" + missing + "'");
    EXPECT_EQ(variable.exitCode, 1) << variable.output;
    EXPECT_NE(
        variable.output.find("no content: \"" + missing + "\" (ROTORGUARD_CONTENT) does not exist"),
        std::string::npos)
        << variable.output;

    // The variable still names the missing folder, which alone ended in exit code 1 above, so
    // success here proves that the option wins.
    ExecutableRun given = RunExecutable("--headless --frames 3 --prefs " + (dir / "p.db").string() +
                                            " --content " + ROTORGUARD_SOURCE_DIR "/content",
                                        "ROTORGUARD_CONTENT='" + missing + "'");
    EXPECT_EQ(given.exitCode, 0) << "--content before the variable: " << given.output;
}

}  // namespace
