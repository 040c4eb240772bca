#include "engine/render/Png.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/core/Quote.h"
#include "engine/core/ReplaceFile.h"

namespace engine {

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourRgba = 6;
constexpr size_t kPixelBytes = 4;
// Screenshots are taken at the end of a run and wait on the file: every row takes the "sub"
// filter, which turns the flat colours of a frame into runs of zeros, and zlib's fastest level
// packs those several times faster than stb's encoder at its lightest setting.
constexpr uint8_t kFilterSub = 1;
constexpr int kCompressionLevel = 1;
constexpr size_t kDeflateChunk = 64 * 1024;

std::string Failure(const std::filesystem::path& path, const std::string& cause) {
    return "Cannot write PNG " + Quote(path.string()) + ": " + cause;
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The row's filter byte, then every byte less the same byte of the pixel to its left.
void SubFilterRow(const uint8_t* row, size_t rowBytes, uint8_t* out) {
    *out++ = kFilterSub;
    for (size_t i = 0; i < kPixelBytes; ++i)
        *out++ = row[i];
    for (size_t i = kPixelBytes; i < rowBytes; ++i)
        *out++ = static_cast<uint8_t>(row[i] - row[i - kPixelBytes]);
}

// A chunk: length, type, data and the CRC of type and data.
void AppendChunk(std::vector<uint8_t>& out, const char (&type)[5], std::span<const uint8_t> data) {
    AppendBigEndian(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    AppendBigEndian(out, static_cast<uint32_t>(crc));
}

// Row by row through a small buffer: a frame's worth of filtered bytes is never held at once.
bool Deflate(int width, int height, std::span<const uint8_t> rgba, std::vector<uint8_t>& out) {
    z_stream stream{};
    if (deflateInit(&stream, kCompressionLevel) != Z_OK)
        return false;
    const size_t rowBytes = static_cast<size_t>(width) * kPixelBytes;
    std::vector<uint8_t> row(rowBytes + 1);
    std::vector<uint8_t> chunk(kDeflateChunk);
    int status = Z_OK;
    for (size_t y = 0; y < static_cast<size_t>(height) && status == Z_OK; ++y) {
        SubFilterRow(rgba.data() + y * rowBytes, rowBytes, row.data());
        stream.next_in = row.data();
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == static_cast<size_t>(height) ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            status = deflate(&stream, flush);
            out.insert(out.end(), chunk.data(), chunk.data() + chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0 && status == Z_OK);
    }
    deflateEnd(&stream);
    return status == Z_STREAM_END;
}

bool Encode(int width, int height, std::span<const uint8_t> rgba, std::vector<uint8_t>& png) {
    std::vector<uint8_t> compressed;
    if (!Deflate(width, height, rgba, compressed))
        return false;
    std::vector<uint8_t> header;
    AppendBigEndian(header, static_cast<uint32_t>(width));
    AppendBigEndian(header, static_cast<uint32_t>(height));
    // Bit depth, colour type, then the default compression, filter and interlace methods.
    header.insert(header.end(), {kBitDepth, kColourRgba, 0, 0, 0});
    png.assign(kSignature.begin(), kSignature.end());
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", compressed);
    AppendChunk(png, "IEND", {});
    return true;
}

}  // namespace

std::string Png::Write(const std::filesystem::path& path, int width, int height,
                       std::span<const uint8_t> rgba) {
    if (width <= 0 || height <= 0)
        return Failure(path, "empty picture");
    size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != expected) {
        return Failure(path, std::to_string(rgba.size()) + " bytes for " + std::to_string(width) +
                                 " x " + std::to_string(height) + " pixels");
    }
    std::vector<uint8_t> encoded;
    if (!Encode(width, height, rgba, encoded))
        return Failure(path, "encoding failed");
    const std::string cause = ReplaceFile(path, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(encoded.data()),
                  static_cast<std::streamsize>(encoded.size()));
    });
    return cause.empty() ? std::string() : Failure(path, cause);
}

}  // namespace engine
