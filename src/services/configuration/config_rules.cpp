/*
 * Decides whether a fetched value takes the place of a cached one by passing the metadata of both
 * along a chain of rules. A rule either settles the question or hands it to the next, and the end
 * of the chain answers no. The order set in MakeConfigRules matters, since the first answer is
 * final.
 */
#include "services/configuration/config_rules.h"

#include "services/configuration/app_version.h"

namespace Kestrova::Vortane::Services {

bool ConfigRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
    return NextRule != nullptr && NextRule->ShouldReplace(oldConfig, newConfig);
}

bool PriorityRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
    if (newConfig.priority != oldConfig.priority) {
        // Cached 1 against fetched 2 replaces; cached 2 against fetched 1 keeps, even when the
        // fetched type is "every_time", because that rule is asked later.
        return newConfig.priority > oldConfig.priority;
    }
    return ConfigRule::ShouldReplace(oldConfig, newConfig);
}

bool EveryTimeRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
    return newConfig.type == ConfigMetaType::Every || ConfigRule::ShouldReplace(oldConfig, newConfig);
}

bool ConcreteVersionRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
    // Settled here both ways: a version that does not match ends the chain instead of reaching the
    // ranking by type.
    if (newConfig.type == ConfigMetaType::ConcreteVersion) {
        return VersionProvider::ParseVersionString(newConfig.appVersion.value_or("")) ==
               versionProvider.GetCurrentVersion();
    }
    return ConfigRule::ShouldReplace(oldConfig, newConfig);
}

bool NewVersionRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
    return (newConfig.type == ConfigMetaType::Version && versionProvider.IsNewVersion()) ||
           ConfigRule::ShouldReplace(oldConfig, newConfig);
}

int TypeRule::Rank(std::string_view type) {
    constexpr std::string_view ranked[] = {ConfigMetaType::Forever, ConfigMetaType::Version,
                                           ConfigMetaType::ConcreteVersion, ConfigMetaType::Every};
    // The rank is the position plus one, so reordering the list changes decisions, and the bound
    // has to match its length.
    for (int i = 0; i < 4; ++i) {
        if (type == ranked[i]) {
            return i + 1;
        }
    }
    return 0;
}

bool TypeRule::ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const {
    const int before = Rank(oldConfig.type);
    const int after = Rank(newConfig.type);
    if (before != after) {
        return after > before;
    }
    return ConfigRule::ShouldReplace(oldConfig, newConfig);
}

std::unique_ptr<IConfigRule> MakeConfigRules(const IVersionProvider& versionProvider) {
    // Built from the inside out, the innermost rule being asked last. Two rules keep a reference
    // to versionProvider, which must outlive the chain.
    return std::make_unique<PriorityRule>(std::make_unique<EveryTimeRule>(std::make_unique<ConcreteVersionRule>(
        versionProvider, std::make_unique<NewVersionRule>(versionProvider, std::make_unique<TypeRule>()))));
}

}  // namespace Kestrova::Vortane::Services
