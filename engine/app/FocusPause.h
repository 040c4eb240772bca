#pragma once
// FocusPause: stops game time while the window is minimised or without focus, and gives the game
// back the time scale it had when the window returns.
//
//   pause.Update(window.Paused());   // once per frame, before the frame runs
//
// A scale the game set while the window was away (anything but the 0 this put there) is the
// game's own and is left alone on return.
namespace engine {

class FocusPause {
public:
    void Update(bool windowAway);
    bool Active() const { return _active; }

private:
    bool _active = false;
    float _savedScale = 1;
};

}  // namespace engine
