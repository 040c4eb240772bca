/*
 * Checks that pictures written as PNG files come back unchanged through stb_image, and that a
 * failed write reports its path and leaves an existing file alone. Png::Write returns an empty
 * string on success and a message otherwise. Each PngFiles test works in a folder of its own, made
 * before the test and removed after it. The last test needs no files: it follows a render texture
 * through creation, reading and release.
 */
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"

namespace fs = std::filesystem;

namespace {

class PngFiles : public ::testing::Test {
protected:
    fs::path folder =
        fs::temp_directory_path() /
        ("rotorguard-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // `folder` is initialised before this body runs, so the path is ready to be created.
    PngFiles() { fs::create_directories(folder); }
    ~PngFiles() override { fs::remove_all(folder); }
};

// 3 x 2 pixels: the top row red, the bottom row blue.
std::vector<uint8_t> TopRedBottomBlue() {
    // 3 * 2 * 4 = 24 bytes, the count that the failure test expects to see in its message.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 3; ++i)
        rgba.insert(rgba.end(), {255, 0, 0, 255});
    for (int i = 0; i < 3; ++i)
        rgba.insert(rgba.end(), {0, 0, 255, 255});
    return rgba;
}

TEST_F(PngFiles, WrittenPictureReadsBackTopRowFirst) {
    fs::path path = folder / "Crate.png";
    ASSERT_EQ(engine::Png::Write(path, 3, 2, TopRedBottomBlue()), "");
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(pixels[0], 255);          // top-left red
    // The second row starts at byte 3 * 4 = 12, and blue is the third byte of a pixel.
    EXPECT_EQ(pixels[3 * 4 + 2], 255);  // bottom-left blue
    stbi_image_free(pixels);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "nothing left beside the picture";
}

// Every byte value in every channel, on odd widths and a single column, so a slip in the row
// filter or the packing shows as a changed pixel; rows of noise wider than the encoder's
// buffer of compressed bytes.
TEST_F(PngFiles, EveryPixelReadsBackExactly) {
    struct Case {
        int width, height;
        bool noise;
    };
    const Case cases[] = {
        {1, 1, false},   {1, 7, false},   {5, 3, false},
        {333, 4, false}, {64, 64, false}, {20000, 3, true},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba(static_cast<size_t>(c.width * c.height) * 4);
        uint32_t noise = 12345;
        for (size_t i = 0; i < rgba.size(); ++i) {
            // The same noise on every run. Unsigned overflow simply wraps, and the top byte is
            // used because the low bits of such a generator repeat after short periods.
            noise = noise * 1664525u + 1013904223u;
            // Without noise the value keeps its low byte: i = 7 gives 259 + 1 = 260, stored as 4.
            // The i / 7 part keeps the pattern from repeating every 256 bytes.
            rgba[i] = static_cast<uint8_t>(c.noise ? noise >> 24 : i * 37 + i / 7);
        }
        // Named by width alone, so the 1 x 7 picture is written over the 1 x 1 one and replacing a
        // file is covered too.
        fs::path path = folder / ("Case" + std::to_string(c.width) + ".png");
        ASSERT_EQ(engine::Png::Write(path, c.width, c.height, rgba), "");
        int w = 0, h = 0, channels = 0;
        stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
        ASSERT_NE(pixels, nullptr) << c.width << " x " << c.height << ": " << stbi_failure_reason();
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        // stb_image reports the channels stored in the file, even when asked to deliver 4, so this
        // shows that alpha was written.
        EXPECT_EQ(channels, 4);
        EXPECT_TRUE(std::equal(rgba.begin(), rgba.end(), pixels)) << c.width << " x " << c.height;
        stbi_image_free(pixels);
    }
}

TEST_F(PngFiles, FailuresNameThePathAndKeepTheOldFile) {
    fs::path path = folder / "Barrel.png";
    { std::ofstream(path) << "old picture"; }
    // 4 x 4 pixels would need 64 bytes. The mismatch has to be reported without touching the
    // picture already there.
    std::string wrongSize = engine::Png::Write(path, 4, 4, TopRedBottomBlue());
    EXPECT_NE(wrongSize.find("Barrel.png"), std::string::npos);
    EXPECT_NE(wrongSize.find("24 bytes for 4 x 4"), std::string::npos);

    // Write does not create missing folders; it returns a message that contains the path.
    std::string noFolder =
        engine::Png::Write(folder / "missing" / "Cone.png", 3, 2, TopRedBottomBlue());
    EXPECT_NE(noFolder.find("missing"), std::string::npos);

    std::ifstream kept(path);
    std::string text((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(text, "old picture");
}

TEST(RenderTextures, HeadlessReadsBackTransparentBlackOfItsSize) {
    engine::RenderTexture texture(512, 256);
    EXPECT_TRUE(texture.ReadPixels().Empty());  // not created yet
    texture.Create();
    // A created texture refuses a new size and keeps 512 x 256, as the image read next shows. Only
    // after Release is a size accepted, and Create must then be called again before reading.
    EXPECT_FALSE(texture.SetSize(64, 64));
    engine::Image image = texture.ReadPixels();
    EXPECT_EQ(image.width, 512);
    EXPECT_EQ(image.height, 256);
    ASSERT_EQ(image.rgba.size(), 512u * 256u * 4u);
    EXPECT_EQ(image.rgba[0], 0);
    texture.Release();
    EXPECT_TRUE(texture.SetSize(64, 32));
    texture.Create();
    EXPECT_EQ(texture.ReadPixels().height, 32);
}

}  // namespace
