/*
 * Shortens long text for messages: up to 60 bytes of its start and 40 of its end are kept around a
 * marker, so the result is at most 103 bytes before Quote adds its marks.
 */
#include "engine/core/Quote.h"

namespace engine {

namespace {

constexpr std::string_view kCutMarker = "...";
constexpr size_t kTailBytes = 40;
constexpr size_t kHeadBytes = kMaxQuotedBytes - kTailBytes;

bool ContinuesUtf8(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string CutForMessage(std::string_view text) {
    if (text.size() <= kMaxQuotedBytes)
        return std::string(text);
    size_t headEnd = kHeadBytes;
    // Both cuts move outwards from the removed middle, so a split character is dropped whole.
    while (headEnd > 0 && ContinuesUtf8(text[headEnd]))
        --headEnd;
    size_t tailStart = text.size() - kTailBytes;
    while (tailStart < text.size() && ContinuesUtf8(text[tailStart]))
        ++tailStart;
    return std::string(text.substr(0, headEnd)) + std::string(kCutMarker) +
           std::string(text.substr(tailStart));
}

std::string Quote(std::string_view text) {
    return "\"" + CutForMessage(text) + "\"";
}

}  // namespace engine
