#pragma once
// UiDrawSource: where the renderer gets the screen controls it draws, without knowing the
// interface layer above it. engine/ui implements it as a System of every Runtime; the renderer
// finds it there (Runtime::FindSystem) and draws nothing without one.
#include <functional>

#include "engine/core/Math.h"
#include "engine/render/UiDrawList.h"

namespace engine {

class UiDrawSource {
public:
    // Lays the controls out; once per frame, before either of the calls below.
    virtual void LayOut() = 0;
    // For each world-space canvas in turn: fills `list` with its triangles (in the canvas's own
    // plane) and calls `draw` with the canvas's local-to-world matrix.
    virtual void WorldCanvases(UiDrawList& list,
                               const std::function<void(const Mat4& localToWorld)>& draw) = 0;
    // Fills `list` with every overlay canvas (in screen pixels), lowest sort order first.
    virtual void Overlays(UiDrawList& list) = 0;

protected:
    ~UiDrawSource() = default;
};

}  // namespace engine
