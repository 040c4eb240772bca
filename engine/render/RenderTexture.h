#pragma once
// RenderTexture: a picture a camera draws into instead of the screen (Camera::SetTargetTexture).
//
//   auto texture = std::make_shared<engine::RenderTexture>(512, 512);
//   texture->Create();
//   camera.SetTargetTexture(texture);
//   ... after a frame has rendered ...
//   engine::Image picture = texture->ReadPixels();   // rows top-down, ready for Png::Write
//
// Without a graphics context (headless) the texture keeps its size and state, and ReadPixels
// gives a transparent black picture of that size.
#include <cstdint>

#include "engine/render/Image.h"

namespace engine {

class RenderTexture {
public:
    // Sizes below 1 are taken as 1.
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Only while released; false (and no change) while created.
    bool SetSize(int width, int height);

    // Created: cameras may draw into it. Release frees its pixels on the graphics side.
    void Create() { _created = true; }
    void Release();
    bool IsCreated() const { return _created; }

    // The whole picture as last drawn, top row first. Transparent black before the first draw
    // or without a graphics context; empty while released.
    Image ReadPixels() const;

    // Unique for the life of the process; the graphics side keys its buffers by it.
    uint64_t Id() const { return _id; }

private:
    int _width;
    int _height;
    bool _created = false;
    uint64_t _id;
};

}  // namespace engine
