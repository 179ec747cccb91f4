#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace Kestrova::Vortane::Toolkit {

/// Shows the frames per second and the frame time of the last frame, in game time, on two labels.
class FrameCounter final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<FrameCounter>& type) {
        type.Field("displayFps", &FrameCounter::displayFps)
            .Field("fpsPlaceholder", &FrameCounter::fpsPlaceholder)
            .Field("displayFrameTime", &FrameCounter::displayFrameTime)
            .Field("frameTimePlaceholder", &FrameCounter::frameTimePlaceholder);
    }

    /// A number with `decimals` places and a comma between each three whole digits: 12,345.7.
    static std::string FormatGrouped(double value, int decimals);

    bool displayFps = true;
    Engine::Ref<Engine::Text> fpsPlaceholder;
    bool displayFrameTime = true;
    Engine::Ref<Engine::Text> frameTimePlaceholder;

protected:
    void Update() override;
};

}  // namespace Kestrova::Vortane::Toolkit
