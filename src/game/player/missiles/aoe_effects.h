#pragma once

#include <memory>

#include "engine/scene/listener_list.h"
#include "engine/tween/tween.h"
#include "game/player/missiles/missile.h"

namespace Kestrova::Vortane::Game {

/// What happens where a missile stops: an effect that reaches the damage receivers around it through its sphere
/// locator and reports each through the hit callback, leaving the attack to the caller. An instance serves one
/// explosion.
class AoeEffect : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AoeEffect>& type) { (void)type; }

    struct EffectResult {
        ReceiverResults Results;
    };

    virtual Engine::Task<EffectResult> StartEffect(HitAction onHit, StopAction onStop) = 0;

protected:
    AoeEffect() = default;

    /// The effect's locator; throws Error, in a sentence, when it has none.
    SphereLocator& GetLocator(const Engine::Ref<SphereLocator>& locator) const;
};

/// A blast: it reaches the receivers within its locator's radius outward from the centre, each once, and stops at
/// the first collider of its stopping layers that the front reaches. Receivers that the front reaches in a later frame
/// than that collider are not hit.
class Exploder final : public AoeEffect {
public:
    static void Describe(Engine::TypeBuilder<Exploder>& type) {
        type.Base<AoeEffect>()
            .Field("locator", &Exploder::locator)
            .Field("stoppingLayers", &Exploder::stoppingLayers)
            .Field("explosionFx", &Exploder::explosionFx)
            .Field("hitFx", &Exploder::hitFx);
    }

    /// Ends when the search has delivered everything or the blast has stopped, whichever comes first.
    Engine::Task<EffectResult> StartEffect(HitAction onHit, StopAction onStop) override;

    Engine::Ref<SphereLocator> locator;
    Engine::LayerMask stoppingLayers;
    /// Spawned where the blast starts.
    Engine::Template<DespawnParticles> explosionFx;
    /// Spawned at each receiver hit and where the blast stops.
    Engine::Template<DespawnParticles> hitFx;

private:
    struct Blast {
        bool stopped = false;
        ReceiverResults exploded;
        /// Completed by the stop or by the end of the search, whichever comes first.
        Engine::CompletionSource<> end;
        HitAction onHit;
        StopAction onStop;
    };

    void TryExplode(Blast& blast, const TransformResult& located) const;
    Engine::FireAndForget EndWithSearch(Engine::Task<TransformResults> search, std::shared_ptr<Blast> blast);
};

/// A bubble that shows up, rises, gathers the receivers around it onto a turning ring, and bursts: then every pulled
/// receiver is reported, once for each collider it was found through.
class BubbleSphere final : public AoeEffect {
public:
    static void Describe(Engine::TypeBuilder<BubbleSphere>& type) {
        type.Base<AoeEffect>()
            .Field("locator", &BubbleSphere::locator)
            .Field("flightHeight", &BubbleSphere::flightHeight)
            .Field("flightDuration", &BubbleSphere::flightDuration)
            .Field("revolvingSpeed", &BubbleSphere::revolvingSpeed)
            .Field("revolvingSensitivity", &BubbleSphere::revolvingSensitivity)
            .Field("anchorDegreesStep", &BubbleSphere::anchorDegreesStep)
            .Field("anchorRadius", &BubbleSphere::anchorRadius)
            .Field("postDelay", &BubbleSphere::postDelay)
            .Field("appearingFx", &BubbleSphere::appearingFx)
            .Field("pullFx", &BubbleSphere::pullFx)
            .Field("explosionFx", &BubbleSphere::explosionFx)
            .Field("onExplosion", &BubbleSphere::onExplosion);
    }

    struct SphereLaunchInfo {
        ReceiverResults PulledReceivers;
        /// Degrees.
        float CurrentAnchorRotation = 0.0F;
    };

    /// Ignores `onStop`.
    Engine::Task<EffectResult> StartEffect(HitAction onHit, StopAction onStop) override;

    Engine::Ref<SphereLocator> locator;
    /// Metres that the bubble rises, varied by up to a fifth either way.
    float flightHeight = 0.0F;
    /// Seconds of the rise, varied likewise.
    float flightDuration = 0.0F;
    /// Degrees per second of the ring of pulled receivers.
    float revolvingSpeed = 210.0F;
    /// The share of the way to its slot that a pulled receiver covers each frame, from 0 to 1.
    float revolvingSensitivity = 0.8F;
    /// Degrees between neighbouring slots.
    float anchorDegreesStep = 45.0F;
    /// Metres from the bubble to its ring.
    float anchorRadius = 0.4F;
    /// Seconds of real time after the burst before the effect completes.
    float postDelay = 0.7F;
    Engine::Template<DespawnParticles> appearingFx;
    Engine::Template<DespawnParticles> pullFx;
    Engine::Template<DespawnParticles> explosionFx;
    Engine::ListenerList onExplosion;

protected:
    /// Hides the bubble at zero scale until it starts, keeping the template's scale to grow back to.
    void Created() override;
    void Update() override;

private:
    void TryPullResult(const TransformResult& located);

    Engine::Vector3 initialScale{1.0F};
    std::shared_ptr<SphereLaunchInfo> lastLaunchInfo;
};

/// The enemies' melee hit detector: while enabled it repeats searches with its locators, a frame apart, and reports
/// each receiver they reach once per enabling; a hit (unless piercing) or a stopping collider disables it.
class Hitter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Hitter>& type) {
        type.Field("locators", &Hitter::locators)
            .Field("stoppingLayers", &Hitter::stoppingLayers)
            .Field("hitFx", &Hitter::hitFx)
            .Field("isPiercing", &Hitter::isPiercing);
    }

    /// Starts a hit loop with a hit list of its own; enabling twice runs two.
    void EnableHitting(HitAction onHit, StopAction onStop);
    void DisableHitting() { isEnabled = false; }
    bool IsHitting() const { return isEnabled; }

    std::vector<Engine::Ref<SphereLocator>> locators;
    Engine::LayerMask stoppingLayers;
    /// A new instance for each hit, not pooled: it must remove itself.
    Engine::Template<Engine::Object> hitFx;
    bool isPiercing = false;

protected:
    void Destroyed() override { isEnabled = false; }

private:
    Engine::FireAndForget HitLoop(HitAction onHit, StopAction onStop);
    void SpawnHitFx(Engine::Vector3 position) const;

    bool isEnabled = false;
};

}  // namespace Kestrova::Vortane::Game
