#pragma once

#include <functional>
#include <string>

namespace Kestrova::Vortane::Framework {

/// A switch for the debug panel: its name, where it starts, and whom it tells when it is flipped.
struct ToggleOption {
    std::string name;
    bool defaultValue = false;
    bool value = false;
    std::function<void(bool)> onValueChanged;
};

/// The debug panel's list of switches, which the debug panel's module binds in the application's container. This
/// game's panel shows no switches: an added one is not kept, and its callback never runs.
class ToggleOptions {
public:
    void AddOption(const ToggleOption& option);
};

}  // namespace Kestrova::Vortane::Framework
