#pragma once
// ContentSizeFitter: sizes its object's rectangle to its content's preferred size, on the axes
// set to fit: the row of a HorizontalLayoutGroup on the same object, else its Text. Applied
// once a frame while enabled (LayoutPass.h); switch it off to keep the size it reached.
//
// Content fields: "_horizontalFit", "_verticalFit" (0 unconstrained, 1 preferred size).
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"

namespace engine {

class ContentSizeFitter final : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

    FitMode HorizontalFit() const { return _horizontalFit; }
    void SetHorizontalFit(FitMode mode) { _horizontalFit = mode; }
    FitMode VerticalFit() const { return _verticalFit; }
    void SetVerticalFit(FitMode mode) { _verticalFit = mode; }

    // Resizes the rectangle now (about its pivot).
    void Apply() const;

    static const std::vector<ContentSizeFitter*>& Live() { return LiveFitters().Items(); }

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override { LiveFitters().Add(*this); }
    void OnDisable() override { LiveFitters().Remove(*this); }

private:
    friend class LiveList<ContentSizeFitter>;

    FitMode _horizontalFit = FitMode::Unconstrained;
    FitMode _verticalFit = FitMode::Unconstrained;
    size_t _liveSlot = LiveList<ContentSizeFitter>::kNone;

    static LiveList<ContentSizeFitter>& LiveFitters();
};

}  // namespace engine
