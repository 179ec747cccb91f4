#pragma once

#include <memory>
#include <vector>

#include "engine/async/event.h"
#include "engine/async/ref.h"
#include "engine/core/errors.h"
#include "engine/scene/component.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Toolkit {

class IAffectResolver;

/// What can be hit: the game's damageable components, beside an AttackReceiver on the same object.
class IAffectTarget {
public:
    virtual ~IAffectTarget() = default;

    /// Raised with true when the target becomes able to take attacks, with false when it stops.
    virtual Engine::Event<bool>& OnAvailabilityChanged() = 0;
    virtual bool IsActiveTarget() const = 0;
    /// The first blow of an attack.
    virtual void InitialAffectWith(const InitialAttack& attack) = 0;
    /// One later piece of damage.
    virtual void SingleAffectWith(AttackTick tick) = 0;
    /// One later piece of damage with the resolver that dealt it.
    virtual void AffectWith(AttackTick tick, IAffectResolver& resolver) = 0;
};

/// Deals one modifier's damage to a target over the updates it hears.
class IAffectResolver {
public:
    virtual ~IAffectResolver() = default;

    virtual Engine::Event<>& OnStarted() = 0;
    virtual Engine::Event<>& OnResolved() = 0;
    virtual bool IsResolved() const = 0;
    virtual void SetAffectTarget(Engine::Ref<IAffectTarget> target) = 0;
};

/// Raises the updates that resolvers deal their damage in, with the elapsed seconds since the previous one.
class IResolversUpdater {
public:
    virtual ~IResolversUpdater() = default;

    virtual Engine::Event<float>& OnResolversUpdate() = 0;
};

class IAffectResolversProvider {
public:
    virtual ~IAffectResolversProvider() = default;

    virtual std::shared_ptr<IAffectResolver> GetResolverFor(std::shared_ptr<const AttackModifier> modifier) = 0;
};

/// A modifier's kind of affect that no resolver serves.
class TypeMappingException : public Engine::Error {
public:
    using Error::Error;
};

/// The common part of the resolvers: it listens to its updater from construction until it is resolved, and is
/// unresolved from its first update until it finishes.
template <class Modifier>
class AffectResolver : public IAffectResolver,
                       public Engine::Referable,
                       public std::enable_shared_from_this<AffectResolver<Modifier>> {
public:
    AffectResolver(std::shared_ptr<const Modifier> modifier, IResolversUpdater& updater)
        : attackModifier(std::move(modifier)), updater(updater) {
        updater.OnResolversUpdate().Add(this, &AffectResolver::Update);
    }

    Engine::Event<>& OnStarted() override { return started; }
    Engine::Event<>& OnResolved() override { return resolved; }
    bool IsResolved() const override { return isResolved; }
    void SetAffectTarget(Engine::Ref<IAffectTarget> target) override { affectTarget = target; }
    int GetUpdateCount() const { return updateCounter; }

protected:
    virtual void OnUpdate(float deltaTime) = 0;

    /// Stops listening and tells who waits, who may release the resolver.
    void MarkAsResolved() {
        updater.OnResolversUpdate().Remove(this, &AffectResolver::Update);
        SetResolved(true);
    }

    const Modifier& GetModifier() const { return *attackModifier; }
    IAffectTarget& GetTarget() const { return *affectTarget; }

private:
    void Update(float deltaTime) {
        // Whoever hears it resolved may release it: it keeps itself to the end of its update.
        const auto keep = this->weak_from_this().lock();
        ++updateCounter;
        if (updateCounter == 1) {
            SetResolved(false);
        }
        OnUpdate(deltaTime);
    }
    void SetResolved(bool value) {
        isResolved = value;
        (value ? resolved : started).Raise();
    }

    std::shared_ptr<const Modifier> attackModifier;
    IResolversUpdater& updater;
    Engine::Ref<IAffectTarget> affectTarget;
    Engine::Event<> started;
    Engine::Event<> resolved;
    bool isResolved = true;
    int updateCounter = 0;
};

