#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"

namespace Engine {
class CanvasGroup;
}

namespace Kestrova::Vortane::Framework {

/// The T components of the interface's objects under a screen point, topmost first; objects without one are left
/// out.
template <class T>
std::vector<T*> GetComponentsInUi(Engine::Interface& interface, Engine::Vector2 screenPosition) {
    std::vector<T*> found;
    for (const Engine::InterfaceHit& hit : interface.Raycast(screenPosition)) {
        if (T* component = hit.graphic->GetObject().GetComponent<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

/// An element at a uniform random place; an Error for an empty list.
template <class T>
const T& RandomElement(std::span<const T> list, Engine::Random& random) {
    if (list.empty()) {
        throw Engine::Error("The source sequence is empty.");
    }
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}
template <class T>
const T& RandomElement(const std::vector<T>& list, Engine::Random& random) {
    return RandomElement(std::span<const T>(list), random);
}

/// `value` varied at random by up to half of `amount` of itself either way; `amount` counts from 0 to 1.
float Randomize(float value, float amount, Engine::Random& random);

/// The object's T, added when it has none.
template <class T>
T& AddOrGetComponent(Engine::Object& object) {
    if (T* found = object.GetComponent<T>()) {
        return *found;
    }
    return object.AddComponent<T>();
}

/// Shows the group's object and fades the group in from transparent.
Engine::Tween FadeIn(Engine::CanvasGroup& group, float duration);
/// Fades the group out from where it stands and hides its object at the end; a completion callback set on the
/// result takes the place of the hiding.
Engine::Tween FadeOut(Engine::CanvasGroup& group, float duration);
/// Ends the transform's tweens, sets its scale to `startScale` and punches it by `punch`, so that two punches in a
/// row start over instead of adding up.
void Punch(Engine::Transform& transform, float startScale, float punch, float duration);
/// Scales the object to (scale, scale, 0) and back once.
Engine::Tween DoPunch(Engine::Object& object, float scale, float duration);

}  // namespace Kestrova::Vortane::Framework
