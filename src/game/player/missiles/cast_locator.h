#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"
#include "game/player/missiles/locator_result.h"
#include "toolkit/locators/cast_shapes.h"

namespace Kestrova::Vortane::Game {

/// Finds the components of a kind along a cast from an anchor, and hands each over when a front travelling along
/// the cast reaches it: after distance / (distance / castDuration) seconds of game time. A result lies at the hit
/// point and faces along the hit normal. Unlike the sphere, a result whose component is destroyed while it waits is
/// still delivered. Searches belong to the locator and end unfinished with its activity.
class CastLocator : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<CastLocator>& type) {
        type.Field("castAnchor", &CastLocator::castAnchor)
            .Field("distance", &CastLocator::distance)
            .Field("castDuration", &CastLocator::castDuration)
            .Field("targetMask", &CastLocator::targetMask)
            .Field("triggerInteraction", &CastLocator::triggerInteraction)
            .Field("castAll", &CastLocator::castAll);
    }

    static constexpr float FloatTolerance = Detail::locatorTolerance;

    /// Along a world direction of any length. Returns at once, as the sphere's search does. Throws Error, in a
    /// sentence, without an anchor.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateInDirection(Engine::Vector3 direction, LocatedCallback<T> onLocatedCallback) {
        const Engine::Vector3 origin = GetOrigin();
        std::vector<Detail::PendingResult<T>> pending;
        for (const Engine::RaycastHit& hit : castAll ? GetCastAllResults(direction) : GetCastResults(direction)) {
            const Engine::Ref<T> located(hit.collider->GetObject().template GetComponentInParent<T>());
            if (located) {
                pending.push_back({{located, hit.collider, hit.point, hit.normal},
                                   Detail::FrontDelay(glm::distance(origin, hit.point), distance, castDuration)});
            }
        }
        return Detail::StartDelivery<T>(*this, std::move(pending), std::move(onLocatedCallback), false);
    }
    /// Towards a point, along the direction from the anchor to it.
    template <class T>
    Engine::Task<LocatorResults<T>> LocateInPointDirection(Engine::Vector3 pointPosition,
                                                           LocatedCallback<T> onLocatedCallback) {
        return LocateInDirection<T>(pointPosition - GetOrigin(), std::move(onLocatedCallback));
    }

    /// The anchor's world position; throws Error, in a sentence, without an anchor.
    Engine::Vector3 GetOrigin() const;

    /// The origin of every cast, read at each call.
    Engine::Ref<Engine::Transform> castAnchor;
    /// Metres that a cast reaches.
    float distance = 5.0F;
    /// Seconds of game time that the front takes to travel `distance`.
    float castDuration = 0.5F;
    Engine::LayerMask targetMask;
    Engine::QueryTriggers triggerInteraction = Engine::QueryTriggers::UseGlobal;
    /// Every hit along the cast rather than the first.
    bool castAll = false;

protected:
    CastLocator() = default;

    /// The first hit of the cast, or none.
    virtual std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction) = 0;
    /// Every hit of the cast.
    virtual std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction) = 0;

    const Engine::Transform& GetAnchor() const;
    Toolkit::CastQuery Query(Engine::Vector3 direction, bool all) const;
};

/// Casts a ray.
class RayCastLocator final : public CastLocator {
public:
    static void Describe(Engine::TypeBuilder<RayCastLocator>& type) { type.Base<CastLocator>(); }

protected:
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction) override;
};

/// Sweeps a sphere.
class SphereCastLocator final : public CastLocator {
public:
    static void Describe(Engine::TypeBuilder<SphereCastLocator>& type) {
        type.Base<CastLocator>().Field("sphereRadius", &SphereCastLocator::sphereRadius);
    }

    float sphereRadius = 0.5F;

protected:
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction) override;
};

/// Sweeps a box centred on the anchor, turned by a world rotation of its own.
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
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction) override;
};

/// Sweeps a capsule between two points in the anchor's space.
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
    std::vector<Engine::RaycastHit> GetCastResults(Engine::Vector3 direction) override;
    std::vector<Engine::RaycastHit> GetCastAllResults(Engine::Vector3 direction) override;
};

}  // namespace Kestrova::Vortane::Game
