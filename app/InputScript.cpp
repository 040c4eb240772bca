#include "app/InputScript.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/core/Quote.h"
#include "engine/platform/Input.h"

namespace {

// Longest frame a recording may hold; the window never runs longer ones.
constexpr float kMaxFrameSeconds = 1;

// The whole word must be used up, so "12px" is refused although from_chars would read 12 from it.
template <class T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Splits at any whitespace, which includes the carriage return of Windows line endings.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The next line, without its newline; false at the end of the input. A line longer than
// kMaxLineBytes comes back cut, with `tooLong` set and the rest of it skipped.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    std::array<char, InputScript::kMaxLineBytes + 2> buffer;
    in.getline(buffer.data(), buffer.size());
    const auto got = static_cast<size_t>(in.gcount());
    if (got == 0 && in.eof())
        return false;
    const bool delimited = in.good();
    const bool filled = in.fail() && !in.eof();
    line.assign(buffer.data(), delimited ? got - 1 : got);
    tooLong = filled || line.size() > InputScript::kMaxLineBytes;
    if (filled) {
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return true;
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ignored;
    auto file = std::make_unique<std::ifstream>(path);
    if (!*file || std::filesystem::is_directory(path, ignored)) {
        error = path + ": cannot be read";
        return false;
    }
    return Parse(std::move(file), path, error);
}

bool InputScript::Parse(std::unique_ptr<std::istream> in, const std::string& name,
                        std::string& error) {
    Reading checking;
    Entry entry;
    while (ReadEntry(*in, checking, entry, error)) {
        if (entry.what == Entry::What::End)
            _end = entry.pointer.frame;
        else if (entry.what == Entry::What::Pointer)
            ++_pointerLines;
    }
    if (!error.empty()) {
        error = name + ":" + error;
        return false;
    }
    in->clear();
    in->seekg(0);
    _in = std::move(in);
    ReadNext();
    return true;
}

// Reads up to the next entry; false at the end of the input or, with "LINE: what is wrong:
// "line"" in `error`, at a malformed line.
bool InputScript::ReadEntry(std::istream& in, Reading& at, Entry& entry, std::string& error) {
    std::string line;
    bool tooLong = false;
    auto fail = [&](const std::string& what) {
        error = std::to_string(at.lineNumber) + ": " + what + ": " + engine::Quote(line);
        return false;
    };
    while (ReadLine(in, line, tooLong)) {
        ++at.lineNumber;
        if (tooLong)
            return fail("a line holds at most " + std::to_string(kMaxLineBytes) + " bytes");
        const std::vector<std::string> words = Words(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        long frame = 0;
        if (!Number(words[0], frame) || frame < 1 || frame > kMaxFrame)
            return fail("a line starts with a frame number from 1 to " + std::to_string(kMaxFrame));
        if (frame < at.lastFrame)
            return fail("frame " + words[0] + " comes after frame " + std::to_string(at.lastFrame));
        if (at.ended)
            return fail("nothing may follow the end line");
        at.lastFrame = frame;
        const std::string what = words.size() > 1 ? words[1] : "";
        entry = Entry{};
        entry.pointer.frame = frame;
        if (what == "dt") {
            if (words.size() != 3 || !Number(words[2], entry.seconds) || !(entry.seconds > 0) ||
                entry.seconds > kMaxFrameSeconds)
                return fail("expected FRAME dt SECONDS, above 0 and at most 1");
            entry.what = Entry::What::Time;
        } else if (what == "down" || what == "move" || what == "up") {
            PointerLine& p = entry.pointer;
            if (words.size() < 4 || words.size() > 5 || !Number(words[2], p.position.x) ||
                !Number(words[3], p.position.y) ||
                (words.size() == 5 && !Number(words[4], p.finger)))
                return fail("expected FRAME " + what + " X Y in screen pixels [FINGER]");
            if (words.size() == 5 && p.finger < 1)
                return fail("a finger is numbered from 1 on");
            p.kind = what == "down" ? Kind::Down : what == "move" ? Kind::Move : Kind::Up;
            entry.what = Entry::What::Pointer;
        } else if (what == "end") {
            if (words.size() != 2)
                return fail("expected FRAME end");
            entry.what = Entry::What::End;
            at.ended = true;
        } else {
            return fail("expected dt, down, move, up or end after the frame number");
        }
        return true;
    }
    return false;
}

// The next entry to play, read ahead; none past the end. The recording was checked whole when
// it was opened, so a line that reads wrong now (the file changed since) ends the playing.
void InputScript::ReadNext() {
    Entry entry;
    std::string ignored;
    if (ReadEntry(*_in, _playing, entry, ignored) && entry.what != Entry::What::End)
        _next = entry;
    else
        _next.reset();
}

float InputScript::BeginFrame(long frame) {
    while (_next && _next->pointer.frame <= frame) {
        if (_next->what == Entry::What::Time)
            _seconds = _next->seconds;
        else
            Feed(_next->pointer);
        ReadNext();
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
    const auto it = _fingersDown.find(line.finger);
    const bool held =
        line.kind == Kind::Down || (line.kind == Kind::Move && it != _fingersDown.end());
    // Only the fingers held are kept, however many a recording has lifted.
    if (held && it == _fingersDown.end())
        _fingersDown.insert(line.finger);
    else if (!held && it != _fingersDown.end())
        _fingersDown.erase(it);
    engine::Input::SetTouch(line.finger, line.position, held);
}
