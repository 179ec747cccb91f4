#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/type_registry.h"
#include "framework/core/module_installer.h"

namespace Kestrova::Vortane::Services {

class IDeviceIdCreator;

/// The one player id that every outside service receives as user id. It is random, not taken from the hardware, so
/// removing it from the stored settings, or marking it with a leading "!", makes the next start draw a new one.
class ResettableDeviceId final {
public:
    /// Under this key of the stored settings, without the "local:" prefix of the game's own values.
    static constexpr std::string_view storedKey = "device::resettable_id";

    static void Describe(Engine::TypeBuilder<ResettableDeviceId>& type) {
        type.Inject(&ResettableDeviceId::deviceIdCreator);
    }

    /// Loads or makes the id first when it is still empty.
    const std::string& GetValue();
    void SetValue(std::string id) { value = std::move(id); }

private:
    std::string value;
    Engine::Injected<IDeviceIdCreator> deviceIdCreator;
};

class IDeviceIdCreator {
public:
    virtual ~IDeviceIdCreator() = default;
    /// Reads the stored id, or makes, stores and flushes a new one when there is none, it is blank or it begins with
    /// "!"; any other stored text is used as it stands.
    virtual void CreateOrLoad() = 0;
};

class DeviceIdCreator final : public IDeviceIdCreator {
public:
    static void Describe(Engine::TypeBuilder<DeviceIdCreator>& type) { type.Inject(&DeviceIdCreator::deviceId); }

    void CreateOrLoad() override;
    /// Two hexadecimal digits, "-", thirty more: a random identifier's 32 digits with a dash after the second.
    static std::string NewId();

private:
    Engine::Injected<ResettableDeviceId> deviceId;
};

/// Shows the id on a label of its object, after `prefix`.
class DeviceIdIndicator final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<DeviceIdIndicator>& type) {
        type.Field("prefix", &DeviceIdIndicator::prefix).Inject(&DeviceIdIndicator::deviceId);
    }

private:
    void Start() override;

    std::string prefix = "Player ID : ";
    Engine::Injected<ResettableDeviceId> deviceId;
};

/// The module "Nimbrel.Device.Identification": the id exists from the start-up prepare step on, before any outside
/// service starts.
class DeviceIdentificationInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Device.Identification"; }
    Framework::Priority GetPriority() const override { return Framework::Priority::Highest; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
};

void AddDeviceTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Services
