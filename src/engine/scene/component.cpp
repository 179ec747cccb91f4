/*
 * Keeps a component's own switch in step with the world. `enabled` holds what was asked for and
 * `live` what the callbacks last reported, so SetEnabled calls on the world only where the two
 * differ on an active, created component.
 */
#include "engine/scene/component.h"

#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace Engine {

void Component::Describe(TypeBuilder<Component>& type) {
    type.Field("enabled", &Component::enabled).Method("SetEnabled", &Component::SetEnabled);
}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object->GetTransform();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the world is called, so a callback that sets the same value again returns at
    // the check above.
    enabled = value;
    // Inside the object's creation a component may not have been enabled yet, and then has nothing to disable.
    if (object != nullptr && object->IsActive() && created && value != live) {
        World& world = World::Current();
        value ? world.Go(*this) : world.Stop(*this);
    }
    // Runs even when the world was not called, since routines may start before the component is
    // live.
    if (!value) {
        CancelRoutines();
    }
}

bool Component::CanRunRoutines() const {
    return enabled && created && !destroyed && object != nullptr && object->IsActive();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && live && !destroyed;
}

std::string Component::DescribeOwner() const {
    return Format("{0} on \"{1}\"", type != nullptr ? type->GetShortName() : "a component",
                  object != nullptr ? object->GetPath() : "");
}

// The three base bodies are reached only without an override and then ask the world to skip that
// phase, so an override must not call them.
void Component::PhysicsStep() {
    World::Current().SkipPhase(*this, static_cast<int>(Phase::PhysicsStep));
}

void Component::Update() {
    World::Current().SkipPhase(*this, static_cast<int>(Phase::Update));
}

void Component::LateUpdate() {
    World::Current().SkipPhase(*this, static_cast<int>(Phase::LateUpdate));
}

}  // namespace Engine
