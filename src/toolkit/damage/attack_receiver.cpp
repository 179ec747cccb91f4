/*
 * Carries attacks to a target: the first blow goes straight through, and each modifier becomes a
 * resolver that waits for updates. A resolver subscribes to the receiver's update event while it
 * is being built, so it must be given its target before the next update. The receiver keeps
 * single-tick resolvers in one list and the longer-running ones in another, and drops each when it
 * reports itself resolved.
 */
#include "toolkit/damage/attack_receiver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

// The three classes tried here are final, so the order of the casts does not matter. A resolver of
// some other class is still logged, as "another".
std::string_view ResolverName(const IAffectResolver& resolver) {
    if (dynamic_cast<const SingleHitResolver*>(&resolver) != nullptr) {
        return Engine::ShortTypeName(Engine::TypeName<SingleHitResolver>());
    }
    if (dynamic_cast<const TickingAffectResolver*>(&resolver) != nullptr) {
        return Engine::ShortTypeName(Engine::TypeName<TickingAffectResolver>());
    }
    if (dynamic_cast<const ContinuousAffectResolver*>(&resolver) != nullptr) {
        return Engine::ShortTypeName(Engine::TypeName<ContinuousAffectResolver>());
    }
    return "another";
}

}  // namespace

void SingleHitResolver::OnUpdate(float /*deltaTime*/) {
    GetTarget().SingleAffectWith(GetModifier().GetTick());
    MarkAsResolved();
}

// Starting with a whole period already elapsed makes the first update tick, however short it is. A
// frequency of 2 gives a delay of 0.5 seconds. The last initializer reads tickDelay, so that
// member must stay declared before timeSinceLastTick.
TickingAffectResolver::TickingAffectResolver(std::shared_ptr<const TickingAttackModifier> modifier,
                                             IResolversUpdater& updater)
    : AffectResolver(std::move(modifier), updater),
      timeToResolveLeft(GetModifier().GetOverallDuration()),
      tickDelay(1.0F / GetModifier().GetTicksFrequency()),
      timeSinceLastTick(tickDelay) {}

void TickingAffectResolver::OnUpdate(float deltaTime) {
    timeToResolveLeft -= deltaTime;
    timeSinceLastTick += deltaTime;
    if (timeSinceLastTick >= tickDelay) {
        GetTarget().SingleAffectWith(GetModifier().GetTick());
        // Takes off one period instead of clearing the time, so the surplus counts towards the
        // next tick. With a delay of 0.5 and updates of 0.25, the time reaches 0.75 and ticks,
        // leaving 0.25; then 0.5 and ticks, leaving 0; then 0.25, with no tick.
        timeSinceLastTick -= tickDelay;
    }
    if (timeToResolveLeft <= 0.0F) {
        MarkAsResolved();
    }
}

ContinuousAffectResolver::ContinuousAffectResolver(std::shared_ptr<const ContinuousAttackModifier> modifier,
                                                   IResolversUpdater& updater)
    : AffectResolver(std::move(modifier), updater), timeToResolveLeft(GetModifier().GetOverallDuration()) {}

void ContinuousAffectResolver::OnUpdate(float deltaTime) {
    timeToResolveLeft -= deltaTime;
    // Checked before dealing: a duration of 1 second with updates of 0.4 leaves 0.6, then 0.2,
    // then -0.2, so two updates deal damage and the third only resolves.
    if (timeToResolveLeft <= 0.0F) {
        MarkAsResolved();
        return;
    }
    GetTarget().SingleAffectWith(GetModifier().GetTick(deltaTime));
}

