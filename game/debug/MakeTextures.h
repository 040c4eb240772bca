#pragma once
// MakeTextures: an offline texture baker on a camera object. StartRendering puts a copy of each
// template in `_objects` in front of the camera in turn and writes what the camera sees as
// "<data folder>/Make Textures/Finish Textures/<template name>.png".
//
// A bake takes one frame plus half a second per template; starting a new bake stops the running
// one, and the last copy stays in front of the camera afterwards. Without a graphics context the
// pictures come out transparent black, at the right size. Slashes and control characters in a
// template name become '_', so every picture lands inside that folder.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/routine/Routine.h"

class MakeTextures : public engine::Behaviour {
    ENGINE_COMPONENT(MakeTextures)
public:
    static constexpr float kSettleSeconds = 0.5f;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_textureSize", _textureSize);
        v("_centeringByBounds", _centeringByBounds);
        v("_objects", _objects);
    }

    void SetObjects(std::vector<engine::Ref<engine::GameObject>> objects) {
        _objects = std::move(objects);
    }

    // Starts a bake, stopping one that is running.
    void StartRendering();
    bool IsRendering() const { return IsRunning(_bake); }
    // Pictures the last bake could not write (each logged as an error).
    int Failures() const { return _failures; }

    // The folder the pictures go to; empty when the data folder is unknown.
    static std::filesystem::path OutputFolder();
    // `name` as a file name that cannot leave the folder it is written to.
    static std::string SafeFileName(const std::string& name);

protected:
    void Awake() override;

private:
    engine::Vec2 _textureSize{512, 512};
    bool _centeringByBounds = false;
    std::vector<engine::Ref<engine::GameObject>> _objects;

    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    engine::Ref<engine::GameObject> _activeObject;
    engine::RoutineHandle _bake;
    int _failures = 0;

    engine::Routine Bake();
    void ShowObject(const engine::GameObject& templ);
    void CenterByBounds(engine::GameObject& copy) const;
    // Writes the camera's picture; false with an error line when it cannot.
    bool SaveTexture(const std::string& name) const;
};
