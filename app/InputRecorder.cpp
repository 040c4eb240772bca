/*
 * Turns the polled pointer and key state of each frame into text lines, writing only differences
 * from what the file already says. Open comes first; then BeforeFrame and AfterFrame run in turn
 * with the same frame number, which keeps the numbers from going back, and Close ends the file.
 * Changes compares a pointer with its Written record and updates it, and Line formats the result.
 */
#include "app/InputRecorder.h"

#include <cstdio>

#include "app/InputScript.h"

namespace {

// Enough digits that a float reads back to the same float.
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

bool InputRecorder::Open(const std::string& path, std::string& error) {
    _path = path;
    _out.open(path, std::ios::out | std::ios::trunc);
    if (!_out) {
        error = "--record: cannot create " + path;
        return false;
    }
    _out << "# rotorguard input recording: frame, then dt SECONDS, down/move/up X Y [FINGER], "
            "key NAME or end\n";
    return true;
}

void InputRecorder::Line(long frame, const char* what, const engine::Pointer& now) {
    _out << frame << ' ' << what << ' ' << Exact(now.position.x) << ' ' << Exact(now.position.y);
    // Without a finger number the reader takes the line as the primary pointer.
    if (now.id != engine::Input::kMousePointer)
        _out << ' ' << now.id;
    _out << '\n';
}

void InputRecorder::BeforeFrame(long frame) {
    const engine::Pointer primary{engine::Input::kMousePointer, engine::Input::PointerPosition(),
                                  engine::Input::PointerDown(),
                                  engine::Input::PointerPressedThisFrame(),
                                  engine::Input::PointerReleasedThisFrame()};
    bool fingers = false;
    for (const engine::Pointer& finger : engine::Input::Pointers()) {
        if (finger.id == engine::Input::kMousePointer)
            continue;
        fingers = true;
        Changes(frame, finger, _fingers[finger.id]);
    }
    // The fingers already drive the primary pointer on replay.
    if (fingers)
        _primary = {primary.position, primary.down};
    else
        Changes(frame, primary, _primary);
    for (const auto& [name, key] : InputScript::kKeyNames) {
        if (engine::Input::KeyPressedThisFrame(key))
            _out << frame << " key " << name << '\n';
    }
}

void InputRecorder::Changes(long frame, const engine::Pointer& now, Written& written) {
    // Edges come in the order that leaves the pointer as it is now.
    if (now.pressed && now.released) {
        Line(frame, now.down ? "up" : "down", now);
        Line(frame, now.down ? "down" : "up", now);
    } else if (now.down != written.down) {
        Line(frame, now.down ? "down" : "up", now);
    } else if (now.position != written.position) {
        Line(frame, "move", now);
    }
    written = {now.position, now.down};
}

void InputRecorder::AfterFrame(long frame, float seconds) {
    // Empty before the first frame, so that frame always gets its dt line.
    if (_seconds == seconds)
        return;
    _out << frame << " dt " << Exact(seconds) << '\n';
    _seconds = seconds;
}

bool InputRecorder::Close(long frames, std::string& error) {
    if (!_out.is_open())
        return true;
    _out << frames << " end\n";
    // Closing flushes the buffered text, so a failed last write shows only in the check after it.
    _out.close();
    if (!_out) {
        error = "--record: could not write " + _path;
        return false;
    }
    return true;
}
