/*
 * Converts screen sizes between text and numbers: "540x960" splits at the x into 540 and 960, and
 * ToText joins them again.
 */
#include "engine/platform/screen_size.h"

#include "engine/core/text.h"

namespace Engine {

std::optional<ScreenSize> ParseScreenSize(std::string_view text) {
    constexpr int largest = 16384;
    const std::vector<std::string> parts = Split(text, 'x');
    // The plus sign is refused before ParseInt sees it, so "+540x960" gives no size.
    if (parts.size() != 2 || parts[0].starts_with('+') || parts[1].starts_with('+')) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseInt(parts[0]);
    const std::optional<int> height = ParseInt(parts[1]);
    if (!width || !height || *width < 1 || *height < 1 || *width > largest || *height > largest) {
        return std::nullopt;
    }
    return ScreenSize{*width, *height};
}

std::string ToText(ScreenSize size) {
    return Format("{0}x{1}", size.width, size.height);
}

}  // namespace Engine
