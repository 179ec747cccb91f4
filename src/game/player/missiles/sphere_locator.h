#pragma once

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/player/missiles/locator_result.h"

namespace Kestrova::Vortane::Game {

/// Finds the components of a kind within a sphere about an anchor, and hands each over when a front spreading from
/// the centre reaches it: after distance / (radius / expandDuration) seconds of game time, so that a result at the
/// full radius arrives after `expandDuration`. A result lies at its collider's point nearest the centre (the centre
/// itself when inside) and faces the centre (world up at the centre). Any number of searches may run at once; each
/// belongs to the locator and ends unfinished when its object is deactivated or destroyed: the rest is never
/// delivered, and its task is cancelled, which quietly ends whoever awaits it.
class SphereLocator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SphereLocator>& type) {
        type.Field("anchor", &SphereLocator::anchor)
            .Field("radius", &SphereLocator::radius)
            .Field("expandDuration", &SphereLocator::expandDuration)
            .Field("targetMask", &SphereLocator::targetMask)
            .Field("triggerInteraction", &SphereLocator::triggerInteraction)
            .Field("showLocatedArea", &SphereLocator::showLocatedArea)
            .Field("locatedAreaColor", &SphereLocator::locatedAreaColor)
            .Method("DrawLocatedArea", &SphereLocator::DrawLocatedArea);
    }

    static constexpr float FloatTolerance = Detail::locatorTolerance;

    /// Returns at once; nothing is delivered within the call, and a search that finds nothing is complete when the
    /// call returns. Results of one frame come in the overlap's order. A component destroyed while its result waits
    /// is dropped. Throws Error, in a sentence, without an anchor.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateAllWithinSphere(LocatedCallback<T> onLocatedCallback) {
        const Engine::Vector3 centre = GetCentre();
        std::vector<Detail::PendingResult<T>> pending;
        for (const Engine::Ref<Engine::Collider>& collider :
             Engine::Physics::Current().OverlapSphere(centre, radius, targetMask, triggerInteraction)) {
            const Engine::Ref<T> located(collider->GetObject().template GetComponentInParent<T>());
            if (!located) {
                continue;
            }
            const Engine::Vector3 point = collider->ClosestPoint(centre);
            pending.push_back({{located, collider, point, NormalTowards(centre, point)},
                               Detail::FrontDelay(glm::distance(centre, point), radius, expandDuration)});
        }
        return Detail::StartDelivery<T>(*this, std::move(pending), std::move(onLocatedCallback), true);
    }

    float Radius() const { return radius; }
    /// The anchor's world position; throws Error, in a sentence, without an anchor.
    Engine::Vector3 GetCentre() const;

    /// Draws the sphere in debug lines for one frame, when showLocatedArea is set.
    void DrawLocatedArea();

    /// The centre of every search, read at each call.
    Engine::Ref<Engine::Transform> anchor;
    /// Metres.
    float radius = 2.0F;
    /// Seconds of game time that the front takes to reach `radius`.
    float expandDuration = 0.5F;
    Engine::LayerMask targetMask;
    Engine::QueryTriggers triggerInteraction = Engine::QueryTriggers::UseGlobal;
    bool showLocatedArea = true;
    Engine::Color locatedAreaColor{0.0F, 1.0F, 0.0F, 0.1F};

private:
    /// From the point to the centre, of unit length; world up when they meet.
    static Engine::Vector3 NormalTowards(Engine::Vector3 centre, Engine::Vector3 point);
};

}  // namespace Kestrova::Vortane::Game
