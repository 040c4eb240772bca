/*
 * Bakes pictures one after another through a single render texture. Awake takes or creates that
 * texture, StartRendering brings it to size and starts the Bake routine, and Bake alternates
 * between ShowObject, which swaps the copy in the scene, and SaveTexture, which reads the pixels
 * back into a PNG. Awake has to run before StartRendering: without a texture every picture counts
 * as a failure.
 */
#include "game/debug/MakeTextures.h"

#include <system_error>

#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Bounds.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"

namespace {

constexpr const char* kOutputSubfolder = "Make Textures/Finish Textures";
constexpr char kReplacement = '_';

// The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8 letters, would be
// negative there, compare below the space and be replaced.
bool LeavesFolder(char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ';
}

// Rounds a non-negative size to the nearest whole pixel, as the cast alone would cut 511.6 down to
// 511.
int PixelSize(float value) {
    return static_cast<int>(value + 0.5f);
}

}  // namespace

void MakeTextures::Awake() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    _camera = camera;
    if (!camera)
        return;
    // A texture already assigned to the camera is reused rather than replaced, and StartRendering
    // then resizes that same texture.
    _renderTexture = camera->TargetTexture();
    if (!_renderTexture) {
        _renderTexture = std::make_shared<engine::RenderTexture>(PixelSize(_textureSize.x),
                                                                 PixelSize(_textureSize.y));
        camera->SetTargetTexture(_renderTexture);
    }
}

std::filesystem::path MakeTextures::OutputFolder() {
    std::filesystem::path data = engine::Prefs::DataFolder();
    return data.empty() ? data : data / kOutputSubfolder;
}

// Different names can end up equal: "a/b" and "a_b" both give "a_b", and so the same picture path.
std::string MakeTextures::SafeFileName(const std::string& name) {
    std::string safe = name;
    for (char& c : safe) {
        if (LeavesFolder(c))
            c = kReplacement;
    }
    return safe;
}

void MakeTextures::StartRendering() {
    if (_renderTexture) {
        _renderTexture->Release();
        _renderTexture->SetSize(PixelSize(_textureSize.x), PixelSize(_textureSize.y));
        _renderTexture->Create();
    }
    if (_bake)
        StopRoutine(_bake);
    _failures = 0;
    _bake = StartRoutine(Bake());
}

engine::Routine MakeTextures::Bake() {
    // One frame with the camera off, so the first picture starts from a fresh target.
    if (engine::Camera* camera = _camera.Get())
        camera->SetEnabled(false);
    co_await engine::NextFrame{};
    if (engine::Camera* camera = _camera.Get())
        camera->SetEnabled(true);

    // The list is indexed afresh on each pass, so a SetObjects call during a wait leaves no
    // dangling iterator here; the remaining passes simply read the new list.
    for (size_t i = 0; i < _objects.size(); ++i) {
        const engine::GameObject* templ = _objects[i].Get();
        if (!templ) {
            engine::Log::Error("Make textures: object " + std::to_string(i) + " is not set");
            ++_failures;
            continue;
        }
        // The name is copied before the wait, since the template may be gone half a second later;
        // nothing after the wait touches templ.
        const std::string name = templ->Name();
        ShowObject(*templ);
        co_await engine::WaitSeconds{kSettleSeconds};
        if (!SaveTexture(name))
            ++_failures;
    }
    const std::string count = std::to_string(_objects.size());
    if (_failures == 0) {
        engine::Log::Info("Success make textures for " + count + " objects");
    } else {
        engine::Log::Error("Make textures: " + std::to_string(_failures) + " of " + count +
                           " pictures were not written");
    }
}

void MakeTextures::ShowObject(const engine::GameObject& templ) {
    if (engine::GameObject* previous = _activeObject.Get())
        engine::Destroy(*previous);
    engine::GameObject& copy = engine::Instantiate(templ);
    _activeObject = copy;
    if (_centeringByBounds)
        CenterByBounds(copy);
}

void MakeTextures::CenterByBounds(engine::GameObject& copy) const {
    // Starting from an empty box at the origin keeps the origin inside it.
    engine::Bounds bounds;
    for (const engine::Renderer* renderer : copy.GetComponentsInChildren<engine::Renderer>(true))
        bounds.Encapsulate(renderer->WorldBounds());
    // For a copy at the origin whose renderers span x from 1 to 3, the box runs from 0 to 3, its
    // centre is 1.5, and the copy is put at x = -1.5.
    copy.GetTransform().SetPosition(-bounds.center);
}

bool MakeTextures::SaveTexture(const std::string& name) const {
    if (!_renderTexture) {
        engine::Log::Error("Make textures: no camera on " + engine::Quote(GetGameObject().Name()) +
                           " to draw " + engine::CutForMessage(name) + ".png");
        return false;
    }
    std::filesystem::path folder = OutputFolder();
    if (folder.empty()) {
        engine::Log::Error("Make textures: no data folder to write " + engine::CutForMessage(name) +
                           ".png to");
        return false;
    }
    std::error_code error;
    // With the error_code overload a failure becomes a log line and a counted picture instead of
    // an exception inside the routine. A folder that already exists is no error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("Make textures: cannot create " + folder.string() + ": " +
                           error.message());
        return false;
    }
    std::string problem =
        engine::Png::Write(folder / (SafeFileName(name) + ".png"), _renderTexture->ReadPixels());
    if (!problem.empty()) {
        engine::Log::Error("Make textures: " + problem);
        return false;
    }
    return true;
}
