/*
 * Simulates one emitter: a step ages and moves the living particles, then walks the elapsed time
 * through the emission cycle and creates those due. Two flags steer it: emitting allows births,
 * while playing keeps the steps going until the last particle is gone. Play sets both, Stop clears
 * only emitting, and Finish clears playing and carries out the stop action. Particles are stored
 * in the simulation space, so gravity and births are converted into it and the drawing helpers
 * convert out of it.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/settings_asset.h"
#include "engine/particles/particles.h"
#include "engine/render/render_assets.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

/// Metres per second squared of a gravity of 1.
constexpr float standardGravity = 9.81F;
/// A shorter cycle would make a long frame loop over and over for nothing.
constexpr float shortestCycle = 0.01F;

/// Systems made one after another scatter their particles differently.
std::uint64_t NextSeed() {
    // The count starts from the same value in every run, so systems that first play in the same
    // order get the same seeds again.
    static std::uint64_t seed = 0x5EEDULL;
    return ++seed;
}

float OverLife(const Curve& curve, float life) {
    return curve.IsEmpty() ? 1.0F : curve.Evaluate(life);
}

}  // namespace

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
    type.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("shape", &ParticleSystem::shape)
        .Field("radius", &ParticleSystem::radius)
        .Field("angle", &ParticleSystem::angle)
        .Field("boxSize", &ParticleSystem::boxSize)
        .Field("sizeOverLife", &ParticleSystem::sizeOverLife)
        .Field("speedOverLife", &ParticleSystem::speedOverLife)
        .Field("colorOverLife", &ParticleSystem::colorOverLife)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("material", &ParticleSystem::material)
        .Field("look", &ParticleSystem::look)
        .Field("lengthScale", &ParticleSystem::lengthScale)
        .Field("velocityScale", &ParticleSystem::velocityScale)
        .Field("mesh", &ParticleSystem::mesh)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
        .Field("alignToVelocity", &ParticleSystem::alignToVelocity)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear);
}

ParticleSystem::~ParticleSystem() {
    // The registered flag makes this harmless when the system has already been disabled.
    Disabled();
}

void ParticleSystem::Play() {
    // Playing again does not restart a running cycle. After Stop it does, and particles still
    // alive stay among the new ones.
    if (emitting) {
        return;
    }
    // Seeded once only: a replay or a reuse from the pool continues the random sequence instead of
    // repeating the first play.
    if (!seeded) {
        random.Seed(NextSeed());
        seeded = true;
    }
    playing = true;
    emitting = true;
    time = 0.0F;
    owed = 0.0F;
}

void ParticleSystem::Stop() {
    // The stop action is left to a later Step, even when no particle is alive, so it does not run
    // inside this call.
    emitting = false;
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Step(float seconds) {
    if (!playing || seconds <= 0.0F) {
        return;
    }
    // Moving comes before emitting, so particles born in this step keep age 0 and their starting
    // place until the next one.
    Move(seconds);
    // A cycle of 0 would give spans of 0: remaining would not shrink, and a looping system would
    // not leave the loop.
    const float cycle = std::max(duration, shortestCycle);
    float remaining = seconds;
    while (emitting && remaining > 0.0F) {
        // A step that crosses the cycle's end is split there. With a cycle of 5, a time of 4.9 and
        // a step of 0.3, it emits over 4.9 to 5 and then over 0 to 0.2, so a burst at 0 is not
        // missed.
        const float span = std::min(remaining, cycle - time);
        EmitOver(time, time + span, span);
        time += span;
        remaining -= span;
        if (time >= cycle) {
            if (looping) {
                time = 0.0F;
            } else {
                time = cycle;
                emitting = false;
            }
        }
    }
    // Finish stays last, because its handlers may play the system again or its object may be
    // destroyed.
    if (!emitting && particles.empty()) {
        Finish();
    }
}

Vector3 ParticleSystem::ToWorld(Vector3 position) const {
    return simulationSpace == ParticleSpace::Local ? GetTransform().TransformPoint(position) : position;
}

Vector3 ParticleSystem::ToWorldDirection(Vector3 direction) const {
    return simulationSpace == ParticleSpace::Local ? GetTransform().TransformDirection(direction) : direction;
}

Matrix4 ParticleSystem::GetMeshPlacement(const Particle& particle) const {
    const float scale = particle.size * OverLife(sizeOverLife, particle.age / particle.lifetime);
    // An angle of 30 with a spin of 90 has reached 210 degrees at age 2. It is worked out from the
    // age, so no turn has to be stored per step.
    const float degrees = particle.angle + particle.spin * particle.age;
    Quaternion turn;
    if (alignToVelocity) {
        // A particle at rest has no way to face, and keeps the world's.
        turn = LookRotation(ToWorldDirection(particle.velocity)) * AngleAxis(degrees, Vector3Forward());
    } else {
        turn = particle.rotation * AngleAxis(degrees, particle.axis);
        // World particles took the object's rotation at birth; local ones follow the object's
        // present rotation.
        if (simulationSpace == ParticleSpace::Local) {
            turn = GetTransform().GetRotation() * turn;
        }
    }
    return TransformMatrix(ToWorld(particle.position), turn, Vector3(scale));
}

void ParticleSystem::OnSpawned() {
    // Play does nothing while emitting is set, so the old state has to go first.
    Reset();
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDespawned() {
    Reset();
}

void ParticleSystem::Reset() {
    // The flags are cleared directly, without Finish, so no stop action runs. The registration and
    // the seeding are kept.
    particles.clear();
    playing = false;
    emitting = false;
    time = 0.0F;
    owed = 0.0F;
}

void ParticleSystem::Enabled() {
    // Particles::Add does not look for duplicates, and a system listed twice would be stepped
    // twice a frame.
    if (!registered) {
        Particles::Add(*this);
        registered = true;
    }
}

void ParticleSystem::Disabled() {
    if (registered) {
        Particles::Remove(*this);
        registered = false;
    }
}

void ParticleSystem::Start() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Move(float seconds) {
    // The dead go before the curves are read, so age / lifetime stays below 1 there. With a
    // lifetime of 1, an age of 0.95 and a step of 0.1, the particle is removed.
    std::erase_if(particles, [seconds](Particle& particle) {
        particle.age += seconds;
        return particle.age >= particle.lifetime;
    });
    Vector3 pull(0.0F, -standardGravity * gravity, 0.0F);
    if (simulationSpace == ParticleSpace::Local) {
        // Gravity points down in the world, so for local particles it is turned into the object's
        // space and stays downward when the object tilts.
        pull = GetTransform().InverseTransformDirection(pull);
    }
    for (Particle& particle : particles) {
        particle.velocity += pull * seconds;
        // The curve scales only this movement and not the stored velocity; otherwise its factor
        // would compound from step to step.
        particle.position += particle.velocity * (OverLife(speedOverLife, particle.age / particle.lifetime) * seconds);
    }
}

void ParticleSystem::EmitOver(float from, float to, float seconds) {
    // At 10 per second, a span of 0.25 owes 2.5: two are born and 0.5 is carried, so the next such
    // span gives three.
    owed += std::max(rateOverTime, 0.0F) * seconds;
    const float whole = std::floor(owed);
    owed -= whole;
    int count = static_cast<int>(whole);
    for (const ParticleBurst& burst : bursts) {
        // The end is left out so that a burst on the border of two spans fires once, in the later
        // one. A burst at or after the cycle's end does not fire.
        if (burst.time >= from && burst.time < to) {
            count += std::max(burst.count, 0);
        }
    }
    Emit(count);
}

void ParticleSystem::Emit(int count) {
    const auto limit = static_cast<std::size_t>(std::max(maxParticles, 0));
    if (count <= 0 || particles.size() >= limit) {
        return;
    }
    // Births above the limit are dropped, not postponed: with 995 alive of 1000 and 20 due, five
    // are born.
    count = static_cast<int>(std::min(static_cast<std::size_t>(count), limit - particles.size()));
    const Transform& transform = GetTransform();
    for (int i = 0; i < count; ++i) {
        Vector3 position(0.0F);
        Vector3 direction(0.0F, 0.0F, 1.0F);
        switch (shape) {
            case ParticleShape::Point:
                direction = random.OnUnitSphere();
                break;
            case ParticleShape::Sphere:
                direction = random.OnUnitSphere();
                // The cube root spreads the particles evenly through the volume: a value of 0.125
                // gives half the radius, which encloses an eighth of the sphere.
                position = direction * (radius * std::cbrt(random.Value()));
                break;
            case ParticleShape::Cone: {
                // The farther from the centre a particle starts, the wider it leans, up to the angle at the rim.
                const Vector2 disc = random.InsideUnitCircle();
                const float out = glm::length(disc);
                // With an angle of 25, a start halfway out leans 12.5 degrees.
                const float lean = glm::radians(std::clamp(angle, 0.0F, 90.0F)) * out;
                // At the very centre there is no direction to divide out, and the particle flies
                // straight ahead.
                const Vector2 across = out > 1e-6F ? disc / out : Vector2(0.0F);
                position = Vector3(disc * radius, 0.0F);
                direction = Vector3(across * std::sin(lean), std::cos(lean));
                break;
            }
            case ParticleShape::Box:
                position = (Vector3(random.Value(), random.Value(), random.Value()) - 0.5F) * boxSize;
                break;
        }
        Particle& particle = particles.emplace_back();
        const float speed = startSpeed.Pick(random);
        // World particles take the object's place and heading once, at birth; later movement of
        // the object does not reach them.
        if (simulationSpace == ParticleSpace::World) {
            particle.position = transform.TransformPoint(position);
            particle.velocity = transform.TransformDirection(direction) * speed;
        } else {
            particle.position = position;
            particle.velocity = direction * speed;
        }
        // The lifetime is a divisor wherever life is worked out, so it must stay above zero.
        particle.lifetime = std::max(startLifetime.Pick(random), 1e-4F);
        particle.size = startSize.Pick(random);
        particle.color = startColor.Pick(random);
        if (look == ParticleLook::Mesh) {
            // Quads do not turn, so they draw nothing from the random source for it.
            if (simulationSpace == ParticleSpace::World) {
                particle.rotation = transform.GetRotation();
            }
            particle.axis = random.OnUnitSphere();
            particle.angle = startRotation.Pick(random);
            particle.spin = rotationSpeed.Pick(random);
        }
    }
}

void ParticleSystem::Finish() {
    // Cleared before the handlers run, so that one of them can call Play without having it undone
    // here.
    playing = false;
    if (stopAction == ParticleStopAction::Callback) {
        Stopped.Raise();
    } else if (stopAction == ParticleStopAction::Destroy) {
        Destroy(GetObject());
    }
}

}  // namespace Engine
