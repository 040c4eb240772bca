// Hands the canvases to the renderer as draw lists, so the renderer stays below the interface
// layer.
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/UiDrawSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/detail/LayoutPass.h"
#include "engine/ui/detail/UiGraphicMesh.h"

namespace engine {

namespace {

class CanvasDrawSource final : public System, public UiDrawSource {
public:
    void LayOut() override { LayoutPass::Apply(); }

    void WorldCanvases(UiDrawList& list,
                       const std::function<void(const Mat4& localToWorld)>& draw) override {
        for (Canvas* canvas : Canvas::Roots()) {
            if (canvas->GetRenderMode() != Canvas::RenderMode::WorldSpace)
                continue;
            list.Clear();
            AddCanvasMesh(list, *canvas);
            draw(canvas->GetTransform().LocalToWorld());
        }
    }

    // Overlays share one space, so they go up in one upload.
    void Overlays(UiDrawList& list) override {
        list.Clear();
        for (Canvas* canvas : Canvas::Roots()) {
            if (canvas->GetRenderMode() == Canvas::RenderMode::ScreenSpaceOverlay)
                AddCanvasMesh(list, *canvas);
        }
    }
};

const bool kRegistered = SystemRegistry::Add(
    [] { return std::unique_ptr<System>(std::make_unique<CanvasDrawSource>()); });

}  // namespace

}  // namespace engine
