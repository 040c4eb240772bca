#pragma once
// SpriteLibrary: the pictures a UIImage's "_sprite" can name.
//
//   ""         none: the image is a plain quad of its colour
//   "circle"   a filled disc (stick handles, dots)
//   "ring"     a circle outline (stick bases, highlight rings)
//   "rounded"  a rectangle with rounded corners, drawn sliced so the corners keep their shape
//   any other  a PNG file under content/: "Sprites/Arrow" is content/Sprites/Arrow.png
//
// Pictures load on first use and stay for the process. A file that cannot be read is reported
// once, with its path and the cause, and the image is drawn as a plain quad.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

struct Sprite {
    Image pixels;  // RGBA, top row first
    // Width of the corners kept unstretched, in pixels of `pixels` and canvas units alike; 0
    // stretches the whole picture.
    float border = 0;
};

class SpriteLibrary {
public:
    // Null for "" and for a picture that failed to load.
    static std::shared_ptr<const Sprite> Find(std::string_view name);
    static bool IsProcedural(std::string_view name);
    // Reads content/<path>.png. False with a message naming the file when the path is not a
    // content path, leaves content/, or names no readable PNG.
    static bool LoadPng(std::string_view path, Image& out, std::string& error);
};

}  // namespace engine
