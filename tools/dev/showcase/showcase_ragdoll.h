#pragma once

#include "engine/scene/component.h"

namespace Kestrova::Dev {

/// A posed figure whose bones are kinematic bodies held together by joints. Falling stops whatever animates it
/// (animators and authored tweens below it) and hands every bone to the simulation, pushed away from a point.
class ShowcaseRagdoll final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ShowcaseRagdoll>& type);

    /// Lets the figure go limp, pushed away from a world point; a second call changes nothing.
    void Fall(Engine::Vector3 point);
    bool HasFallen() const { return fallen; }

private:
    /// Newton seconds given to the whole figure, shared among its bones by mass.
    float pushForce = 6.0F;
    /// Metres beyond which the push fades to nothing.
    float pushRadius = 4.0F;
    /// Metres below the point that the push comes from, which lifts the figure as it goes.
    float lift = 1.0F;

    bool fallen = false;
};

}  // namespace Kestrova::Dev
