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
//   120 key escape        before frame 120 the key is pressed and let go (escape, p or back)
//   600 end               the recording ran 600 frames
//
// Frames count from 1 and never go back; x and y are screen pixels from the lower left corner.
// Frames without a dt line last 1/60 s. Several lines may name one frame: they apply in order
// (a tap shorter than a frame is a down and an up on the same frame).
#include <array>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

class InputScript {
public:
    static constexpr float kDefaultFrameSeconds = 1.0f / 60;

    enum class Kind { Down, Move, Up };
    struct PointerLine {
        long frame;
        Kind kind;
        engine::Vec2 position;
        int finger = 0;  // 0: the mouse or primary pointer
    };

    struct KeyLine {
        long frame;
        engine::Key key;
    };
    // The keys a script can press, by the name its lines use.
    static constexpr std::array<std::pair<std::string_view, engine::Key>, 3> kKeyNames{{
        {"escape", engine::Key::Escape},
        {"p", engine::Key::P},
        {"back", engine::Key::Back},
    }};

    // False with "NAME:LINE: what is wrong" for the first malformed line.
    bool Parse(std::istream& in, const std::string& name, std::string& error);
    bool Load(const std::string& path, std::string& error);

    // Feeds the pointer lines of `frame` to Input and returns the frame's length. Frames must come
    // in order, each once.
    float BeginFrame(long frame);

    // The frame count of the "end" line, if the file has one.
    std::optional<long> EndFrame() const { return _end; }
    const std::vector<PointerLine>& PointerLines() const { return _pointer; }
    const std::vector<KeyLine>& KeyLines() const { return _keys; }

private:
    struct TimeLine {
        long frame;
        float seconds;
    };
    std::vector<PointerLine> _pointer;
    std::vector<TimeLine> _times;
    std::vector<KeyLine> _keys;
    std::optional<long> _end;
    size_t _nextPointer = 0;
    size_t _nextTime = 0;
    size_t _nextKey = 0;
    float _seconds = kDefaultFrameSeconds;
    std::map<int, bool> _fingersDown;

    void Feed(const PointerLine& line);
};
