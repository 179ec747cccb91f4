#pragma once

#include <string_view>

#include "engine/async/ref.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Game {

/// The target of a reference that the owner's template must set; an Error that names the owner's object and what
/// it lacks when the reference is empty or its target has gone.
template <class T>
T& Required(const Engine::Ref<T>& reference, const Engine::Component& owner, std::string_view what) {
    T* target = reference.Get();
    if (target == nullptr) {
        throw Engine::Error(Engine::Format("\"{0}\" has no {1}.", owner.GetObject().GetPath(), what));
    }
    return *target;
}

}  // namespace Kestrova::Vortane::Game
