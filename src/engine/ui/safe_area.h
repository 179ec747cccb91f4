#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Fits its object's rectangle to the screen's safe area, so that nothing under it goes below a notch or a system
/// bar. Its parent is a rectangle that spans the screen, such as a screen canvas; the canvas fits it again whenever
/// the screen changes.
class SafeArea final : public Component {
public:
    /// Sets the anchors to the safe area in fractions of the screen, with no size or position beyond them.
    void Fit();

protected:
    void Created() override { Fit(); }
};

}  // namespace Engine
