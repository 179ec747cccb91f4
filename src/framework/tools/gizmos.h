#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/math.h"
#include "engine/render/render_assets.h"
#include "engine/scene/component.h"

namespace Kestrova::Vortane::Framework {

enum class GizmosDisplayType : std::int32_t { Always = 0, OnlyWhenSelected = 1 };

enum class GizmosType : std::int32_t {
    None = 0,
    Cube = 1,
    WireCube = 2,
    Sphere = 3,
    WireSphere = 4,
    Mesh = 5,
    WireMesh = 6,
    Ray = 7,
};

enum class GizmoIconType : std::int32_t { None = 0, CharacterStatic = 1 };

/// The image of a kind of icon and its tint.
struct GizmoIconSetup {
    GizmoIconSetup(std::string iconPath, Engine::Color color) : IconPath(std::move(iconPath)), Color(color) {}

    std::string IconPath;
    Engine::Color Color;
};

/// The icons that mark kinds of objects for those who build the levels.
struct GizmosIcons {
    /// CharacterStatic: "Icon_Character_Static", tinted yellow (1, 235/255, 4/255).
    static const std::map<GizmoIconType, GizmoIconSetup>& TypeIcons();
};

/// Shows a shape at its object for those who work on the game: a box, a sphere, a mesh or a ray, in debug lines of
/// `gizmoColor`, every frame of the developer's build. The player's build draws nothing. Solid and wire shapes look
/// alike, as debug lines draw edges only; nothing is ever selected in the developer's build, so a drawer shown only
/// when selected stays hidden there.
class GizmosDrawer final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<GizmosDrawer>& type) {
        type.Field("displayType", &GizmosDrawer::displayType)
            .Field("gizmoColor", &GizmosDrawer::gizmoColor)
            .Field("gizmosType", &GizmosDrawer::type)
            .Field("gizmosCenterOffset", &GizmosDrawer::gizmosCenterOffset)
            .Field("cubeSize", &GizmosDrawer::cubeSize)
            .Field("sphereRadius", &GizmosDrawer::sphereRadius)
            .Field("mesh", &GizmosDrawer::mesh)
            .Field("meshScale", &GizmosDrawer::meshScale)
            .Field("meshRotation", &GizmosDrawer::meshRotation)
            .Field("rayRotation", &GizmosDrawer::rayRotation)
            .Field("rayLength", &GizmosDrawer::rayLength);
    }

    /// Draws the shape once, for one frame, whatever the build.
    void Draw() const;

    GizmosDisplayType displayType = GizmosDisplayType::Always;
    Engine::Color gizmoColor{0.0F, 0.0F, 0.0F, 1.0F};
    GizmosType type = GizmosType::None;
    /// In the world's axes, from the object's position.
    Engine::Vector3 gizmosCenterOffset{0.0F};
    Engine::Vector3 cubeSize{1.0F};
    float sphereRadius = 1.0F;
    std::shared_ptr<Engine::Mesh> mesh;
    Engine::Vector3 meshScale{1.0F};
    /// Euler degrees.
    Engine::Vector3 meshRotation{0.0F};
    /// Euler degrees, turning the object's forward direction.
    Engine::Vector3 rayRotation{0.0F};
    float rayLength = 1.0F;

protected:
    void LateUpdate() override;
};

}  // namespace Kestrova::Vortane::Framework
