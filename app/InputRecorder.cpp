#include "app/InputRecorder.h"

#include <cstdio>

#include "engine/platform/Input.h"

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
    _out << "# rotorguard input recording: frame, then dt SECONDS, down/move/up X Y or end\n";
    return true;
}

void InputRecorder::Pointer(long frame, const char* what, engine::Vec2 position) {
    _out << frame << ' ' << what << ' ' << Exact(position.x) << ' ' << Exact(position.y) << '\n';
    _position = position;
}

void InputRecorder::BeforeFrame(long frame) {
    const engine::Vec2 position = engine::Input::PointerPosition();
    const bool down = engine::Input::PointerDown();
    const bool pressed = engine::Input::PointerPressedThisFrame();
    const bool released = engine::Input::PointerReleasedThisFrame();
    // Edges come in the order that leaves the pointer as it is now.
    if (pressed && released) {
        Pointer(frame, down ? "up" : "down", position);
        Pointer(frame, down ? "down" : "up", position);
    } else if (down != _down) {
        Pointer(frame, down ? "down" : "up", position);
    } else if (position != _position) {
        Pointer(frame, "move", position);
    }
    _down = down;
}

void InputRecorder::AfterFrame(long frame, float seconds) {
    if (_seconds == seconds)
        return;
    _out << frame << " dt " << Exact(seconds) << '\n';
    _seconds = seconds;
}

bool InputRecorder::Close(long frames, std::string& error) {
    if (!_out.is_open())
        return true;
    _out << frames << " end\n";
    _out.close();
    if (!_out) {
        error = "--record: could not write " + _path;
        return false;
    }
    return true;
}
