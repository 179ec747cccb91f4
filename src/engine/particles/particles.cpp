#include "engine/particles/particles.h"

#include <algorithm>

#include "engine/async/clock.h"
#include "engine/async/scheduler.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

std::vector<Ref<ParticleSystem>>& Systems() {
    static std::vector<Ref<ParticleSystem>> list;
    return list;
}

bool (*drawnElsewhere)(const ParticleSystem&) = nullptr;

/// Puts a quad of the given half extents around `centre`, clockwise seen from the side that `right` and `up`
/// show the right way round.
void AddQuad(DynamicBatch& batch, Vector3 centre, Vector3 right, Vector3 up, Color color) {
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.push_back({centre - right - up, color, {0.0F, 0.0F}});
    batch.vertices.push_back({centre - right + up, color, {0.0F, 1.0F}});
    batch.vertices.push_back({centre + right + up, color, {1.0F, 1.0F}});
    batch.vertices.push_back({centre + right - up, color, {1.0F, 0.0F}});
    for (const std::uint32_t corner : {0U, 1U, 3U, 1U, 2U, 3U}) {
        batch.indices.push_back(base + corner);
    }
}

/// Reorders the quads of a blended batch far to near, so that nearer particles cover farther ones of every system.
void SortFarToNear(DynamicBatch& batch, Vector3 eye) {
    const std::size_t quads = batch.vertices.size() / 4;
    std::vector<std::pair<float, std::size_t>> order(quads);
    for (std::size_t quad = 0; quad < quads; ++quad) {
        const Vector3 centre = 0.5F * (batch.vertices[quad * 4].position + batch.vertices[quad * 4 + 2].position);
        order[quad] = {glm::distance(eye, centre), quad};
    }
    // Equals keep their order, so that a batch does not flicker between frames.
    std::ranges::sort(order, [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    std::vector<DynamicVertex> sorted;
    sorted.reserve(batch.vertices.size());
    for (const auto& [distance, quad] : order) {
        sorted.insert(sorted.end(), batch.vertices.begin() + static_cast<std::ptrdiff_t>(quad * 4),
                      batch.vertices.begin() + static_cast<std::ptrdiff_t>(quad * 4 + 4));
    }
    batch.vertices = std::move(sorted);
}

/// Reorders the copies of a blended batch far to near.
void SortFarToNear(InstancedBatch& batch, Vector3 eye) {
    std::vector<std::pair<float, std::size_t>> order(batch.instances.size());
    for (std::size_t copy = 0; copy < order.size(); ++copy) {
        order[copy] = {glm::distance(eye, Vector3(batch.instances[copy].model[3])), copy};
    }
    // Equals keep their order, so that a batch does not flicker between frames.
    std::ranges::sort(order, [](const auto& a, const auto& b) {
        return a.first > b.first || (a.first == b.first && a.second < b.second);
    });
    std::vector<MeshInstance> sorted;
    sorted.reserve(order.size());
    for (const auto& [distance, copy] : order) {
        sorted.push_back(batch.instances[copy]);
    }
    batch.instances = std::move(sorted);
}

/// A system that the camera may draw now, or null.
const ParticleSystem* Drawable(const Ref<ParticleSystem>& reference, const Camera& camera) {
    const ParticleSystem* system = reference.Get();
    if (system == nullptr || !system->IsActiveAndEnabled() || !system->material || system->GetParticleCount() == 0 ||
        !camera.cullingMask.Contains(system->GetObject().GetLayer()) ||
        (drawnElsewhere != nullptr && drawnElsewhere(*system))) {
        return nullptr;
    }
    return system;
}

/// One batch per material and layer, so that every system of one material costs one call where nothing of
/// another material lies between them; mesh particles go as copies, one batch per mesh, material and layer.
class ParticleDrawSource final : public IDrawSource {
public:
    void CollectDraws(const Camera& camera, std::vector<DynamicBatch>& batches) override {
        const Transform& eye = camera.GetTransform();
        const ParticleView view{eye.GetRight(), eye.GetUp(), eye.GetPosition()};
        const std::size_t first = batches.size();
        for (const Ref<ParticleSystem>& reference : Systems()) {
            const ParticleSystem* system = Drawable(reference, camera);
            if (system == nullptr || system->look == ParticleLook::Mesh) {
                continue;
            }
            const int layer = system->GetObject().GetLayer();
            auto found = std::find_if(
                batches.begin() + static_cast<std::ptrdiff_t>(first), batches.end(),
                [&](const DynamicBatch& batch) { return batch.material == system->material && batch.layer == layer; });
            if (found == batches.end()) {
                DynamicBatch& batch = batches.emplace_back();
                batch.material = system->material;
                batch.layer = layer;
                found = batches.end() - 1;
            }
            Particles::AddQuads(*system, view, *found);
        }
        for (auto batch = batches.begin() + static_cast<std::ptrdiff_t>(first); batch != batches.end(); ++batch) {
            if (batch->material->IsBlended()) {
                SortFarToNear(*batch, eye.GetPosition());
            }
        }
    }

    void CollectInstances(const Camera& camera, std::vector<InstancedBatch>& batches) override {
        const std::size_t first = batches.size();
        for (const Ref<ParticleSystem>& reference : Systems()) {
            const ParticleSystem* system = Drawable(reference, camera);
            if (system == nullptr || system->look != ParticleLook::Mesh || !system->mesh) {
                continue;
            }
            const int layer = system->GetObject().GetLayer();
            auto found = std::find_if(
                batches.begin() + static_cast<std::ptrdiff_t>(first), batches.end(), [&](const InstancedBatch& batch) {
                    return batch.mesh == system->mesh && batch.material == system->material && batch.layer == layer;
                });
            if (found == batches.end()) {
                InstancedBatch& batch = batches.emplace_back();
                batch.mesh = system->mesh;
                batch.material = system->material;
                batch.layer = layer;
                found = batches.end() - 1;
            }
            for (const ParticleSystem::Particle& particle : system->GetParticles()) {
                const Color color = particle.color * system->colorOverLife.Evaluate(particle.age / particle.lifetime);
                found->instances.push_back({system->GetMeshPlacement(particle), color});
            }
        }
        const Vector3 eye = camera.GetTransform().GetPosition();
        for (auto batch = batches.begin() + static_cast<std::ptrdiff_t>(first); batch != batches.end(); ++batch) {
            if (batch->material->IsBlended()) {
                SortFarToNear(*batch, eye);
            }
        }
    }
};

}  // namespace

void Particles::Attach(FrameLoop& loop) {
    loop.Add(FramePoint::Update, [] { StepAll(Scheduler::Current().GetClock().GetDeltaTime()); });
}

IDrawSource& Particles::GetDrawSource() {
    static ParticleDrawSource source;
    return source;
}

const std::vector<Ref<ParticleSystem>>& Particles::GetSystems() {
    return Systems();
}

void Particles::StepAll(float seconds) {
    // A system may destroy its object or enable another while stepping.
    const std::vector<Ref<ParticleSystem>> systems = Systems();
    for (const Ref<ParticleSystem>& system : systems) {
        if (ParticleSystem* live = system.Get(); live != nullptr && live->IsActiveAndEnabled()) {
            live->Step(seconds);
        }
    }
}

void Particles::AddQuads(const ParticleSystem& system, const ParticleView& view, DynamicBatch& batch) {
    // A camera looks along its right x up; so does a viewer from afar, and the quads face it the same way round.
    const Vector3 lookFromAfar = glm::cross(view.right, view.up);
    for (const ParticleSystem::Particle& particle : system.GetParticles()) {
        const float life = particle.age / particle.lifetime;
        const float half = 0.5F * view.sizeScale * particle.size *
                           (system.sizeOverLife.IsEmpty() ? 1.0F : system.sizeOverLife.Evaluate(life));
        const Color color = particle.color * system.colorOverLife.Evaluate(life);
        const Vector3 centre = system.ToWorld(particle.position);
        if (system.look == ParticleLook::Stretched) {
            const float speedFactor = system.speedOverLife.IsEmpty() ? 1.0F : system.speedOverLife.Evaluate(life);
            const Vector3 velocity = system.ToWorldDirection(particle.velocity) * speedFactor;
            const float speed = glm::length(velocity);
            const Vector3 towardEye = view.eye ? *view.eye - centre : -lookFromAfar;
            const Vector3 side = speed > 1e-5F ? Normalize(glm::cross(towardEye, velocity)) : Vector3(0.0F);
            if (side != Vector3(0.0F)) {
                // The head sits on the particle and the tail trails behind it.
                const Vector3 along = velocity / speed;
                const float length = 2.0F * half * system.lengthScale + speed * system.velocityScale;
                AddQuad(batch, centre - along * (0.5F * length), side * half, along * (0.5F * length), color);
                continue;
            }
        }
        AddQuad(batch, centre, view.right * half, view.up * half, color);
    }
}

void Particles::SetDrawnElsewhere(bool (*test)(const ParticleSystem& system)) {
    drawnElsewhere = test;
}

void Particles::Add(ParticleSystem& system) {
    Systems().emplace_back(system);
}

void Particles::Remove(const ParticleSystem& system) {
    std::erase_if(Systems(), [&system](const Ref<ParticleSystem>& other) { return other.Get() == &system || !other; });
}

}  // namespace Engine
