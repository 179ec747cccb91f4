#pragma once

#include <string>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace Engine::Testing {

/// A rectangle of `size` whose bottom left stands at `at` from its parent's bottom left.
inline Object& AddCornerRect(World& world, std::string name, Object& parent, Vector2 at, Vector2 size) {
    Object& object = world.CreateObject(std::move(name), &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

}  // namespace Engine::Testing
