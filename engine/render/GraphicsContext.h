#pragma once
// The link between the platform window and the renderer. The window calls Attach once its
// OpenGL 3.3 core or OpenGL ES 3.0 context is current and Detach before destroying it; everything
// the renderer made on the GPU is freed at Detach. Without an attached context nothing touches
// OpenGL.
#include <string>

namespace engine {

class GraphicsContext {
public:
    // False with a message when the context is older than OpenGL 3.3 (ES: 3.0) or a shader fails
    // to build;
    // nothing is attached then.
    static bool Attach(std::string& error);
    static void Detach();
    static bool Attached();
    // The current context draws on the CPU (llvmpipe, softpipe and the like), where every
    // multisample costs a share of the frame.
    static bool SoftwareRenderer();
};

}  // namespace engine
