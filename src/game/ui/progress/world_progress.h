#pragma once

#include <vector>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/level.h"
#include "toolkit/progress/progress_bar.h"

namespace Kestrova::Vortane::Game {

/// The looks of a level icon of one kind: the picture of a level that is done and of one that is not.
struct SpecificationIcon {
    static void Describe(Engine::TypeBuilder<SpecificationIcon>& type) {
        type.Field("specification", &SpecificationIcon::specification)
            .Field("selected", &SpecificationIcon::selected)
            .Field("deselected", &SpecificationIcon::deselected);
    }

    LevelSpecifications specification = LevelSpecifications::None;
    /// Shown over `deselected` for a level that is done.
    Engine::Ref<Engine::Image> selected;
    Engine::Ref<Engine::Image> deselected;
};

/// One level's icon in a row of levels: its number, or a glow for a boss or chest level, which may also be drawn
/// larger.
class WorldProgressImage final : public Engine::Component {
public:
    /// The scale of a boss or chest level's icon where the row enlarges them.
    static constexpr float specificIconScale = 1.215F;

    static void Describe(Engine::TypeBuilder<WorldProgressImage>& type) {
        type.Field("levelNumberText", &WorldProgressImage::levelNumberText)
            .Field("glow", &WorldProgressImage::glow)
            .Field("CurrentSpecificationIcon", &WorldProgressImage::CurrentSpecificationIcon);
    }

    void SetValue(bool completed, bool increaseSpecificIcons, const LevelConfig& levelConfig, int levelNumber);

    Engine::Ref<Engine::Text> levelNumberText;
    Engine::Ref<Engine::Image> glow;
    SpecificationIcon CurrentSpecificationIcon;
};

/// The templates of the rows of level icons.
class PrefabSettingsData final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<PrefabSettingsData>& type) {
        type.Field("worldIcons", &PrefabSettingsData::worldIcons)
            .Field("shortProgressbar", &PrefabSettingsData::shortProgressbar);
    }

    /// The icon of a level of the config's first specification, or the plain icon for a config without any; an
    /// empty template when the list has neither.
    Engine::Template<WorldProgressImage> IconFor(LevelSpecifications specification) const;

    /// One icon per kind of level.
    std::vector<Engine::Template<WorldProgressImage>> worldIcons;
    /// The short bar between two icons.
    Engine::Template<Toolkit::ProgressBar> shortProgressbar;
};

/// A row of level icons with short bars between them, for the page of levels around the current one: of all the
/// levels, or of the current level's world only. The bars up to the current level fill as the row appears.
class WorldProgressbar final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<WorldProgressbar>& type);

    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Injected<ILevelConfigProvider> LevelConfigProvider;
    Engine::Injected<const PrefabSettingsData> PrefabSettings;

    bool useWorldIndexes = false;
    Engine::Ref<Engine::RectTransform> spawnRoot;
    /// Icons per page.
    int maxProgressListLength = 5;
    std::vector<Engine::Ref<WorldProgressImage>> steps;

protected:
    void Start() override;

private:
    void BuildGlobal();
    void BuildWorld();
    /// Adds the icons of `configs` from `first` to `last` inclusive, numbered from 1 at index 0; those up to
    /// `reached` are done.
    void AddRow(const std::vector<const LevelConfig*>& configs, int first, int last, int reached);
};

/// The icons of the current level and the next, laid where two placeholders of the window lie.
class ProgressLevelIconsController final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ProgressLevelIconsController>& type);

    /// Makes the icon of the config's kind under spawnRoot, over `target`'s rectangle. Null, with a logged error, when
    /// the settings have no icon for it.
    WorldProgressImage* SpawnRequiredIcon(const LevelConfig& configuration, Engine::RectTransform& target);

    Engine::Injected<ILevelProvider> LevelProvider;
    Engine::Injected<ILevelConfigProvider> LevelConfigProvider;
    Engine::Injected<const PrefabSettingsData> PrefabSettings;

    Engine::Ref<Engine::RectTransform> spawnRoot;
    Engine::Ref<Engine::RectTransform> currentLevelIconPosition;
    Engine::Ref<Engine::RectTransform> nextLevelIconPosition;
    std::vector<LevelSpecifications> specificationsPriorities{LevelSpecifications::Boss, LevelSpecifications::Chest};

protected:
    void Start() override;
};

/// The kind of level that decides a config's icon and mark: its first specification once sorted by `priorities`,
/// or None for a plain level.
LevelSpecifications MainSpecificationOf(const LevelConfig& config, const std::vector<LevelSpecifications>& priorities);

}  // namespace Kestrova::Vortane::Game
