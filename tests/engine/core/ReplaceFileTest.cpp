/*
 * Replaces a file through engine::ReplaceFile and checks that the outcome is either the whole new
 * content or the untouched old one. The content comes from a callback that writes to a stream; the
 * result is an empty string on success and a cause otherwise. Tests also list the folder
 * afterwards, to catch temporary files left behind.
 */
#include "engine/core/ReplaceFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ReplaceFileTest : public ::testing::Test {
protected:
    // The process id keeps test runs going on at the same time out of each other's folder. It is
    // declared before the file path, which is built from it.
    fs::path folder =
        fs::temp_directory_path() / ("rotorguard-replace-" + std::to_string(getpid()));
    fs::path file = folder / "kept.bin";

    ReplaceFileTest() { fs::create_directories(folder); }
    ~ReplaceFileTest() override { fs::remove_all(folder); }

    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
    static auto Writes(const std::string& text) {
        // Copies the text, since the returned function is called after the reference may have
        // ended.
        return [text](std::ostream& out) { out << text; };
    }
};

TEST_F(ReplaceFileTest, WritesANewFileAndReplacesAnOldOneWholly) {
    EXPECT_EQ(engine::ReplaceFile(file, Writes("first")), "");
    EXPECT_EQ(Read(file), "first");
    EXPECT_EQ(engine::ReplaceFile(file, Writes("2")), "");
    EXPECT_EQ(Read(file), "2") << "the old bytes do not outlive a shorter file";
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.bin"}) << "nothing left beside it";
}

// Every failure names a cause, keeps the old file as it was and leaves nothing beside it.
TEST_F(ReplaceFileTest, AFailureKeepsTheOldFile) {
    ASSERT_EQ(engine::ReplaceFile(file, Writes("old")), "");
    auto failingWrite = [](std::ostream& out) {
        out << "half";
        // The callback returns nothing, so the stream's state is the one sign that the write went
        // wrong after "half".
        out.setstate(std::ios::badbit);
    };
    EXPECT_NE(engine::ReplaceFile(file, failingWrite), "");
    EXPECT_EQ(Read(file), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"kept.bin"});

    // A folder in the way of the rename: the written part must go again.
    const fs::path blocked = folder / "blocked";
    // A folder with something in it cannot be replaced by renaming a file onto it, so this fails
    // after the content is written.
    fs::create_directories(blocked / "inside");
    EXPECT_NE(engine::ReplaceFile(blocked, Writes("new")), "");
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    // The two entries are kept.bin and the blocked folder; a third would be a leftover part.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);

    EXPECT_NE(engine::ReplaceFile(folder / "missing" / "kept.bin", Writes("new")), "");
    // The missing parent folder must not be created as a side effect.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

}  // namespace
