/*
 * Parses dotted version text into three numbers and works out at start-up whether the running
 * version is newer than the stored one. Initialize must run before the provider's getters mean
 * anything; until then they give 0.0.0 and false.
 */
#include "services/configuration/app_version.h"

#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/platform/identity.h"

namespace Kestrova::Vortane::Services {
namespace {

std::int32_t ParsePart(std::string_view text) {
    const std::string trimmed = Engine::Trim(text);
    std::string_view digits = trimmed;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // The one allowed sign is already removed, so a second one makes the part invalid: "+-5" gives
    // 0, while "-5" gives -5.
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') {
        return 0;
    }
    const std::optional<std::int64_t> value = Engine::ParseInt64(digits);
    // A negative part may be one larger in magnitude, so "-2147483648" is kept but "2147483648"
    // gives 0.
    if (!value || *value > INT32_MAX + std::int64_t{negative ? 1 : 0}) {
        return 0;
    }
    return static_cast<std::int32_t>(negative ? -*value : *value);
}

}  // namespace

std::int32_t AppVersion::GetHashCode() const {
    // Unsigned arithmetic makes the overflow wrap instead of being undefined. For 1.2.3: 397 xor 2
    // is 399, times 397 is 158403, xor 3 is 158400.
    const std::uint32_t hash = ((static_cast<std::uint32_t>(major) * 397U) ^ static_cast<std::uint32_t>(minor)) * 397U;
    return static_cast<std::int32_t>(hash ^ static_cast<std::uint32_t>(build));
}

std::string AppVersion::ToString() const {
    return Engine::Format("{0}.{1}.{2}", major, minor, build);
}

AppVersion VersionProvider::ParseVersionString(std::string_view text) {
    AppVersion version;
    if (text.empty()) {
        return version;
    }
    const std::vector<std::string> parts = Engine::Split(text, '.');
    std::int32_t* fields[] = {&version.major, &version.minor, &version.build};
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        *fields[i] = ParsePart(parts[i]);
    }
    return version;
}

void VersionProvider::Initialize() {
    const std::string running = Engine::GetVersion();
    currentVersion = ParseVersionString(running);
    Engine::StoredSettings& settings = Engine::Application::Current().GetSettings();
    // The stored version must be read before it is overwritten below. Parts compare as numbers, so
    // 1.10.0 counts as newer than 1.4.0; an equal or lower version is not new.
    isNewVersion = !settings.HasKey(Key) || currentVersion > ParseVersionString(settings.GetString(Key));
    settings.SetString(Key, running);
}

}  // namespace Kestrova::Vortane::Services
