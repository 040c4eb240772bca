/*
 * Fades a canvas group by giving the tween manager an action that blends between two alphas. Begin
 * reads the start value, so it must run before Apply. The group is looked up through a Ref at each
 * step, and both do nothing when it yields none.
 */
#include "engine/ui/UiTweens.h"

#include <cmath>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/routine/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

class FadeAction final : public TweenAction {
public:
    FadeAction(CanvasGroup& target, float to) : _target(target), _to(to) {}

    void Begin() override {
        if (CanvasGroup* g = _target.Get())
            _from = g->Alpha();
    }
    // Written so that p == 0 and p == 1 give exactly the start and end alpha.
    void Apply(float p) override {
        if (CanvasGroup* g = _target.Get())
            g->SetAlpha(_from * (1 - p) + _to * p);
    }
    // Meaningful only after Begin, as _from is 0 until then; fading from 1 to 0.25 gives 0.75.
    float Distance() const override { return std::abs(_to - _from); }

private:
    Ref<CanvasGroup> _target;
    float _from = 0;
    float _to;
};

}  // namespace

TweenHandle UiTweens::Fade(CanvasGroup& target, float to, float duration) {
    return TweenManager::Current().Add(target.Id(), duration,
                                       std::make_unique<FadeAction>(target, to));
}

}  // namespace engine
