#pragma once

#include <memory>

#include "services/configuration/config_meta.h"

namespace Kestrova::Vortane::Services {

class IVersionProvider;

/// One link of the chain that decides whether a fetched value replaces the cached one.
class IConfigRule {
public:
    virtual ~IConfigRule() = default;
    virtual bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const = 0;
};

/// A rule that asks the next one when it does not decide itself; without a next one it keeps the cached value.
class ConfigRule : public IConfigRule {
public:
    explicit ConfigRule(std::unique_ptr<IConfigRule> next = nullptr) : NextRule(std::move(next)) {}
    bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;

    std::unique_ptr<IConfigRule> NextRule;
};

/// A higher priority replaces, a lower one keeps.
class PriorityRule final : public ConfigRule {
public:
    using ConfigRule::ConfigRule;
    bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;
};

/// "every_time" replaces.
class EveryTimeRule final : public ConfigRule {
public:
    using ConfigRule::ConfigRule;
    bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;
};

/// "concrete_version" replaces exactly when its version is the running one, and keeps otherwise.
class ConcreteVersionRule final : public ConfigRule {
public:
    ConcreteVersionRule(const IVersionProvider& versionProvider, std::unique_ptr<IConfigRule> next)
        : ConfigRule(std::move(next)), versionProvider(versionProvider) {}
    bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;

private:
    const IVersionProvider& versionProvider;
};

/// "single_version" replaces on the first start of a new version of the application.
class NewVersionRule final : public ConfigRule {
public:
    NewVersionRule(const IVersionProvider& versionProvider, std::unique_ptr<IConfigRule> next)
        : ConfigRule(std::move(next)), versionProvider(versionProvider) {}
    bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;

private:
    const IVersionProvider& versionProvider;
};

/// Ranks the types, "forever" 1, "single_version" 2, "concrete_version" 3, "every_time" 4 and anything else 0,
/// letter case included; a higher rank replaces.
class TypeRule final : public ConfigRule {
public:
    using ConfigRule::ConfigRule;
    bool ShouldReplace(const ConfigMeta& oldConfig, const ConfigMeta& newConfig) const override;
    static int Rank(std::string_view type);
};

/// The chain of the cache, asked in this order: priority, every time, concrete version, new version, type.
std::unique_ptr<IConfigRule> MakeConfigRules(const IVersionProvider& versionProvider);

}  // namespace Kestrova::Vortane::Services
