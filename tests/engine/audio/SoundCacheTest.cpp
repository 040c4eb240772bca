/*
 * Writes samples to an on-disk cache under the text of their recipe and checks when they may be
 * read back. A read names both the recipe and the expected sample count, and anything that does
 * not match, or a file whose bytes were changed, counts as a miss. The first tests drive
 * SoundCache directly; the last goes through SoundBank, with a second cache object on the same
 * folder to look at, and tamper with, what the bank keeps.
 */
#include "engine/audio/detail/SoundCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/ContentRoot.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/support/TestWorld.h"

namespace {

// The text itself is the key: one added space makes it another recipe, though the sound would be
// the same.
constexpr const char* kRecipe = R"({"parts": [{"wave": "sine", "pitch": 440, "length": 0.1}]})";

// All five values are exact in binary floating point, so they can be compared with plain equality
// after a round trip.
const std::vector<float> kSamples = {0.5f, -0.25f, 0.125f, 1, 0};

class SoundCacheTest : public ::testing::Test {
protected:
    // Must stay declared before the cache, whose initializer uses this folder's path.
    content_test::ScratchFolder folder;
    engine::SoundCache cache{folder.Path() / "cache"};

    // Rewrites the cached file for kRecipe through `change`.
    template <class Change>
    void Damage(Change change) {
        const std::filesystem::path file = cache.FileFor(kRecipe);
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The bytes are all in memory by now; opening the file for writing below empties it.
        in.close();
        change(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(SoundCacheTest, KeepsSamplesForTheSameRecipeOnly) {
    EXPECT_FALSE(cache.Read(kRecipe, kSamples.size())) << "nothing kept yet";
    cache.Write(kRecipe, kSamples);
    EXPECT_EQ(cache.Read(kRecipe, kSamples.size()), kSamples);
    EXPECT_FALSE(cache.Read(std::string(kRecipe) + " ", kSamples.size())) << "another recipe";
    // Five samples are kept, so asking for six must miss rather than return a short sound.
    EXPECT_FALSE(cache.Read(kRecipe, kSamples.size() + 1)) << "another length";
    EXPECT_NE(cache.FileFor(kRecipe), cache.FileFor(std::string(kRecipe) + " "));
}

TEST_F(SoundCacheTest, ADamagedFileIsNotReadAndIsWrittenAgain) {
    struct Case {
        const char* what;
        void (*change)(std::string&);
    };
    const Case cases[] = {
        {"a flipped sample bit", [](std::string& b) { b[b.size() - 3] ^= 0x10; }},
        {"cut short", [](std::string& b) { b.resize(b.size() - 2); }},
        {"a tail added", [](std::string& b) { b += "xx"; }},
        {"a foreign header", [](std::string& b) { b[0] = 'X'; }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        // Starts from a good file each time, so that damage from one case does not carry over into
        // the next.
        cache.Write(kRecipe, kSamples);
        Damage(c.change);
        EXPECT_FALSE(cache.Read(kRecipe, kSamples.size())) << c.what;
        // A refused file must not block its own replacement: writing again makes the recipe
        // readable.
        cache.Write(kRecipe, kSamples);
        EXPECT_EQ(cache.Read(kRecipe, kSamples.size()), kSamples) << c.what;
    }
}

TEST_F(SoundCacheTest, NoFolderKeepsNothing) {
    // An empty path stands for no cache at all: writes are dropped and reads miss.
    const engine::SoundCache none{{}};
    none.Write(kRecipe, kSamples);
    EXPECT_FALSE(none.Read(kRecipe, kSamples.size()));
}

// Through the bank: a heard sound is made once and kept; a kept file that does not match is
// made again and replaced, and plays the same.
class CachedSoundFiles : public TestWorld {
protected:
    CachedSoundFiles() {
        engine::SetContentRoot(folder.Path());
        // Must point at the same folder that the test's own cache object opens, or the two would
        // not see each other's files.
        engine::SoundBank::SetCacheFolder(folder.Path() / "cache");
        engine::Audio::StartRecording();
    }
    ~CachedSoundFiles() override {
        // The cache folder is a setting of the whole bank, so it is cleared before the scratch
        // folder goes, and later tests start without one.
        engine::SoundBank::SetCacheFolder({});
        engine::SetContentRoot({});
    }

    content_test::ScratchFolder folder;
};

TEST_F(CachedSoundFiles, AHeardSoundIsKeptAndAWrongFileMadeAgain) {
    folder.Write("Sounds/Kept.json", kRecipe);
    const engine::SoundCache cache(folder.Path() / "cache");
    const auto made = engine::SoundBank::Load("Sounds/Kept");
    ASSERT_NE(made, nullptr);
    // Reading with the file's exact text works because the bank uses the recipe text, not the
    // sound's path, as the key.
    EXPECT_EQ(cache.Read(kRecipe, made->samples.size()), made->samples) << "kept on disk";

    // Another path with the same recipe reads the file; a wrong one is made again.
    cache.Write(kRecipe, std::vector<float>(made->samples.size(), 0.75f));
    // A new path is needed here, since the bank would answer "Sounds/Kept" from the sound it
    // already holds and never look at the disk.
    folder.Write("Sounds/Same.json", kRecipe);
    // 0.75 was planted in the file, so seeing it shows that the samples came from there.
    EXPECT_EQ(engine::SoundBank::Load("Sounds/Same")->samples[0], 0.75f) << "read, not made";
    // Three samples are far fewer than the recipe's 0.1 s needs, so the length check refuses the
    // file and the sound is made afresh.
    cache.Write(kRecipe, std::vector<float>(3, 0.75f));
    folder.Write("Sounds/Again.json", kRecipe);
    EXPECT_EQ(engine::SoundBank::Load("Sounds/Again")->samples, made->samples);
    EXPECT_EQ(cache.Read(kRecipe, made->samples.size()), made->samples) << "replaced";
}

}  // namespace
