#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A size in pixels.
struct ScreenSize {
    int width = 540;
    int height = 960;

    bool operator==(const ScreenSize&) const = default;
};

/// "540x960": two whole numbers from 1 to 16384.
std::optional<ScreenSize> ParseScreenSize(std::string_view text);
std::string ToText(ScreenSize size);

}  // namespace Engine
