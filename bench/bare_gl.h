#pragma once

#include <memory>

#include "bench/render_scene.h"

namespace Bench {

/// The same frame drawn the plain way, with the renderer's own shaders: one call per mesh, skinning on the processor,
/// the shadow map and multisampling by hand. It reads the scene's meshes, placements and colours once and draws into
/// the current context.
class BareGl {
public:
    BareGl(const RenderScene& scene, int width, int height);
    BareGl(const BareGl&) = delete;
    BareGl& operator=(const BareGl&) = delete;
    ~BareGl();

    void Draw(bool shadows, int samples);
    /// A checksum of the picture, to see that both draw the same.
    std::uint64_t HashPicture();

    struct State;

private:
    std::unique_ptr<State> state;
};

}  // namespace Bench
