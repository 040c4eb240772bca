#include "app/InputScript.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/platform/Input.h"

namespace {

// Longest frame a recording may hold; the window never runs longer ones.
constexpr float kMaxFrameSeconds = 1;

template <class T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::optional<engine::Key> KeyNamed(const std::string& name) {
    for (const auto& [keyName, key] : InputScript::kKeyNames) {
        if (keyName == name)
            return key;
    }
    return std::nullopt;
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    return Parse(in, path, error);
}

bool InputScript::Parse(std::istream& in, const std::string& name, std::string& error) {
    long lineNumber = 0;
    long lastFrame = 1;
    std::string line;
    auto fail = [&](const std::string& what) {
        error = name + ":" + std::to_string(lineNumber) + ": " + what + ": \"" + line + "\"";
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        long frame = 0;
        if (!Number(words[0], frame) || frame < 1)
            return fail("a line starts with a frame number from 1 on");
        if (frame < lastFrame)
            return fail("frame " + words[0] + " comes after frame " + std::to_string(lastFrame));
        if (_end)
            return fail("nothing may follow the end line");
        lastFrame = frame;
        const std::string what = words.size() > 1 ? words[1] : "";
        if (what == "dt") {
            float seconds = 0;
            if (words.size() != 3 || !Number(words[2], seconds) || !(seconds > 0) ||
                seconds > kMaxFrameSeconds)
                return fail("expected FRAME dt SECONDS, above 0 and at most 1");
            _times.push_back({frame, seconds});
        } else if (what == "down" || what == "move" || what == "up") {
            engine::Vec2 p{0};
            int finger = 0;
            if (words.size() < 4 || words.size() > 5 || !Number(words[2], p.x) ||
                !Number(words[3], p.y) || (words.size() == 5 && !Number(words[4], finger)))
                return fail("expected FRAME " + what + " X Y in screen pixels [FINGER]");
            if (words.size() == 5 && finger < 1)
                return fail("a finger is numbered from 1 on");
            const Kind kind = what == "down" ? Kind::Down : what == "move" ? Kind::Move : Kind::Up;
            _pointer.push_back({frame, kind, p, finger});
        } else if (what == "key") {
            std::optional<engine::Key> key = words.size() == 3 ? KeyNamed(words[2]) : std::nullopt;
            if (!key)
                return fail("expected FRAME key escape, p or back");
            _keys.push_back({frame, *key});
        } else if (what == "end") {
            if (words.size() != 2)
                return fail("expected FRAME end");
            _end = frame;
        } else {
            return fail("expected dt, down, move, up, key or end after the frame number");
        }
    }
    return true;
}

float InputScript::BeginFrame(long frame) {
    while (_nextTime < _times.size() && _times[_nextTime].frame <= frame)
        _seconds = _times[_nextTime++].seconds;
    while (_nextPointer < _pointer.size() && _pointer[_nextPointer].frame <= frame)
        Feed(_pointer[_nextPointer++]);
    // A press and its release before the same frame: the frame sees the press, not a held key.
    for (; _nextKey < _keys.size() && _keys[_nextKey].frame <= frame; ++_nextKey) {
        engine::Input::SetKey(_keys[_nextKey].key, true);
        engine::Input::SetKey(_keys[_nextKey].key, false);
    }
    return _seconds;
}

// A move keeps the pointer as it was: held or not.
void InputScript::Feed(const PointerLine& line) {
    if (line.finger == 0) {
        const bool down =
            line.kind == Kind::Down || (line.kind == Kind::Move && engine::Input::PointerDown());
        engine::Input::SetPointer(line.position, down);
        return;
    }
    bool& held = _fingersDown[line.finger];
    held = line.kind == Kind::Down || (line.kind == Kind::Move && held);
    engine::Input::SetTouch(line.finger, line.position, held);
}
