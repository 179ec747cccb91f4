#pragma once

#include <memory>
#include <string_view>

#include "engine/async/ref.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/listener_list.h"
#include "engine/scene/type_builder.h"
#include "services/configuration/configurable.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"
#include "toolkit/progress/progress_bar.h"

namespace Engine {
class Image;
}  // namespace Engine

namespace Kestrova::Vortane::Game {

/// How many kills fill the fever meter.
struct FeverConfiguration {
    static void Describe(Engine::TypeBuilder<FeverConfiguration>& type) {
        type.Field("FulfillKillsAmount", &FeverConfiguration::FulfillKillsAmount);
    }

    int FulfillKillsAmount = 7;
};

/// The fever meter's configuration, from "fever_general".
class FeverConfigProvider final {
public:
    static constexpr std::string_view GeneralKey = "fever_general";

    static void DescribeConfig(Services::ConfigurableBuilder<FeverConfigProvider>& type) {
        type.JsonProperty("GeneralConfig", &FeverConfigProvider::GeneralConfig, {.Key = std::string(GeneralKey)});
    }

    FeverConfiguration GeneralConfig;
};

/// The section "FeverSaveData": the kills that the meter holds.
struct FeverSaveData final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "FeverSaveData";
    static void Describe(Engine::TypeBuilder<FeverSaveData>& type) {
        type.Field("CurrentFeverFulfill", &FeverSaveData::CurrentFeverFulfill);
    }

    int CurrentFeverFulfill = 0;
};

/// The fever meter's count between levels and runs.
class IFeverDataProvider {
public:
    virtual ~IFeverDataProvider() = default;
    virtual int GetCurrentFeverFulfill() const = 0;
    virtual void SetCurrentFeverFulfill(int value) = 0;
};

/// Keeps the count in the save; it asks for no save of its own, so a new count reaches the file with the next save
/// that anything asks for.
class FeverSavesProvider final : public Services::SaveableComponent<FeverSaveData>, public IFeverDataProvider {
public:
    static void Describe(Engine::TypeBuilder<FeverSavesProvider>& type) {
        type.Base<Services::SaveableComponent<FeverSaveData>>();
    }

    int GetCurrentFeverFulfill() const override { return current; }
    void SetCurrentFeverFulfill(int value) override { current = value; }

    std::shared_ptr<FeverSaveData> Serialize() override;
    void Deserialize(const FeverSaveData& save, Engine::UtcTime lastSaveTime) override;

private:
    int current = 0;
};

/// The fever meter of the level's interface: each kill fills it by one, up to the configured number of kills, where
/// it is fulfilled and stays. The count carries over to the next level and the next run.
class FeverView final : public Engine::Component {
public:
    /// The target without a configuration.
    static constexpr int defaultTarget = 7;

    static void Describe(Engine::TypeBuilder<FeverView>& type);

    int GetCurrentTargetsAmount() const { return currentTargetsAmount; }
    /// Clamped to [0, target]; the bar eases to it.
    void SetCurrentTargetsAmount(int value);
    /// Empties the meter.
    void Reset();
    int GetTarget() const;

    Engine::Injected<IFeverDataProvider> FeverDataProvider;
    Engine::OptionalInjected<Game::FeverConfigProvider> FeverConfigProvider;
    Engine::Injected<Engine::SignalBus> SignalBus;

    Engine::Ref<Toolkit::ProgressBar> progressBar;
    Engine::Ref<Engine::Image> fulfilledImage;
    int currentTargetsAmount = 0;
    Engine::ListenerList onFulfilled;
    Engine::ListenerList onDeFulfilled;

private:
    void Start() override;
    void Destroyed() override;
    void OnEnemyDied();
};

}  // namespace Kestrova::Vortane::Game
