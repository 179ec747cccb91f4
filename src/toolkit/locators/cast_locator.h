#pragma once

#include <utility>

#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "toolkit/locators/cast_shapes.h"
#include "toolkit/locators/locator_result.h"

namespace Kestrova::Vortane::Toolkit {

/// Finds the components of a kind that a shape swept from an anchor reaches, over a duration: an expanding search
/// sweeps a growing distance once a frame, a delayed one sweeps once and releases each result when a front moving
/// out from the anchor reaches it. Any number of searches may run at once; each ends when its time has run out, or
/// with the locator.
class CastLocator : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CastLocator>& type) {
        type.Field("locationAnchor", &CastLocator::locationAnchor)
            .Field("castDistance", &CastLocator::castDistance)
            .Field("castDuration", &CastLocator::castDuration)
            .Field("locationMask", &CastLocator::locationMask)
            .Field("triggerInteraction", &CastLocator::triggerInteraction)
            .Field("castAll", &CastLocator::castAll)
            .Field("showLocationArea", &CastLocator::showLocationArea)
            .Field("locationAreaColor", &CastLocator::locationAreaColor)
            .Method("DrawLocationArea", &CastLocator::DrawLocationArea);
    }

    static constexpr float FloatTolerance = Detail::locatorTolerance;

    /// An expanding search along a fixed direction, which need not be of unit length. `locateDuplicates` reports
    /// every distinct collider of a component rather than the component once. A missing anchor fails the task.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateExpandingInDirection(Engine::Vector3 direction, LocatedCallback<T> onLocated,
                                                               bool locateDuplicates) {
        return Detail::LocateExpanding<T>(*this, Sweep<T>(direction, locateDuplicates), std::move(onLocated));
    }
    /// Towards a point, in the direction from the anchor taken now; throws at once without an anchor.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateExpandingTowardsPoint(Engine::Vector3 pointPosition,
                                                                LocatedCallback<T> onLocated, bool locateDuplicates) {
        return LocateExpandingInDirection<T>(pointPosition - GetAnchorPosition(), std::move(onLocated),
                                             locateDuplicates);
    }
    /// Towards a point, in the direction from wherever the anchor is at each step.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateExpandingFollowingPoint(Engine::Vector3 pointPosition,
                                                                  LocatedCallback<T> onLocated, bool locateDuplicates) {
        auto query = [this, pointPosition, locateDuplicates](LocatorResults<T>& results, float distance) {
            AppendCastResultsTo(results, pointPosition - GetAnchorPosition(), distance, locateDuplicates);
        };
        return Detail::LocateExpanding<T>(*this, query, std::move(onLocated));
    }
    /// A delayed search along a fixed direction. A component destroyed before the front reaches it is skipped.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateDelayedInDirection(Engine::Vector3 direction, LocatedCallback<T> onLocated,
                                                             bool locateDuplicates) {
        return Detail::LocateDelayed<T>(*this, Sweep<T>(direction, locateDuplicates), std::move(onLocated));
    }
    /// Towards a point, in the direction from the anchor taken now; throws at once without an anchor.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateDelayedTowardsPoint(Engine::Vector3 pointPosition,
                                                              LocatedCallback<T> onLocated, bool locateDuplicates) {
        return LocateDelayedInDirection<T>(pointPosition - GetAnchorPosition(), std::move(onLocated), locateDuplicates);
    }

    float GetLocationDistance() const { return castDistance; }
    float GetSearchReach() const { return castDistance; }
    float GetSearchDuration() const { return castDuration; }
    /// Throws Error, in a sentence, without an anchor.
    Engine::Vector3 GetAnchorPosition() const;

    /// Draws the reach round the anchor in debug lines for one frame, when showLocationArea is set.
    void DrawLocationArea();

    /// The origin of every cast, read anew at each.
    Engine::Ref<Engine::Transform> locationAnchor;
    /// The full reach of a search, in metres.
    float castDistance = 1.0F;
    /// Seconds of game time that a search takes to reach its full distance.
    float castDuration = 1.0F;
    Engine::LayerMask locationMask;
    Engine::QueryTriggers triggerInteraction = Engine::QueryTriggers::UseGlobal;
    /// Every hit along a sweep rather than the first.
    bool castAll = false;
    bool showLocationArea = true;
    Engine::Color locationAreaColor{0.0F, 1.0F, 0.0F, 0.5F};

