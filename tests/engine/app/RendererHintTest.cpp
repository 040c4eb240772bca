/*
 * Checks the small file that remembers whether the renderer was a software one. Remember writes
 * one of two exact lines into a file named renderer, and Software reads it back as true, false or
 * no answer. Text that is not exactly one of those lines, or a missing folder, gives no answer and
 * no error. The fixture writes and reads the file directly, so both sides are checked against the
 * bytes on disk.
 */
#include "engine/app/detail/RendererHint.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace hint = engine::renderer_hint;

class RendererHint : public ::testing::Test {
protected:
    // The test's name keeps the tests of this fixture in separate folders. The folder is not made
    // here, so a test can start without one.
    fs::path folder =
        fs::temp_directory_path() /
        ("rotorguard-hint-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ~RendererHint() override { fs::remove_all(folder); }

    void WriteFile(const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / "renderer", std::ios::binary) << text;
    }
    std::string ReadFile() const {
        std::ifstream file(folder / "renderer", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(RendererHint, ReadsOnlyItsTwoLinesAndNothingElse) {
    EXPECT_EQ(hint::Software(folder), std::nullopt) << "no folder";
    EXPECT_EQ(hint::Software({}), std::nullopt) << "no folder named";
    struct Case {
        std::string text;
        std::optional<bool> software;
    };
    // The match is exact to the byte: a missing newline, a capital letter or a second line gives
    // no answer. The length of 10 keeps the zero byte after the 9 characters of the line, which a
    // plain literal would drop.
    for (const Case& c :
         {Case{"software\n", true}, Case{"hardware\n", false}, Case{"", {}}, Case{"software", {}},
          Case{"Software\n", {}}, Case{"software\nhardware\n", {}}, Case{"hardware\n\n", {}},
          Case{std::string("software\n\0", 10), {}}, Case{"\x89PNG\r\n", {}}}) {
        WriteFile(c.text);
        EXPECT_EQ(hint::Software(folder), c.software) << '"' << c.text << '"';
    }
}

TEST_F(RendererHint, RememberMakesTheFolderAndMendsABrokenFile) {
    hint::Remember(folder, true);
    EXPECT_EQ(ReadFile(), "software\n");
    EXPECT_EQ(hint::Software(folder), true);
    hint::Remember(folder, false);
    EXPECT_EQ(hint::Software(folder), false);

    // Starts with a valid word and is longer than the hint, so a write that left old bytes behind
    // would show up in ReadFile.
    WriteFile("softwarehardware, far too long a line for a hint");
    hint::Remember(folder, true);
    EXPECT_EQ(ReadFile(), "software\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "nothing left beside the hint";
}

TEST_F(RendererHint, AFolderThatCannotBeMadeIsNoError) {
    WriteFile("");
    // A path below a regular file can never become a folder, so Remember has nowhere to write.
    const fs::path underAFile = folder / "renderer" / "inside";
    hint::Remember(underAFile, true);
    EXPECT_EQ(hint::Software(underAFile), std::nullopt);
    hint::Remember({}, true);
}

}  // namespace
