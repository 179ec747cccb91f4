/*
 * Turns the opening of a scene that holds an AppContext into the installation of the application's
 * modules. Attach registers a callback that finds the component and runs InstallBindings on the
 * parent of the scene's container: find the active modules, verify them, hand them to a
 * ContextInstallersHolder, install them, then start the container. AppRoot fires StartApp, the
 * signal that CoreInstaller declares during installation. StartModulesCommand takes the
 * initializers from the same holder and prepares them, so the holder must be bound before the
 * command is injected.
 */
#include "framework/core/app_context.h"

#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "framework/core/module_searcher.h"
#include "framework/core/modules_verifier.h"

namespace Kestrova::Vortane::Framework {
namespace {

constexpr double targetFrameRate = 60.0;

/// The kind of the error and its message, as the log of a failed installation shows it.
std::string DescribeError(const std::exception_ptr& error) {
    // Rethrowing gives access to the object behind the exception_ptr. As std::exception is
    // polymorphic, typeid names the class that was thrown: std::out_of_range("format") reads
    // "std::out_of_range: format".
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& caught) {
        int status = 0;
        // __cxa_demangle returns a buffer from malloc, so std::free releases it. On failure the
        // status isn't 0 and the raw type name is shown instead.
        const std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(typeid(caught).name(), nullptr, nullptr, &status), &std::free);
        return Engine::Format("{0}: {1}", status == 0 && name ? name.get() : typeid(caught).name(), caught.what());
    } catch (...) {
        return "An error of an unknown kind.";
    }
}

AppContext* FindContext(const Engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
        if (auto* context = scene.GetRoot(i).GetComponentInChildren<AppContext>(true)) {
            return context;
        }
    }
    return nullptr;
}

}  // namespace

ContextInstallersHolder::ContextInstallersHolder(std::vector<std::unique_ptr<IModuleInstaller>> installers)
    : modules(std::move(installers)) {
    // Walks the member, because the parameter has been moved from by now. Null initializers are
    // left out, so an index in one list doesn't match the same index in the other.
    for (const auto& module : modules) {
        if (std::unique_ptr<IModuleInitializer> initializer = module->GetModuleInitializer()) {
            initializers.push_back(std::move(initializer));
        }
    }
}

std::vector<IModuleInitializer*> ContextInstallersHolder::GetModuleInitializers() const {
    std::vector<IModuleInitializer*> list;
    list.reserve(initializers.size());
    for (const auto& initializer : initializers) {
        list.push_back(initializer.get());
    }
    return list;
}

void AppContext::Attach(Engine::Application& application) {
    // The modules' eager bindings and initialisables come after every module has bound.
    application.DeferContainerStart();
    application.GetSceneContainers().Installing.Add(
        static_cast<void*>(nullptr), [&application](Engine::Scene& scene, Engine::Container& sceneContainer) {
            if (FindContext(scene) == nullptr) {
                return;
            }
            Engine::Container& container = *sceneContainer.GetParent();
            // The libraries are optional: with none bound, the search runs over an empty list and
            // installs no module, yet the container still starts.
            const auto* libraries = container.TryResolve<ModuleLibraries>();
            InstallBindings(container, libraries != nullptr ? *libraries : ModuleLibraries{},
                            application.GetIdentity());
        });
}

void AppContext::InstallBindings(Engine::Container& container, const ModuleLibraries& libraries,
                                 const Engine::Identity& identity) {
    // Bound ahead of the modules because an installer may resolve the bus while it binds, as
    // CoreInstaller does.
    container.Bind<Engine::SignalBus>();

    std::vector<std::unique_ptr<IModuleInstaller>> modules =
        ModuleSearcher(libraries.types, identity).FindActiveModules();
    std::string names;
    for (const auto& module : modules) {
        names += (names.empty() ? "" : ", ") + module->GetName();
    }
    Engine::Log::Info("<color=green>Active modules ordered by priority: " + names + "</color>");

    auto verifier = std::make_unique<ModulesVerifier>();
    verifier->Verify(modules);
    verifier->PrintMessages(LogFormat::EngineLog);
    // Kept for the developer's list of the modules' checks.
    container.Bind<ModulesVerifier>().FromInstance(std::move(verifier));

    // Raw pointers are gathered before the vector moves into the holder. The installers keep their
    // addresses through the move, so the loop below can still use them in priority order.
    std::vector<IModuleInstaller*> order;
    order.reserve(modules.size());
    for (const auto& module : modules) {
        order.push_back(module.get());
    }
    // The holder's constructor asks the modules for their initializers here, before any module has
    // bound, so GetModuleInitializer can't count on the modules' bindings.
    container.Bind<ContextInstallersHolder>().FromInstance(
        std::make_unique<ContextInstallersHolder>(std::move(modules)));

    for (IModuleInstaller* module : order) {
        // The try sits inside the loop so that one failure doesn't keep later modules from
        // installing. A null installer takes the same path by throwing.
        try {
            ContainerInstaller* installer = module->GetContextInstaller();
            if (installer == nullptr) {
                throw Engine::Error("Context installer in " + module->GetName() + " is null, not installing");
            }
            installer->Install(container);
        } catch (...) {
            Engine::Log::Error("Error installing " + module->GetName() + " module. Exception details:\r\n" +
                               DescribeError(std::current_exception()));
        }
    }
    container.Start();
}

void AppRoot::Start() {
    Engine::Application& application = Engine::Application::Current();
    application.SetTargetFrameRate(targetFrameRate);
    Engine::Object& root = GetObject();
    if (root.GetParent() == nullptr && !root.GetScene()->IsPersistent()) {
        application.GetWorld().KeepAcrossLoads(root);
    }
    // Fired last, so the frame rate and the object's persistence are settled before a listener
    // runs.
    signalBus->Fire<StartApp>();
}

void CoreInstaller::InstallBindings() {
    GetContainer().Resolve<Engine::SignalBus>().DeclareSignal<StartApp>();
}

Engine::Task<> StartModulesCommand::Execute() {
    try {
        // InjectFrom comes before Prepare, which may use the injected members. If the second of
        // three initializers throws, the first stays prepared and the third isn't reached.
        for (IModuleInitializer* initializer : holder->GetModuleInitializers()) {
            initializer->InjectFrom(*container);
            initializer->Prepare();
        }
    } catch (...) {
        Engine::Log::Error(
            "<color=red>Error occured while starting game modules :( See the next error log for details</color>");
        // This function isn't a coroutine, so the exception leaves the call itself, not a returned
        // task.
        throw;
    }
    return Engine::CompletedTask();
}

void AddCoreTypes(Engine::TypeRegistry& registry) {
    registry.Add<AppContext>().Add<AppRoot>();
}

}  // namespace Kestrova::Vortane::Framework
