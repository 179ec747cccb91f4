#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/pool.h"
#include "engine/async/event.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/particles/particle_values.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"
#include "engine/scene/curve.h"

namespace Engine {

/// Where new particles start and which way they fly. All shapes sit at the object, facing its forward axis.
enum class ParticleShape : std::uint8_t {
    /// From the centre, in every direction.
    Point,
    /// From anywhere inside `radius`, outwards.
    Sphere,
    /// From a disc of `radius` across the forward axis, spread up to `angle` degrees from it.
    Cone,
    /// From anywhere inside `boxSize`, along the forward axis.
    Box,
};

/// Whether living particles move with their object (Local) or stay where they were born (World).
enum class ParticleSpace : std::uint8_t { Local, World };

/// How a particle is drawn.
enum class ParticleLook : std::uint8_t {
    /// A square turned to the camera.
    Billboard,
    /// Drawn out behind the particle along its velocity, turned about that line towards the camera.
    Stretched,
    /// The system's `mesh`, lit as a mesh is, turned by the particle's rotation and scaled by its size.
    Mesh,
};

/// What happens once a stopped system's last particle has died.
enum class ParticleStopAction : std::uint8_t {
    None,
    /// Raises Stopped.
    Callback,
    /// Destroys the system's object.
    Destroy,
};

/// Particles born at one moment of each cycle.
struct ParticleBurst {
    static void Describe(TypeBuilder<ParticleBurst>& type);

    /// Seconds into the cycle.
    float time = 0.0F;
    int count = 10;
};

/// Emits, moves and ages particles in game time (stepped by the Particles service at the frame's Update point) and
/// hands them to the graphics as quads or meshes of its material. A cycle lasts `duration`; emission ends after one
/// unless the system loops. Stopping ends the emission, lets the living particles finish their lives, then takes the
/// stop action. Spawned from the pool it plays afresh each time, as a new instance would, and a despawn ends it
/// without a stop action.
class ParticleSystem final : public Component, public IPooled {
public:
    static void Describe(TypeBuilder<ParticleSystem>& type);

    ~ParticleSystem() override;

    /// One living particle, in the system's space.
    struct Particle {
        Vector3 position;
        /// Metres per second, before speed over life.
        Vector3 velocity;
        float age = 0.0F;
        float lifetime = 1.0F;
        float size = 1.0F;
        Color color = Color::White();
        /// For mesh particles: the turn at birth, in the system's space.
        Quaternion rotation{1.0F, 0.0F, 0.0F, 0.0F};
        /// The axis, picked at random, of the particle's own turn by `angle`; aligned particles turn about their
        /// forward axis instead.
        Vector3 axis{0.0F, 0.0F, 1.0F};
        /// Degrees at birth, and degrees per second after.
        float angle = 0.0F;
        float spin = 0.0F;
    };

    /// Seconds of one cycle.
    float duration = 5.0F;
    bool looping = true;
    /// Plays when the system first starts.
    bool playOnAwake = true;
    /// Living particles beyond this are not born.
    int maxParticles = 1000;

    /// Seconds.
    ValueRange startLifetime{5.0F};
    /// Metres per second along the shape's direction.
    ValueRange startSpeed{5.0F};
    /// Metres across.
    ValueRange startSize{1.0F};
    ColorRange startColor;
    /// Multiplies 9.81 m/s² of downward pull on the world's y axis.
    float gravity = 0.0F;

    /// Particles per second.
    float rateOverTime = 10.0F;
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Cone;
    /// Metres, for the sphere and the cone.
    float radius = 1.0F;
    /// Degrees from the forward axis, for the cone.
    float angle = 25.0F;
    /// Metres, for the box.
    Vector3 boxSize{1.0F};

    /// Each multiplies the start value by a curve over the life from 0 to 1; no keys leaves it unchanged.
    Curve sizeOverLife;
    Curve speedOverLife;
    ColorGradient colorOverLife;

    ParticleSpace simulationSpace = ParticleSpace::Local;

    std::shared_ptr<const Material> material;
    ParticleLook look = ParticleLook::Billboard;
    /// For stretched particles: the length in sizes, plus seconds of velocity.
    float lengthScale = 2.0F;
    float velocityScale = 0.0F;

    /// For mesh particles: the mesh, a content path as a MeshRenderer names one, drawn `startSize` times its own size
    /// with every sub-mesh in `material`.
    std::shared_ptr<Mesh> mesh;
    /// Degrees that each particle starts turned by about an axis of its own, picked at random.
    ValueRange startRotation{0.0F};
    /// Degrees per second that each particle keeps turning by about that axis.
    ValueRange rotationSpeed{0.0F};
    /// Points each particle's forward axis along its velocity, with its up axis as near the world's up as it goes;
    /// the rotation then turns it about its forward axis.
    bool alignToVelocity = false;

    ParticleStopAction stopAction = ParticleStopAction::None;
    /// Under the Callback stop action: after Stop (or the end of a cycle that does not loop), once the last particle
    /// has died.
    Event<> Stopped;

    /// Starts emitting from the start of a cycle; harmless while emitting.
    void Play();
    /// Ends the emission; the living particles finish their lives.
    void Stop();
    /// Removes every living particle at once.
    void Clear();
    /// True from Play until a stopped system's last particle has died.
    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return emitting; }

    /// Seconds into the current cycle.
    float GetTime() const { return time; }
    const std::vector<Particle>& GetParticles() const { return particles; }
    std::size_t GetParticleCount() const { return particles.size(); }

    /// Ages and moves the particles by `seconds` of game time, then emits those due in it.
    void Step(float seconds);

    /// From the system's space to the world.
    Vector3 ToWorld(Vector3 position) const;
    Vector3 ToWorldDirection(Vector3 direction) const;
    /// Where a mesh particle is drawn: its place, its turn at this point of its life and its size over life.
    Matrix4 GetMeshPlacement(const Particle& particle) const;

    /// Starts again from the first particle, as a new instance would: playing when it plays on awake.
    void OnSpawned() override;
    /// Ends at once: no particle lives on in the pool, and no stop action follows.
    void OnDespawned() override;

protected:
    void Enabled() override;
    void Disabled() override;
    void Start() override;

private:
    void Move(float seconds);
    void EmitOver(float from, float to, float seconds);
    void Emit(int count);
    void Finish();
    /// Back to before the first play.
    void Reset();

    std::vector<Particle> particles;
    Random random{0};
    float time = 0.0F;
    /// Fractions of a particle that the rate has owed so far.
    float owed = 0.0F;
    bool playing = false;
    bool emitting = false;
    bool seeded = false;
    bool registered = false;
};

}  // namespace Engine
