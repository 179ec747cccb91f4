/*
 * Turns a component's shape settings into debug lines. The frame callback decides whether the
 * shape is shown, and the drawing step then reads the settings and the object's transform without
 * changing them, so it can also be called directly. A fixed table beside it pairs icon kinds with
 * an image and a tint.
 */
#include "framework/tools/gizmos.h"

#include "engine/platform/application.h"
#include "engine/render/debug_lines.h"
#include "engine/render/mesh.h"
#include "engine/scene/transform.h"

namespace Kestrova::Vortane::Framework {

const std::map<GizmoIconType, GizmoIconSetup>& GizmosIcons::TypeIcons() {
    // Built on the first call and kept from then on, so the returned reference stays valid. None
    // has no entry, which a lookup must allow for.
    static const std::map<GizmoIconType, GizmoIconSetup> icons{
        {GizmoIconType::CharacterStatic,
         GizmoIconSetup("Icon_Character_Static", Engine::Color(1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F))},
    };
    return icons;
}

void GizmosDrawer::LateUpdate() {
    const Engine::Application* application = Engine::Application::TryCurrent();
    if (application == nullptr || !application->GetIdentity().IsEditor() || displayType != GizmosDisplayType::Always) {
        return;
    }
    Draw();
}

void GizmosDrawer::Draw() const {
    const Engine::Transform& transform = GetTransform();
    const Engine::Vector3 centre = transform.GetPosition() + gizmosCenterOffset;
    switch (type) {
        case GizmosType::None:
            break;
        case GizmosType::Cube:
        case GizmosType::WireCube:
            // The box takes half sizes, so a cubeSize of 1 reaches 0.5 each way from the centre.
            Engine::DebugLines::AddBox({centre, cubeSize / 2.0F}, gizmoColor);
            break;
        case GizmosType::Sphere:
        case GizmosType::WireSphere:
            Engine::DebugLines::AddSphere(centre, sphereRadius, gizmoColor);
            break;
        case GizmosType::Mesh:
        case GizmosType::WireMesh: {
            if (!mesh) {
                break;
            }
            const Engine::Quaternion rotation = Engine::Euler(meshRotation);
            const std::span<const Engine::Vector3> positions = mesh->GetPositions();
            const std::span<const std::uint32_t> indices = mesh->GetIndices();
            // Scales, turns and shifts in that order, from the settings alone: the object's own
            // rotation and scale are not applied.
            const auto corner = [&](std::uint32_t index) { return centre + rotation * (meshScale * positions[index]); };
            // Stops before an incomplete last triple. An edge shared by two triangles is added
            // twice.
            for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
                const Engine::Vector3 a = corner(indices[i]);
                const Engine::Vector3 b = corner(indices[i + 1]);
                const Engine::Vector3 c = corner(indices[i + 2]);
                Engine::DebugLines::Add(a, b, gizmoColor);
                Engine::DebugLines::Add(b, c, gizmoColor);
                Engine::DebugLines::Add(c, a, gizmoColor);
            }
            break;
        }
        case GizmosType::Ray: {
            const Engine::Vector3 turned = Engine::Euler(rayRotation) * transform.GetForward();
            const float length = glm::length(turned);
            // A vector this short is not divided by its length; the ray then shrinks to a point at
            // the centre.
            const Engine::Vector3 direction = length < 1e-5F ? Engine::Vector3(0.0F) : turned / length;
            Engine::DebugLines::Add(centre, centre + direction * rayLength, gizmoColor);
            break;
        }
    }
}

}  // namespace Kestrova::Vortane::Framework
