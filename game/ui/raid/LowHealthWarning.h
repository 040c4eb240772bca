#pragma once
// LowHealthWarning: when a collector's health falls below a third, a short warning sounds and the
// screen's edges pulse red (a canvas group faded in and out kPulses times in real time). Each
// collector warns once, and again only after it has been healed back above the line.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/civilians/Collector.h"

class LowHealthWarning : public engine::Behaviour {
    ENGINE_COMPONENT(LowHealthWarning)
public:
    static constexpr float kLowHealth = 1.0f / 3;
    static constexpr int kPulses = 3;
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPulseAlpha = 0.85f;
    static constexpr const char* kWarningSound = "Sounds/Low Health";

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_edges", _edges);
    }

    bool Pulsing() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::CanvasGroup> _edges;
    std::vector<engine::Ref<Collector>> _warned;
    float _pulseSecondsLeft = 0;

    bool Warned(const Collector& collector) const;
    void Warn(Collector& collector);
    void ShowPulse();
};
