// A screenshot read back for the window tests: RGBA rows from the top left.
#pragma once

#include <stb/stb_image.h>

#include <cstddef>
#include <string>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // Share of the pixels in a box (fractions of the picture, top left origin) that pass `test`.
    template <class Test>
    float Share(float left, float top, float right, float bottom, Test test) const {
        int hits = 0;
        int all = 0;
        for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y) {
            for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x) {
                const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                hits += test(p[0], p[1], p[2]) ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<float>(hits) / all : 0;
    }
};

// An empty picture when the file is missing or not an image.
inline Picture LoadPicture(const std::string& path) {
    Picture picture;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (pixels) {
        picture.rgba.assign(pixels,
                            pixels + static_cast<size_t>(picture.width) * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}
