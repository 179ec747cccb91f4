#pragma once

#include "framework/core/module_installer.h"

namespace Engine {
class TypeRegistry;
}

namespace Kestrova::Vortane::Framework {

/// The module "Nimbrel.Sound": the vibrations, the sounds with the view made from the template "Sounds", the sound
/// settings and the signal SettingsChanged. The game binds its own GameSounds.
class SoundModule final : public ModuleInstaller, public AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Sound"; }
    std::unique_ptr<IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
};

/// Adds the described types of sound, music and haptics, for data to name.
void AddSoundTypes(Engine::TypeRegistry& registry);

}  // namespace Kestrova::Vortane::Framework
