#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "game/common/level.h"
#include "services/saves/save_model.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Game {

/// The section "LevelSave": the number of the level to play next.
struct LevelSave final : Services::ISaveComponent {
    static constexpr std::string_view SectionName = "LevelSave";
    static void Describe(Engine::TypeBuilder<LevelSave>& type) { type.Field("Level", &LevelSave::Level); }

    int Level = 1;
};

/// The level to play next, kept in the section "LevelSave"; a first start plays level 1. A saved number whose
/// level has no configuration is logged and kept, with the level's configuration missing.
class LevelProvider final : public Services::SaveableComponent<LevelSave>, public ILevelProvider {
public:
    static void Describe(Engine::TypeBuilder<LevelProvider>& type) {
        type.Base<Services::SaveableComponent<LevelSave>>().Inject(&LevelProvider::configs);
    }

    const Level& GetCurrentLevel() const override { return currentLevel; }
    int GetCurrentLevelNumber() const override { return currentLevelNumber; }

    std::shared_ptr<LevelSave> Serialize() override;
    void Deserialize(const LevelSave& save, Engine::UtcTime lastSaveTime) override;

private:
    Level BuildLevel(int levelNumber) const;

    Engine::Injected<LevelBasedConfigs> configs;
    int currentLevelNumber = 1;
    Level currentLevel;
};

}  // namespace Kestrova::Vortane::Game
