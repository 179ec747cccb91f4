#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inject/container.h"

namespace Kestrova::Vortane::Framework {

enum class Priority : std::int32_t { Highest = 5, High = 10, Simple = 100, Low = 1000 };
/// Bit sets: a module names every kind of build it supports.
enum class BuildType : std::int32_t { Debug = 1, Release = 2, Any = 3 };
enum class PlatformType : std::int32_t { Editor = 1, IOS = 2, Android = 4, Mobile = 6, Any = 7 };
enum class MessageSeverity : std::int32_t { Log = 0, Warning = 1, Error = 2 };

struct VerificationMessage {
    MessageSeverity severity = MessageSeverity::Log;
    std::string message;

    bool operator==(const VerificationMessage&) const = default;
};

/// What a module's checks of its own set-up found: verified unless a message is an error.
class ModuleVerificationResult {
public:
    static ModuleVerificationResult Valid() { return {}; }
    static ModuleVerificationResult FromMessages(std::vector<VerificationMessage> messages);
    static ModuleVerificationResult Log(std::string text) { return Logs({std::move(text)}); }
    static ModuleVerificationResult Logs(std::vector<std::string> texts);
    static ModuleVerificationResult Warning(std::string text) { return Warnings({std::move(text)}); }
    static ModuleVerificationResult Warnings(std::vector<std::string> texts);
    static ModuleVerificationResult HasError(std::string text) { return HasErrors({std::move(text)}); }
    static ModuleVerificationResult HasErrors(std::vector<std::string> texts);

    const std::vector<VerificationMessage>& GetMessages() const { return messages; }
    bool IsVerified() const;

private:
    static ModuleVerificationResult Of(MessageSeverity severity, std::vector<std::string> texts);

    std::vector<VerificationMessage> messages;
};

/// A module's one step of start-up, prepared in module order before the configuration and the save are applied.
/// The container fills its injected members first: a class that needs some derives from ModuleInitializerOf.
class IModuleInitializer {
public:
    virtual ~IModuleInitializer() = default;
    virtual void InjectFrom(Engine::Container& container) { (void)container; }
    virtual void Prepare() = 0;
};

/// The base of an initializer that describes what it needs, as `static void Describe(TypeBuilder<T>&)`.
template <class T>
class ModuleInitializerOf : public IModuleInitializer {
public:
    void InjectFrom(Engine::Container& container) final { container.Inject(static_cast<T&>(*this)); }
};

class IModuleVerifier {
public:
    virtual ~IModuleVerifier() = default;
    virtual ModuleVerificationResult Verify() = 0;
};

/// Binds what it holds into a container; installing a module runs it.
class ContainerInstaller {
public:
    virtual ~ContainerInstaller() = default;
    void Install(Engine::Container& into);

protected:
    virtual void InstallBindings() = 0;
    /// The container being installed into, while InstallBindings runs and after.
    Engine::Container& GetContainer() const;

private:
    Engine::Container* container = nullptr;
};

/// What the application learns of a module before it installs it.
class IModuleInstaller {
public:
    virtual ~IModuleInstaller() = default;
    /// Null leaves the module uninstalled, with an error.
    virtual ContainerInstaller* GetContextInstaller() = 0;
    /// Read once a run; may make a new initializer each time. Null for a module without one.
    virtual std::unique_ptr<IModuleInitializer> GetModuleInitializer() = 0;
    virtual IModuleVerifier& GetVerifier() = 0;
    virtual Priority GetPriority() const = 0;
    virtual BuildType GetSupportedBuildType() const = 0;
    virtual PlatformType GetSupportedPlatformType() const = 0;
    virtual std::string GetName() const = 0;
};

/// Marks a module installer that the module search finds; an installer without it is never installed.
struct AutoInstalledModule {};

/// The base of every module's installer: it binds the module's services, declares its signals and binds its
/// chains. The defaults: any build and platform, priority Simple, no initializer, no checks of its own.
class ModuleInstaller : public ContainerInstaller, public IModuleInstaller, public IModuleVerifier {
public:
    ContainerInstaller* GetContextInstaller() final { return this; }
    IModuleVerifier& GetVerifier() final { return *this; }
    /// Every message of every result of FindModuleErrors, in order.
    ModuleVerificationResult Verify() final;
    /// Whether the class checks its set-up in a FindModuleErrors of its own; known once Verify has run.
    bool HasOwnChecks() const { return ownChecks; }

    std::unique_ptr<IModuleInitializer> GetModuleInitializer() override { return nullptr; }
    BuildType GetSupportedBuildType() const override { return BuildType::Any; }
    PlatformType GetSupportedPlatformType() const override { return PlatformType::Any; }
    Priority GetPriority() const override { return Priority::Simple; }

protected:
    /// The module's checks of its own set-up. An override calls no base.
    virtual std::vector<ModuleVerificationResult> FindModuleErrors() {
        ownChecks = false;
        return {ModuleVerificationResult::Valid()};
    }

private:
    bool ownChecks = false;
};

/// A class of a code library that the module search looks at: which library holds it, whether it is marked as an
/// auto-installed module, and how to make one when it is a module installer.
struct ModuleType {
    std::string library;
    std::string_view name;
    bool autoInstalled = false;
    /// Null for a class that is not a module installer.
    std::function<std::unique_ptr<IModuleInstaller>()> create;

    /// Made by its parameterless constructor, unless `make` is given.
    template <class T>
    static ModuleType Of(std::string library, std::function<std::unique_ptr<IModuleInstaller>()> make = {}) {
        ModuleType type{std::move(library), Engine::TypeName<T>(), std::derived_from<T, AutoInstalledModule>, {}};
        if (make) {
            type.create = std::move(make);
        } else if constexpr (std::derived_from<T, IModuleInstaller> && std::is_default_constructible_v<T>) {
            type.create = [] { return std::unique_ptr<IModuleInstaller>(std::make_unique<T>()); };
        }
        return type;
    }
};

/// Binds the settings asset T, read-only, from `folder` (default "Settings") and the type's short name: the folder
/// "Settings/Crafting" and the type CraftingSettings give "Settings/Crafting/CraftingSettings".
template <class T>
void BindSettings(Engine::Container& container, std::string_view folder = {}) {
    static_assert(std::derived_from<T, Engine::Asset>, "Only a settings asset is bound from the settings folder.");
    const std::string path = std::string(folder.empty() ? "Settings" : folder) + "/" +
                             std::string(Engine::ShortTypeName(Engine::TypeName<T>()));
    container.Bind<const T>().FromResource(path).Eager();
}

}  // namespace Kestrova::Vortane::Framework
