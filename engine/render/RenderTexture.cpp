/*
 * Keeps a render target's size, id and created state, while the device holds the pixels and is
 * reached by that id or by the texture itself.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <atomic>

#include "engine/render/detail/GlDevice.h"

namespace engine {

namespace {
uint64_t NextId() {
    // Ids start at 1, and the atomic counter keeps them unique across threads.
    static std::atomic<uint64_t> next{0};
    return ++next;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)), _id(NextId()) {}

RenderTexture::~RenderTexture() {
    Release();
}

bool RenderTexture::SetSize(int width, int height) {
    // The size is fixed while created; call Release first to change it.
    if (_created)
        return false;
    _width = std::max(1, width);
    _height = std::max(1, height);
    return true;
}

void RenderTexture::Release() {
    _created = false;
    if (GlDevice* device = GlDevice::Current())
        device->ReleaseTarget(_id);
}

Image RenderTexture::ReadPixels() const {
    if (!_created)
        return {};
    if (GlDevice* device = GlDevice::Current()) {
        // If the device has no picture for this texture, control falls through to the blank one.
        if (auto image = device->ReadTarget(*this))
            return *image;
    }
    size_t bytes = static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4;
    return {_width, _height, std::vector<uint8_t>(bytes, 0)};
}

}  // namespace engine
