#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/inject/contracts.h"

namespace Kestrova::Vortane::Services {

/// A version of the application: major, minor and build, ordered in that order.
struct AppVersion {
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t build = 0;

    friend auto operator<=>(const AppVersion&, const AppVersion&) = default;
    /// ((major × 397) xor minor) × 397 xor build, wrapping in 32 bits.
    std::int32_t GetHashCode() const;
    /// "major.minor.build".
    std::string ToString() const;
};

/// The running application's version, and whether this is the first start of it.
class IVersionProvider {
public:
    virtual ~IVersionProvider() = default;
    virtual AppVersion GetCurrentVersion() const = 0;
    virtual bool IsNewVersion() const = 0;
};

/// Reads the version once when the container initialises it, compares it with the one that the stored settings
/// hold under "_version" from the last start, and stores the running one there.
class VersionProvider final : public IVersionProvider, public Engine::IInitializable {
public:
    static constexpr std::string_view Key = "_version";

    /// Up to three parts separated by points, each a decimal integer with blanks and a sign allowed; a part that is
    /// not a number counts as 0, missing parts are 0 and further parts are ignored. Empty text gives 0.0.0.
    static AppVersion ParseVersionString(std::string_view text);

    void Initialize() override;
    AppVersion GetCurrentVersion() const override { return currentVersion; }
    bool IsNewVersion() const override { return isNewVersion; }

private:
    AppVersion currentVersion;
    bool isNewVersion = false;
};

}  // namespace Kestrova::Vortane::Services