/// Deals a single-tick modifier's tick on the first update.
class SingleHitResolver final : public AffectResolver<SingleTickAttackModifier> {
public:
    using AffectResolver::AffectResolver;

protected:
    void OnUpdate(float deltaTime) override;
};

/// Ticks at once, then once per period for the modifier's duration: at most one tick per update, so a long update
/// leaves its surplus to the following ones. The update that resolves it may still tick.
class TickingAffectResolver final : public AffectResolver<TickingAttackModifier> {
public:
    TickingAffectResolver(std::shared_ptr<const TickingAttackModifier> modifier, IResolversUpdater& updater);

protected:
    void OnUpdate(float deltaTime) override;

private:
    float timeToResolveLeft;
    float tickDelay;
    float timeSinceLastTick;
};

/// Deals damage at every update by its length, for the modifier's duration; the update that ends it deals none.
class ContinuousAffectResolver final : public AffectResolver<ContinuousAttackModifier> {
public:
    ContinuousAffectResolver(std::shared_ptr<const ContinuousAttackModifier> modifier, IResolversUpdater& updater);

protected:
    void OnUpdate(float deltaTime) override;

private:
    float timeToResolveLeft;
};

/// Makes the resolver that serves a modifier's kind of affect.
class AffectResolversFactory final : public IAffectResolversProvider {
public:
    explicit AffectResolversFactory(IResolversUpdater& updater) : resolversUpdater(updater) {}

    /// Throws TypeMappingException for a kind of affect that no resolver serves.
    std::shared_ptr<IAffectResolver> GetResolverFor(std::shared_ptr<const AttackModifier> modifier) override;

private:
    IResolversUpdater& resolversUpdater;
};

/// What weapons and projectiles hit: it hands the first blow of an attack to the target on its object at once, and
/// turns each modifier into a resolver that deals its damage whenever `OnResolversUpdate` is raised. The toolkit
/// raises it nowhere, so modifiers alone deal no damage.
class AttackReceiver final : public Engine::Component, public IResolversUpdater {
public:
    static void Describe(Engine::TypeBuilder<AttackReceiver>& type) { (void)type; }

    /// Raised when IsActive changes, with the new value.
    Engine::Event<bool> OnActivenessChanged;

    /// Does not ask IsActive: the callers choose whom they attack. Without a target it does nothing. A modifier that
    /// no resolver serves throws TypeMappingException, after the blow and the modifiers before it went through.
    void TryReceiveAttack(const Attack& attackInfo);

    /// False until the target first reports a change.
    bool IsActive() const { return isActive; }
    void SetActive(bool value);

    Engine::Event<float>& OnResolversUpdate() override { return resolversUpdate; }

    std::size_t CountSingleHitResolvers() const { return singleHitResolvers.size(); }
    std::size_t CountRunningResolvers() const { return runningResolvers.size(); }

protected:
    void Created() override;

private:
    void Register(std::vector<std::shared_ptr<IAffectResolver>>& list, std::shared_ptr<IAffectResolver> resolver);

    Engine::Event<float> resolversUpdate;
    std::unique_ptr<IAffectResolversProvider> resolversProvider;
    std::vector<std::shared_ptr<IAffectResolver>> singleHitResolvers;
    std::vector<std::shared_ptr<IAffectResolver>> runningResolvers;
    Engine::Ref<IAffectTarget> resolvingTarget;
    bool isActive = false;
};

/// A stand-in target for trying attacks out in a scene: it takes every attack and logs it.
class DummyAffectTarget final : public Engine::Component, public IAffectTarget {
public:
    static void Describe(Engine::TypeBuilder<DummyAffectTarget>& type) { (void)type; }

    Engine::Event<bool>& OnAvailabilityChanged() override { return availabilityChanged; }
    bool IsActiveTarget() const override { return true; }
    void InitialAffectWith(const InitialAttack& attack) override;
    void SingleAffectWith(AttackTick tick) override;
    void AffectWith(AttackTick tick, IAffectResolver& resolver) override;

protected:
    void Start() override { availabilityChanged.Raise(true); }

private:
    Engine::Event<bool> availabilityChanged;
};

}  // namespace Kestrova::Vortane::Toolkit
