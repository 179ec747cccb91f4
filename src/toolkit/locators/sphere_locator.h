#pragma once

#include <utility>

#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "toolkit/locators/locator_result.h"

namespace Kestrova::Vortane::Toolkit {

/// Finds the components of a kind around an anchor with sphere overlaps, over a duration: an expanding search grows
/// the sphere once a frame, a delayed one queries the full sphere once and releases each result, nearest first, when
/// a front spreading from the anchor reaches it. A result lies at its collider's point nearest the anchor, facing
/// the anchor.
class SphereLocator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<SphereLocator>& type) {
        type.Field("locationAnchor", &SphereLocator::locationAnchor)
            .Field("expandRadius", &SphereLocator::expandRadius)
            .Field("expandDuration", &SphereLocator::expandDuration)
            .Field("locationMask", &SphereLocator::locationMask)
            .Field("triggerInteraction", &SphereLocator::triggerInteraction)
            .Field("showLocationArea", &SphereLocator::showLocationArea)
            .Field("locationAreaColor", &SphereLocator::locationAreaColor)
            .Method("DrawLocationArea", &SphereLocator::DrawLocationArea);
    }

    static constexpr float FloatTolerance = Detail::locatorTolerance;

    /// `locateDuplicates` reports every distinct collider of a component rather than the component once. A missing
    /// anchor fails the task; the call itself does not throw.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateExpanding(LocatedCallback<T> onLocated, bool locateDuplicates) {
        return Detail::LocateExpanding<T>(*this, Overlap<T>(locateDuplicates), std::move(onLocated));
    }
    /// A component destroyed before the front reaches it is skipped.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateDelayed(LocatedCallback<T> onLocated, bool locateDuplicates) {
        return Detail::LocateDelayed<T>(*this, Overlap<T>(locateDuplicates), std::move(onLocated));
    }

    float GetLocationRadius() const { return expandRadius; }
    float GetSearchReach() const { return expandRadius; }
    float GetSearchDuration() const { return expandDuration; }
    /// Throws Error, in a sentence, without an anchor.
    Engine::Vector3 GetAnchorPosition() const;

    /// Draws the reach round the anchor in debug lines for one frame, when showLocationArea is set.
    void DrawLocationArea();

    /// The centre of every query, read anew at each.
    Engine::Ref<Engine::Transform> locationAnchor;
    /// The full radius of a search, in metres.
    float expandRadius = 1.0F;
    /// Seconds of game time that a search takes to reach its full radius.
    float expandDuration = 1.0F;
    Engine::LayerMask locationMask;
    Engine::QueryTriggers triggerInteraction = Engine::QueryTriggers::UseGlobal;
    bool showLocationArea = true;
    Engine::Color locationAreaColor{0.0F, 1.0F, 0.0F, 0.5F};

private:
    template <class T>
    auto Overlap(bool locateDuplicates) {
        return [this, locateDuplicates](LocatorResults<T>& results, float radius) {
            AppendOverlappingTo(results, radius, locateDuplicates);
        };
    }

    /// Appends what one overlap finds and gives (the first appended index, the count after appending).
    template <class T>
    std::pair<std::size_t, std::size_t> AppendOverlappingTo(LocatorResults<T>& results, float radius,
                                                            bool appendDuplicates) {
        const std::size_t start = results.size();
        const Engine::Vector3 centre = GetAnchorPosition();
        for (const Engine::Ref<Engine::Collider>& collider :
             Engine::Physics::Current().OverlapSphere(centre, radius, locationMask, triggerInteraction)) {
            const Engine::Ref<T> located = collider->GetObject().GetComponentInParent<T>();
            if (located && Detail::ShouldAppendResult(collider, located, results, appendDuplicates)) {
                const Engine::Vector3 point = collider->ClosestPoint(centre);
                results.push_back({located, collider, point, Engine::Normalize(centre - point)});
            }
        }
        return {start, results.size()};
    }
};

}  // namespace Kestrova::Vortane::Toolkit
