#pragma once

#include "engine/core/math.h"

namespace Engine {

class Canvas;
class Graphic;

/// A graphic under a screen point. Its pointers hold until the objects change.
struct InterfaceHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vector2 screenPoint{0.0F};
};

}  // namespace Engine
