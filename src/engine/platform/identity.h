#pragma once

#include <cstdint>
#include <string>

namespace Engine {

enum class BuildType : std::uint8_t { Release, Debug };

/// The platform that the game's modules choose their services by: the phones install the mobile ones.
enum class Platform : std::uint8_t { Android, IPhone, Editor };

/// What the running program says it is. The player's program is a release build for Android on every system, so
/// that what runs on a desktop is what runs on a phone.
struct Identity {
    BuildType buildType = BuildType::Release;
    Platform platform = Platform::Android;

    /// A release build for Android.
    static Identity Player() { return {}; }
    /// A debug build in the editor: debug panels, fake services and hot keys.
    static Identity Developer() { return {BuildType::Debug, Platform::Editor}; }

    bool IsDebug() const { return buildType == BuildType::Debug; }
    bool IsEditor() const { return platform == Platform::Editor; }
    bool IsMobile() const { return platform == Platform::Android || platform == Platform::IPhone; }

    bool operator==(const Identity&) const = default;
};

/// The game's version, as "1.0.0".
std::string GetVersion();

}  // namespace Engine
