/*
 * Gives game code free helpers over the engine's objects, cameras, layer masks, vectors and log
 * text. The functions keep no state between calls; the screen helpers ask the running application
 * or interface and fall back to a neutral answer when there is none. Larger helpers rest on
 * smaller ones: the bounds come from the renderer walk, the colour names from one tag writer, and
 * the display offset from the density by way of the scale.
 */
#include "framework/tools/extensions.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"

namespace Kestrova::Vortane::Framework {

// Matches by the address of the type's description, so a component of a derived type does not
// count, and the first exact match has its fields overwritten.
Engine::Component& CopyTo(const Engine::Component& original, Engine::Object& destination) {
    const Engine::TypeInfo& type = original.GetType();
    Engine::Component* copy = nullptr;
    for (const auto& component : destination.GetComponents()) {
        if (&component->GetType() == &type) {
            copy = component.get();
            break;
        }
    }
    if (copy == nullptr) {
        copy = &destination.AddComponent(type);
    }
    Engine::CloneContext context;
    auto& source = const_cast<Engine::Component&>(original);
    type.CopyFields(type.FromComponent(*copy), type.FromComponent(source), context);
    return *copy;
}

Engine::Vector3 ProjectOnContactPlane(Engine::Vector3 direction, Engine::Vector3 normal) {
    return direction - normal * glm::dot(direction, normal);
}

bool IsWithinRadius(const Engine::Transform& transform, float radius, Engine::Vector3 point) {
    return glm::distance(transform.GetPosition(), point) <= radius;
}

std::optional<Engine::Vector3> TryGetPointOnVerticalPlane(const Engine::Camera& camera,
                                                          Engine::Vector2 screenPosition) {
    const Engine::Ray ray = camera.ScreenPointToRay(screenPosition);
    const Engine::Vector3 normal(0.0F, 0.0F, -1.0F);
    const float facing = glm::dot(ray.direction, normal);
    // The relative term cannot exceed |facing| itself, so the absolute one, about 9.4e-38, makes
    // the cut: a ray practically parallel to the plane stops here, before the division by facing.
    if (std::abs(facing) < std::max(1e-6F * std::abs(facing), 8.0F * std::numeric_limits<float>::min())) {
        return std::nullopt;
    }
    // Solves origin + distance × direction for z = 0: from z = −10 along +z, facing is −1 and the
    // distance is −10 / −1 = 10.
    const float distance = -glm::dot(ray.origin, normal) / facing;
    // Negated so that a NaN is turned away as well; a ray that starts on the plane gives 0 and
    // yields no point either.
    if (!(distance > 0.0F)) {
        return std::nullopt;
    }
    return ray.GetPoint(distance);
}

std::vector<Engine::Renderer*> GetRenderers(const Engine::Object& object) {
    std::vector<Engine::Renderer*> renderers;
    object.VisitTree(false, [&renderers](const Engine::Object& each) {
        for (Engine::Renderer* renderer : each.GetComponents<Engine::Renderer>()) {
            renderers.push_back(renderer);
        }
        return true;
    });
    return renderers;
}

Engine::Bounds GetBounds(const Engine::Object& object) {
    // Stays empty until the first enabled renderer, since growing a zero box would stretch the
    // result to the world's origin.
    std::optional<Engine::Bounds> bounds;
    for (const Engine::Renderer* renderer : GetRenderers(object)) {
        if (!renderer->IsEnabled()) {
            continue;
        }
        if (bounds) {
            bounds->Encapsulate(renderer->GetBounds());
        } else {
            bounds = renderer->GetBounds();
        }
    }
    return bounds.value_or(Engine::Bounds{});
}

bool Contains(Engine::LayerMask mask, int layer) {
    // The second modulo brings negative layers into 0 to 31, as the C++ remainder keeps its sign:
    // −1 gives 31 and 33 gives 1.
    const auto bit = static_cast<std::uint32_t>(((layer % 32) + 32) % 32);
    return (mask.bits & (1U << bit)) != 0;
}

bool Contains(Engine::LayerMask mask, const Engine::Object& object) {
    return Contains(mask, object.GetLayer());
}

bool IsWithinMask(const Engine::Object& object, Engine::LayerMask mask) {
    return Contains(mask, object);
}

void SetSceneDirty(const Engine::Object& object, bool log) {
    if (log) {
        const Engine::Scene* scene = object.GetScene();
        // The finished text goes in as the argument of "{0}", so braces in a scene's or object's
        // name are not read as placeholders.
        Engine::Log::Info("{0}", ToYellow(Engine::Format("Cannot mark scene {0} with gameobject {1} as dirty in "
                                                         "non-editor environment!",
                                                         scene != nullptr ? scene->GetName() : "", object.GetName())));
    }
}

Engine::Quaternion RandomAroundAxis(Engine::Vector3 axis, Engine::Random& random) {
    const Engine::Quaternion turn = Engine::AngleAxis(random.Range(0.0F, 360.0F), axis);
    // Its dot product with axis cancels to 0, so it stands at right angles. It vanishes for an
    // axis such as (1, −1, 0), where the second choice gives (1, 1, 1) instead.
    Engine::Vector3 across(axis.z, axis.z, -axis.x - axis.y);
    if (glm::dot(across, across) < 1e-10F) {
        across = Engine::Vector3(-axis.y - axis.z, axis.x, axis.x);
    }
    const Engine::Vector3 forward = turn * glm::cross(across, axis);
    return Engine::LookRotation(forward, Engine::Vector3(0.0F, 1.0F, 0.0F));
}

Engine::Vector3 CosineInterpolate(Engine::Vector3 a, Engine::Vector3 b, float t) {
    const float s = (1.0F - std::cos(std::numbers::pi_v<float> * std::clamp(t, 0.0F, 1.0F))) / 2.0F;
    return a * (1.0F - s) + b * s;
}

std::string ToColor(std::string_view value, Engine::Color color) {
    // Cuts the fraction off instead of rounding: 0.5 becomes 127 and prints as 7F.
    const auto byte = [](float channel) { return static_cast<unsigned>(static_cast<int>(channel * 255.0F)) & 0xFFU; };
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", byte(color.r), byte(color.g), byte(color.b), value);
}

std::string ToRed(std::string_view value) {
    return ToColor(value, {1.0F, 0.0F, 0.0F});
}
std::string ToGreen(std::string_view value) {
    return ToColor(value, {0.0F, 1.0F, 0.0F});
}
std::string ToBlue(std::string_view value) {
    return ToColor(value, {0.0F, 0.0F, 1.0F});
}
std::string ToYellow(std::string_view value) {
    return ToColor(value, {1.0F, 235.0F / 255.0F, 4.0F / 255.0F});
}
std::string ToCyan(std::string_view value) {
    return ToColor(value, {0.0F, 1.0F, 1.0F});
}
std::string ToMagenta(std::string_view value) {
    return ToColor(value, {1.0F, 0.0F, 1.0F});
}

float GetDPI() {
    const Engine::Application* application = Engine::Application::TryCurrent();
    return application != nullptr ? application->GetScreenDpi() : 0.0F;
}

float GetScale(float dpi) {
    constexpr float referenceDpi = 200.0F;
    // A density of 400 gives 0.5 and one of 100 gives 2; the test keeps an unknown density of 0
    // out of the division.
    return dpi > 0.0F ? referenceDpi / dpi : 1.0F;
}

float GetScale() {
    return GetScale(GetDPI());
}

Engine::Vector3 GetPositionWithOffset(Engine::Vector3 position, float offset) {
    return position + Engine::Vector3(0.0F, 1.0F, 0.0F) * (GetScale() * offset);
}

Engine::Vector2 CanvasPoint(const Engine::Object& canvas, Engine::Vector2 screenPoint) {
    const Engine::Interface* ui = Engine::Interface::TryCurrent();
    const auto* rect = canvas.GetComponent<Engine::RectTransform>();
    if (ui == nullptr || rect == nullptr) {
        return screenPoint;
    }
    const Engine::Vector2 screen = ui->GetScreenSize();
    // Works per axis: on a 1920 × 1080 screen the point (1440, 540) becomes (0.25, 0), which is
    // (200, 0) on a canvas of 800 × 600.
    return (screenPoint / screen - 0.5F) * rect->GetSize();
}

}  // namespace Kestrova::Vortane::Framework
