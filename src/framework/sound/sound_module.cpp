/*
 * Wires sound and haptics into the container and lists their scene and asset types for the
 * registry. InstallBindings makes the services, the view and the settings available and declares
 * the settings signal, while AddSoundTypes is a separate free function that needs only a registry.
 * The initializer has no work to do.
 */
#include "framework/sound/sound_module.h"

#include "engine/inject/signal_bus.h"
#include "engine/scene/type_registry.h"
#include "framework/sound/game_sounds.h"
#include "framework/sound/sound_components.h"
#include "framework/sound/sounds.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// Prepares nothing: the sound starts with its services.
class SoundInitializer final : public IModuleInitializer {
public:
    void Prepare() override {}
};

}  // namespace

std::unique_ptr<IModuleInitializer> SoundModule::GetModuleInitializer() {
    return std::make_unique<SoundInitializer>();
}

// The signal bus is resolved here, during installation, so it must already be bound in the
// container when this runs.
void SoundModule::InstallBindings() {
    Engine::Container& container = GetContainer();
    container.Bind<IVibrations>().To<Vibrations>();
    container.Bind<Sounds, ISounds>();
    container.Bind<SoundsView>().FromTemplate("Sounds");
    BindSettings<SoundSettings>(container);
    container.Resolve<Engine::SignalBus>().DeclareSignal<SettingsChanged>();
}

// Audio, Music and the other plain structs are absent, as SoundSettings describes them as its
// fields.
void AddSoundTypes(Engine::TypeRegistry& registry) {
    registry.Add<SoundSettings>()
        .Add<WaveFormAsset>()
        .Add<RumbleWaveFormAsset>()
        .Add<SoundsView>()
        .Add<SoundObject>()
        .Add<TapSoundButton>()
        .Add<TapSoundToggle>()
        .Add<PresetVibrationButton>()
        .Add<ContinuousVibrationButton>()
        .Add<AdvancedVibrationButton>()
        .Add<ConfigurableVibrationButton>()
        .Add<SoundSettingsToggle>()
        .Add<MusicSettingsToggle>()
        .Add<VibroSettingsToggle>();
}

}  // namespace Kestrova::Vortane::Framework