protected:
    CastLocator() = default;

    /// The first hit of a sweep from the anchor, or none.
    virtual std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction, float distance) = 0;
    /// Every hit of a sweep from the anchor, in the order the physics gives them.
    virtual std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction, float distance) = 0;

    const Engine::Transform& GetAnchor() const;
    /// A sweep of this locator's mask and trigger setting.
    CastQuery Query(Engine::Vector3 direction, float distance, bool all) const;

private:
    template <class T>
    auto Sweep(Engine::Vector3 direction, bool locateDuplicates) {
        return [this, direction, locateDuplicates](LocatorResults<T>& results, float distance) {
            AppendCastResultsTo(results, direction, distance, locateDuplicates);
        };
    }

    /// Appends what one cast finds and gives (the first appended index, the count after appending).
    template <class T>
    std::pair<std::size_t, std::size_t> AppendCastResultsTo(LocatorResults<T>& results, Engine::Vector3 direction,
                                                            float distance, bool appendDuplicates) {
        const std::size_t start = results.size();
        for (const Engine::RaycastHit& hit :
             castAll ? GetCastAllResults(direction, distance) : GetCastResults(direction, distance)) {
            const Engine::Ref<T> located = hit.collider->GetObject().GetComponentInParent<T>();
            if (located && Detail::ShouldAppendResult(hit.collider, located, results, appendDuplicates)) {
                results.push_back({located, hit.collider, hit.point, hit.normal});
            }
        }
        return {start, results.size()};
    }
};

/// Casts a ray.
class RayCastLocator final : public CastLocator {
public:
    static void Describe(Engine::TypeBuilder<RayCastLocator>& type) { type.Base<CastLocator>(); }

protected:
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction, float distance) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction, float distance) override;
};

/// Sweeps a sphere.
class SphereCastLocator final : public CastLocator {
public:
    static void Describe(Engine::TypeBuilder<SphereCastLocator>& type) {
        type.Base<CastLocator>().Field("sphereRadius", &SphereCastLocator::sphereRadius);
    }

    float sphereRadius = 0.5F;

protected:
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction, float distance) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction, float distance) override;
};

/// Sweeps a box centred on the anchor, turned by a world rotation of its own (not the anchor's).
class BoxCastLocator final : public CastLocator {
public:
    static void Describe(Engine::TypeBuilder<BoxCastLocator>& type) {
        type.Base<CastLocator>()
            .Field("boxHalfExtents", &BoxCastLocator::boxHalfExtents)
            .Field("orientation", &BoxCastLocator::orientation);
    }

    Engine::Vector3 boxHalfExtents{0.0F};
    Engine::Quaternion orientation = Engine::QuaternionIdentity();

protected:
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction, float distance) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction, float distance) override;
};

/// Sweeps a capsule between two points in the anchor's space, which follow its position, rotation and scale.
class CapsuleCastLocator final : public CastLocator {
public:
    static void Describe(Engine::TypeBuilder<CapsuleCastLocator>& type) {
        type.Base<CastLocator>()
            .Field("point1LocalOffset", &CapsuleCastLocator::point1LocalOffset)
            .Field("point2LocalOffset", &CapsuleCastLocator::point2LocalOffset)
            .Field("spheresRadius", &CapsuleCastLocator::spheresRadius);
    }

    Engine::Vector3 point1LocalOffset{0.0F};
    Engine::Vector3 point2LocalOffset{0.0F};
    float spheresRadius = 0.5F;

protected:
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction, float distance) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction, float distance) override;
};

}  // namespace Kestrova::Vortane::Toolkit
