#pragma once
// Engine-private: applies every live size fitter and layout group, deepest objects first so a
// row sees the sizes of the rows inside it. The event system runs it before routing touches and
// the interface drawing before drawing.
namespace engine {

class LayoutPass {
public:
    static void Apply();
};

}  // namespace engine
