#pragma once
// PauseMenu: the pause of a running raid. The head-up display's pause button, Escape, P or a
// phone's back key open it, and so does the window going away (minimised or without focus);
// the same keys or Resume close it. While it is open scaled time stands still and the sound
// fades out and waits, so nothing in the world moves.
//
// The panel offers Resume, Restart level (the raid counts as lost, then the level loads
// again), sound and music on/off, the master volume (VolumeSlider) and, on a desktop, Quit game:
// progress is saved at the end of every frame, so quitting loses nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class PauseMenu : public engine::Behaviour {
    ENGINE_COMPONENT(PauseMenu)
public:
    static constexpr const char* kSoundOnText = "SOUND ON";
    static constexpr const char* kSoundOffText = "SOUND OFF";
    static constexpr const char* kMusicOnText = "MUSIC ON";
    static constexpr const char* kMusicOffText = "MUSIC OFF";

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_panel", _panel);
        v("_pauseButton", _pauseButton);
        v("_quitButton", _quitButton);
        v("_soundLabel", _soundLabel);
        v("_musicLabel", _musicLabel);
    }

    bool IsOpen() const { return _open; }
    // Opens the panel while the raid runs; does nothing otherwise.
    void Pause();
    void Resume();

    void OnPause_BtnClick() { Pause(); }
    void OnResume_BtnClick() { Resume(); }
    void OnRestart_BtnClick();
    void OnSound_BtnClick();
    void OnMusic_BtnClick();
    void OnQuit_BtnClick();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::GameObject> _pauseButton;
    engine::Ref<engine::GameObject> _quitButton;
    engine::Ref<engine::Text> _soundLabel;
    engine::Ref<engine::Text> _musicLabel;

    bool _open = false;
    bool _windowWasAway = false;

    static bool RaidRunning();
    static bool PauseKeyPressed();
    void ShowPanel(bool shown);
    void ShowSoundState();
};
