/*
 * Writes the frame rate and the frame time to text labels on each update, both taken from the
 * clock's delta time and formatted by FormatGrouped.
 */
#include "toolkit/tools/frame_counter.h"

#include "engine/async/scheduler.h"

namespace Kestrova::Vortane::Toolkit {

std::string FrameCounter::FormatGrouped(double value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // A leading minus is no digit: without this, -123.0 would become -,123.0.
    const std::size_t sign = !text.empty() && text.front() == '-' ? 1 : 0;
    std::size_t whole = text.find('.');
    if (whole == std::string::npos) {
        whole = text.size();
    }
    // Works leftwards, so an insertion never shifts the positions still to come: 1234567.8 has its
    // point at 7 and gets commas at 4 and 1, giving 1,234,567.8.
    for (std::size_t at = whole; at > sign + 3; at -= 3) {
        text.insert(at - 3, ",");
    }
    return text;
}

void FrameCounter::Update() {
    const float frameTime = Engine::Scheduler::Current().GetClock().GetDeltaTime();
    // A frame that took no game time (a pause) has no rate to show.
    if (displayFps && frameTime > 0.0F) {
        fpsPlaceholder->SetText(FormatGrouped(1.0 / frameTime, 1) + " FPS");
    }
    if (displayFrameTime) {
        frameTimePlaceholder->SetText(FormatGrouped(frameTime, 3) + " sec");
    }
}

}  // namespace Kestrova::Vortane::Toolkit
