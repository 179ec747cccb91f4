#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/platform/identity.h"
#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Framework {

/// Finds the module installers among the classes of the code libraries, makes one of each and orders them by
/// priority; the active ones are those that support the build and the platform that the program says it is.
class ModuleSearcher {
public:
    /// `types` lists the libraries' classes in library order, each library's in declared order.
    ModuleSearcher(std::span<const ModuleType> types, Engine::Identity identity) : types(types), identity(identity) {}

    /// The marked installers of the libraries whose names hold "Nimbrel", "Kestrova" or "Game.", by priority, in
    /// the order of discovery among equal ones.
    std::vector<std::unique_ptr<IModuleInstaller>> FindAllModules() const;
    std::vector<std::unique_ptr<IModuleInstaller>> FindActiveModules() const;
    std::vector<std::unique_ptr<IModuleInstaller>> FindActiveModulesInBuild() const { return FindActiveModules(); }

    static BuildType CurrentBuild(const Engine::Identity& identity);
    static PlatformType CurrentPlatform(const Engine::Identity& identity);

private:
    std::span<const ModuleType> types;
    Engine::Identity identity;
};

}  // namespace Kestrova::Vortane::Framework
