#pragma once
// InputScript: a recording of the pointer and the frame times, read back in place of the real
// pointer (--replay) and written while playing (--record, see InputRecorder.h).
//
// The file is text, one entry per line; blank lines and lines starting with '#' are skipped:
//
//   1 dt 0.0166666675     frames from 1 on last this many seconds (until the next dt line)
//   30 down 270 528       before frame 30 the pointer goes down at (270, 528)
//   31 move 280 560       ... moves, held or not
//   90 up 280 560         ... goes up
//   95 down 100 200 2     finger 2 of a touch screen goes down at (100, 200); a last number
//                         names a finger (1 or more), each its own pointer held at once
//   600 end               the recording ran 600 frames
//
// Frames count from 1 up to kMaxFrame and never go back; x and y are screen pixels from the
// lower left corner. Frames without a dt line last 1/60 s. Several lines may name one frame: they
// apply in order (a tap shorter than a frame is a down and an up on the same frame). A line holds
// at most kMaxLineBytes.
//
// The whole recording is checked when it is opened, then read again as its frames begin, so a
// long recording costs no more memory than a short one.
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Math.h"

class InputScript {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60;
    // A day of frames at 60 a second: a recording asks for no longer a run.
    static constexpr long kMaxFrame = 24L * 60 * 60 * 60;
    static constexpr size_t kMaxLineBytes = 200;

    enum class Kind { Down, Move, Up };
    struct PointerLine {
        long frame;
        Kind kind;
        engine::Vec2 position;
        int finger = 0;  // 0: the mouse or primary pointer
    };

    // Checks the recording in `in` and keeps it to play from its start. False with
    // "NAME:LINE: what is wrong: "line"" (the line cut for the message) for the first malformed
    // line; `in` must be able to seek back to its start.
    bool Parse(std::unique_ptr<std::istream> in, const std::string& name, std::string& error);
    // As Parse, from a file; a folder or a missing file "cannot be read".
    bool Load(const std::string& path, std::string& error);

    // Feeds the pointer lines of `frame` to Input and returns the frame's length. Frames must come
    // in order, each once.
    float BeginFrame(long frame);

    // The frame count of the "end" line, if the file has one.
    std::optional<long> EndFrame() const { return _end; }
    long PointerLineCount() const { return _pointerLines; }

private:
    // One checked line: a pointer line, a frame time or the end.
    struct Entry {
        enum class What { Pointer, Time, End } what = What::End;
        PointerLine pointer{};
        float seconds = 0;
    };

    // Where a read of the recording has got to.
    struct Reading {
        long lineNumber = 0;
        long lastFrame = 1;
        bool ended = false;  // past the end line
    };

    std::unique_ptr<std::istream> _in;
    Reading _playing;
    std::optional<Entry> _next;  // read ahead of its frame
    std::optional<long> _end;
    long _pointerLines = 0;
    float _seconds = kDefaultFrameSeconds;
    std::set<int> _fingersDown;

    static bool ReadEntry(std::istream& in, Reading& at, Entry& entry, std::string& error);
    void ReadNext();
    void Feed(const PointerLine& line);
};
