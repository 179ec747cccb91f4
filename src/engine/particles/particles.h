#pragma once

#include <vector>

#include "engine/async/ref.h"
#include "engine/render/draw_source.h"

namespace Engine {

class FrameLoop;
class ParticleSystem;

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

private:
    friend class ParticleSystem;

    static void Add(ParticleSystem& system);
    static void Remove(const ParticleSystem& system);
};

}  // namespace Engine
