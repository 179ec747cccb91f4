#include "toolkit/tools/connectable.h"

#include "engine/core/log.h"
#include "engine/render/debug_lines.h"
#include "engine/render/renderer.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

bool IsZero(Engine::Vector3 value) {
    return glm::dot(value, value) < 1e-10F;
}

}  // namespace

Engine::Bounds GetRenderersBounds(const Engine::Object& object) {
    std::optional<Engine::Bounds> box;
    for (const Engine::Renderer* renderer : object.GetComponentsInChildren<Engine::Renderer>()) {
        if (!renderer->IsEnabled()) {
            continue;
        }
        if (box) {
            box->Encapsulate(renderer->GetBounds());
        } else {
            box = renderer->GetBounds();
        }
    }
    return box.value_or(Engine::Bounds{});
}

Engine::Bounds ConnectableObject::GetLocalConnectionBounds() const {
    if (IsZero(localConnectionBounds.centre) && IsZero(localConnectionBounds.extents)) {
        return GetDefaultLocalBounds();
    }
    return localConnectionBounds;
}

Engine::Bounds ConnectableObject::GetWorldConnectionBounds() const {
    Engine::Bounds bounds = GetLocalConnectionBounds();
    bounds.centre += GetTransform().GetPosition();
    return bounds;
}

void ConnectableObject::SetWorldConnectionBounds(const Engine::Bounds& bounds) {
    localConnectionBounds = {bounds.centre - GetTransform().GetPosition(), bounds.extents};
}

Engine::Bounds ConnectableObject::GetDefaultLocalBounds() const {
    Engine::Bounds bounds = GetRenderersBounds(GetObject());
    bounds.centre -= GetTransform().GetPosition();
    return bounds;
}

IConnectable& ConnectableBoundsEditor::GetEditTarget() const {
    auto* target = GetComponent<IConnectable>();
    if (target == nullptr) {
        throw Engine::Error(Engine::Format(
            "The bounds editor on '{0}' edits the connectable on its own object: add a ConnectableObject there.",
            GetScenePath(GetObject())));
    }
    return *target;
}

void ConnectableBoundsEditor::ApplyExternalBounds() {
    if (!externalBoundsSource) {
        Engine::Log::Error("Set external bound source object first.");
        return;
    }
    GetEditTarget().SetWorldConnectionBounds(GetRenderersBounds(*externalBoundsSource));
}

void ConnectableBoundsEditor::ResetBounds() {
    IConnectable& target = GetEditTarget();
    target.SetLocalConnectionBounds(target.GetDefaultLocalBounds());
}

void ConnectableBoundsEditor::DrawPreview() {
    if (previewBounds) {
        Engine::DebugLines::AddBox(GetEditTarget().GetWorldConnectionBounds(), previewColor);
    }
}

}  // namespace Kestrova::Vortane::Toolkit