std::shared_ptr<IAffectResolver> AffectResolversFactory::GetResolverFor(
    std::shared_ptr<const AttackModifier> modifier) {
    // The static casts rely on the reported affect type alone. It matches the class as long as a
    // modifier derives from one of the three bases, which make GetAffectType final.
    switch (modifier->GetAffectType()) {
        case ModifierAffectType::Continuous:
            return std::make_shared<ContinuousAffectResolver>(
                std::static_pointer_cast<const ContinuousAttackModifier>(std::move(modifier)), resolversUpdater);
        case ModifierAffectType::Ticking:
            return std::make_shared<TickingAffectResolver>(
                std::static_pointer_cast<const TickingAttackModifier>(std::move(modifier)), resolversUpdater);
        case ModifierAffectType::SingleTick:
            return std::make_shared<SingleHitResolver>(
                std::static_pointer_cast<const SingleTickAttackModifier>(std::move(modifier)), resolversUpdater);
    }
    // The modifier can still be read here, since it is moved from only in cases that return.
    throw TypeMappingException(
        Engine::Format("Could not map AttackModifier AffectType '{0} to any of existing resolvers.'",
                       static_cast<int>(modifier->GetAffectType())));
}

void AttackReceiver::Created() {
    resolvingTarget = GetComponent<IAffectTarget>();
    if (!resolvingTarget) {
        Engine::Log::Error("Some kind of IAffectTarget implementation required for attack receiver: {0}",
                           GetObject().GetName());
    } else {
        resolvingTarget->OnAvailabilityChanged().Add(this, &AttackReceiver::SetActive);
    }
    resolversProvider = std::make_unique<AffectResolversFactory>(*this);
}

void AttackReceiver::SetActive(bool value) {
    if (value == isActive) {
        return;
    }
    // Stored before the event is raised, so a listener that asks IsActive gets the new value.
    isActive = value;
    OnActivenessChanged.Raise(value);
}

void AttackReceiver::TryReceiveAttack(const Attack& attackInfo) {
    if (!resolvingTarget) {
        return;
    }
    if (attackInfo.initialAttack) {
        resolvingTarget->InitialAffectWith(*attackInfo.initialAttack);
    }
    for (const AttackModifierEntry& entry : attackInfo.GetModifiers()) {
        std::shared_ptr<IAffectResolver> resolver = resolversProvider->GetResolverFor(entry.modifier);
        resolver->SetAffectTarget(resolvingTarget);
        Register(
            entry.modifier->GetAffectType() == ModifierAffectType::SingleTick ? singleHitResolvers : runningResolvers,
            std::move(resolver));
    }
}

void AttackReceiver::Register(std::vector<std::shared_ptr<IAffectResolver>>& list,
                              std::shared_ptr<IAffectResolver> resolver) {
    // Taken before the move below empties `resolver`, and used only to find the entry by address.
    // Capturing the shared pointer instead would let the resolver's own event keep it alive after
    // it leaves the list.
    IAffectResolver* registered = resolver.get();
    registered->OnResolved().Add(this, [&list, registered] {
        std::erase_if(list, [registered](const auto& kept) { return kept.get() == registered; });
    });
    list.push_back(std::move(resolver));
}

void DummyAffectTarget::InitialAffectWith(const InitialAttack& attack) {
    std::vector<std::string> kinds;
    kinds.reserve(attack.types.size());
    for (AttackModifierType kind : attack.types) {
        kinds.emplace_back(Engine::EnumName(kind));
    }
    Engine::Log::Info(std::string("Dummy target: received initial {0} damage of:") + "{1} types in {2} direction",
                      attack.damage, Engine::Join(kinds, ", "), Engine::ToText(attack.direction));
}

void DummyAffectTarget::SingleAffectWith(AttackTick tick) {
    Engine::Log::Info("Dummy target: received {0} damage of {1} type", tick.damage, tick.type);
}

// The resolvers above deal through SingleAffectWith, so their damage is logged without a
// resolver's name.
void DummyAffectTarget::AffectWith(AttackTick tick, IAffectResolver& resolver) {
    Engine::Log::Info("Dummy target: received {0} damage of {1} type from {2} resolver", tick.damage, tick.type,
                      ResolverName(resolver));
}

}  // namespace Kestrova::Vortane::Toolkit
