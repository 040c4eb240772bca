#pragma once
// ChangeColor: a colour override for the renderer on its object, set once on the first frame
// from up to three named shader colours (an empty name sets nothing). Later changes of the
// fields have no effect.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class ChangeColor : public engine::Behaviour {
    ENGINE_COMPONENT(ChangeColor)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_colorMainShaderName", _colorMainShaderName);
        v("_colorMain", _colorMain);
        v("_specColorShaderName", _specColorShaderName);
        v("_specColorMain", _specColorMain);
        v("_emissionColorShaderName", _emissionColorShaderName);
        v("_emissionColorMain", _emissionColorMain);
    }

protected:
    void Start() override;

private:
    std::string _colorMainShaderName;
    engine::Color _colorMain;
    std::string _specColorShaderName;
    engine::Color _specColorMain;
    std::string _emissionColorShaderName = "_Emission";
    engine::Color _emissionColorMain{0, 0, 0, 0};
};
