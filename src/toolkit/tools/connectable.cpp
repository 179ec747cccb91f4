/*
 * Keeps a connection box relative to an object's position and lets a designer edit it. The world
 * and local forms differ only in the centre, to which the position is added on reading and from
 * which it is subtracted on writing. ConnectableBoundsEditor stores no box: its commands find the
 * IConnectable on the same object and work through that interface.
 */
#include "toolkit/tools/connectable.h"

#include "engine/core/log.h"
#include "engine/render/debug_lines.h"
#include "framework/tools/extensions.h"
#include "toolkit/tools/tool_extensions.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

bool IsZero(Engine::Vector3 value) {
    // Compares the squared length, so a vector shorter than about 0.00001 counts as zero.
    return glm::dot(value, value) < 1e-10F;
}

}  // namespace

Engine::Bounds ConnectableObject::GetLocalConnectionBounds() const {
    // Both must be near zero: a box without size but centred at (0, 1, 0) still counts as set.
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
    // With the object at x = 10, a world centre at x = 12 is stored as 2, so the box follows when
    // the object moves.
    localConnectionBounds = {bounds.centre - GetTransform().GetPosition(), bounds.extents};
}

Engine::Bounds ConnectableObject::GetDefaultLocalBounds() const {
    Engine::Bounds bounds = Framework::GetBounds(GetObject());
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
    GetEditTarget().SetWorldConnectionBounds(Framework::GetBounds(*externalBoundsSource));
    Framework::SetSceneDirty(GetObject());
}

void ConnectableBoundsEditor::ResetBounds() {
    IConnectable& target = GetEditTarget();
    // The default box is computed now and stored; unless it is all zero, later changes to the
    // renderers no longer alter it.
    target.SetLocalConnectionBounds(target.GetDefaultLocalBounds());
    Framework::SetSceneDirty(GetObject());
}

void ConnectableBoundsEditor::DrawPreview() {
    if (previewBounds) {
        Engine::DebugLines::AddBox(GetEditTarget().GetWorldConnectionBounds(), previewColor);
    }
}

}  // namespace Kestrova::Vortane::Toolkit
