/*
 * Turns a list of module types into installers, sorted by priority and then filtered by build and
 * platform. FindAllModules creates the installers, and FindActiveModules drops those whose bit
 * sets lack the current build or platform. Installers that are dropped have therefore been
 * constructed too.
 */
#include "framework/core/module_searcher.h"

#include <algorithm>

namespace Kestrova::Vortane::Framework {
namespace {

// A case-sensitive match anywhere in the name: "MyGame.Core" is searched because it holds "Game.",
// while "Game" alone isn't.
bool IsSearched(std::string_view library) {
    return library.find("Nimbrel") != std::string_view::npos || library.find("Kestrova") != std::string_view::npos ||
           library.find("Game.") != std::string_view::npos;
}

// Mobile (6) holds Android (4), as 6 & 4 is 4, but not Editor (1), as 6 & 1 is 0.
bool Has(auto set, auto bit) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(bit)) != 0;
}

}  // namespace

BuildType ModuleSearcher::CurrentBuild(const Engine::Identity& identity) {
    return identity.IsDebug() ? BuildType::Debug : BuildType::Release;
}

PlatformType ModuleSearcher::CurrentPlatform(const Engine::Identity& identity) {
    switch (identity.platform) {
        case Engine::Platform::Android:
            return PlatformType::Android;
        case Engine::Platform::IPhone:
            return PlatformType::IOS;
        case Engine::Platform::Editor:
            break;
    }
    return PlatformType::Editor;
}

std::vector<std::unique_ptr<IModuleInstaller>> ModuleSearcher::FindAllModules() const {
    std::vector<std::unique_ptr<IModuleInstaller>> found;
    for (const ModuleType& type : types) {
        // Calling an empty std::function would throw, so a marked type without a create function
        // is passed over.
        if (IsSearched(type.library) && type.autoInstalled && type.create) {
            found.push_back(type.create());
        }
    }
    // By priority, and by discovery among equal ones.
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // std::ranges::sort isn't stable, so equal priorities are decided by index. Priorities 100, 5,
    // 100 give the order 1, 0, 2.
    std::ranges::sort(order, [&found](std::size_t a, std::size_t b) {
        const int first = static_cast<int>(found[a]->GetPriority());
        const int second = static_cast<int>(found[b]->GetPriority());
        return first != second ? first < second : a < b;
    });
    std::vector<std::unique_ptr<IModuleInstaller>> sorted;
    sorted.reserve(order.size());
    for (const std::size_t i : order) {
        // Moving leaves nulls in found, so this has to wait until the sort has finished reading
        // priorities through it.
        sorted.push_back(std::move(found[i]));
    }
    return sorted;
}

std::vector<std::unique_ptr<IModuleInstaller>> ModuleSearcher::FindActiveModules() const {
    std::vector<std::unique_ptr<IModuleInstaller>> modules = FindAllModules();
    std::erase_if(modules, [this](const auto& module) {
        return !Has(module->GetSupportedBuildType(), CurrentBuild(identity)) ||
               !Has(module->GetSupportedPlatformType(), CurrentPlatform(identity));
    });
    return modules;
}

}  // namespace Kestrova::Vortane::Framework
