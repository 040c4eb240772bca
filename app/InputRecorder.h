#pragma once
// InputRecorder: writes what the pointer does and how long each frame lasts while the game plays
// (--record), in the format InputScript reads back (InputScript.h). Only changes are written: a
// pointer line when the pointer moves, goes down or up, a key line when a key a script can press
// is pressed, a dt line when the frame time changes.
// While fingers touch the screen each finger is written under its own number and the primary
// pointer they drive is not.
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/platform/Input.h"

class InputRecorder {
public:
    // False with a message when the file cannot be created.
    bool Open(const std::string& path, std::string& error);
    // Before frame `frame` runs, once input is polled (or replayed): the pointer as the frame sees
    // it.
    void BeforeFrame(long frame);
    // After the frame: the length it ran.
    void AfterFrame(long frame, float seconds);
    // Writes the end line; false with a message when the file could not be written.
    bool Close(long frames, std::string& error);

private:
    // What the file says a pointer is now.
    struct Written {
        engine::Vec2 position{0};
        bool down = false;
    };

    std::ofstream _out;
    std::string _path;
    Written _primary;
    std::map<int, Written> _fingers;
    std::optional<float> _seconds;

    void Changes(long frame, const engine::Pointer& now, Written& written);
    void Line(long frame, const char* what, const engine::Pointer& now);
};
