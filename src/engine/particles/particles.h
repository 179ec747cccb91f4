#pragma once

#include <optional>
#include <vector>

#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/render/draw_source.h"

namespace Engine {

class FrameLoop;
class ParticleSystem;

/// How the quads of billboard and stretched particles face their viewer.
struct ParticleView {
    Vector3 right{1.0F, 0.0F, 0.0F};
    Vector3 up{0.0F, 1.0F, 0.0F};
    /// Where the viewer stands; without it the viewer looks from afar along right x up, as at a screen.
    std::optional<Vector3> eye;
    /// Multiplies the particles' sizes.
    float sizeScale = 1.0F;
};

/// Steps every enabled particle system once a frame and draws them all. The application attaches it to its frame
/// loop and registers its draw source with the graphics.
class Particles {
public:
    /// Steps every playing system at the loop's Update point by the frame's game time.
    static void Attach(FrameLoop& loop);
    /// Gives the graphics one batch per material and layer, holding the quads of every system that shares them, and
    /// one instanced batch per mesh, material and layer for mesh particles.
    static IDrawSource& GetDrawSource();

    /// The enabled systems, in the order in which they were enabled.
    static const std::vector<Ref<ParticleSystem>>& GetSystems();
    /// Steps every playing system by `seconds` of game time.
    static void StepAll(float seconds);

    /// Appends the quads of the system's billboard and stretched particles to the batch, facing the view.
    static void AddQuads(const ParticleSystem& system, const ParticleView& view, DynamicBatch& batch);
    /// Leaves out of every camera's picture the systems that the test claims, which another source draws (as an
    /// interface draws those under its screen canvases). Null claims none.
    static void SetDrawnElsewhere(bool (*test)(const ParticleSystem& system));

private:
    friend class ParticleSystem;

    static void Add(ParticleSystem& system);
    static void Remove(const ParticleSystem& system);
};

}  // namespace Engine
