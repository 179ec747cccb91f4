#pragma once

#include <memory>

namespace Engine {

/// An OpenGL ES 3.0 context without a window, for drawing offscreen: tests, scripted runs and benchmarks. It is
/// current on the calling thread from its making to its end.
class OffscreenContext {
public:
    /// Throws Error, in one sentence, when the system offers no OpenGL ES 3.0 through EGL.
    OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;
    ~OffscreenContext();

private:
    struct Native;
    std::unique_ptr<Native> native;
};

}  // namespace Engine
