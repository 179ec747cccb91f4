#pragma once

#include <memory>
#include <vector>

#include "engine/inject/signal_bus.h"
#include "engine/platform/identity.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "framework/commands/command.h"
#include "framework/core/module_installer.h"

namespace Engine {
class Application;
class TypeRegistry;
}  // namespace Engine

namespace Kestrova::Vortane::Framework {

/// Starts the application's chain of start-up commands.
struct StartApp {};

/// The classes of the application's code libraries, in which the application context looks for its modules.
struct ModuleLibraries {
    std::vector<ModuleType> types;
};

/// The active modules, which live as long as the application, and their initializers in module order.
class ContextInstallersHolder {
public:
    ContextInstallersHolder() = default;
    /// Reads each module's initializer once.
    explicit ContextInstallersHolder(std::vector<std::unique_ptr<IModuleInstaller>> installers);

    /// A new list on every call.
    std::vector<IModuleInitializer*> GetModuleInitializers() const;
    const std::vector<std::unique_ptr<IModuleInstaller>>& GetModules() const { return modules; }

private:
    std::vector<std::unique_ptr<IModuleInstaller>> modules;
    std::vector<std::unique_ptr<IModuleInitializer>> initializers;
};

/// Installs the application's container when the scene that holds it opens, before any object of that scene is
/// injected: the signal bus, then every active module in the order of priority, each verified first. A module whose
/// installer throws is logged and skipped; failed checks are logged and the module is installed all the same. The
/// container starts once every module has bound.
class AppContext final : public Engine::Component {
public:
    /// From now on, a scene that holds an AppContext installs the application's container as it opens.
    static void Attach(Engine::Application& application);

    /// The installation itself, into the application's container.
    static void InstallBindings(Engine::Container& container, const ModuleLibraries& libraries,
                                const Engine::Identity& identity);
};

/// Fires StartApp once it starts, with the application paced to 60 frames a second, and keeps its object across
/// scene loads.
class AppRoot final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AppRoot>& type) { type.Inject(&AppRoot::signalBus); }

private:
    void Start() override;

    Engine::Injected<Engine::SignalBus> signalBus;
};

/// The module "Nimbrel.Core": it declares StartApp.
class CoreInstaller final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Core"; }
    Priority GetPriority() const override { return Priority::Highest; }

protected:
    void InstallBindings() override;
};

/// Prepares every module's initializer in module order and completes at once. The first that fails stops the
/// start-up chain.
class StartModulesCommand final : public Command {
public:
    static void Describe(Engine::TypeBuilder<StartModulesCommand>& type) {
        type.Inject(&StartModulesCommand::holder).Inject(&StartModulesCommand::container);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ContextInstallersHolder> holder;
    Engine::Injected<Engine::Container> container;
};

/// Adds the described types of modules and start-up, for data to name.
void AddCoreTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
