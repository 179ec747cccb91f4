#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// A box, in its object's space, in which the camera may stand: authored along a level's route so that what cannot
/// be seen from any such box can be left out of the picture.
class OcclusionArea final : public Component {
public:
    static void Describe(TypeBuilder<OcclusionArea>& type) {
        type.Field("center", &OcclusionArea::center).Field("size", &OcclusionArea::size);
    }

    Vector3 center{0.0F};
    Vector3 size{1.0F};
};

}  // namespace Engine
