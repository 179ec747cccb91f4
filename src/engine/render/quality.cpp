/*
 * Finds the content's quality levels by name or index and hands the chosen one to the graphics.
 * While graphics exist, they hold the current level, which is matched back to an index by name;
 * without them the choice is kept in a variable of this file.
 */
#include "engine/render/quality.h"

#include <algorithm>
#include <optional>

#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/render/graphics.h"

namespace Engine {
namespace {

// The index set while no graphics existed; empty means that the content's default holds.
std::optional<int> chosen;

std::shared_ptr<const QualitySettings> LoadSettings() {
    return Resources::Load<QualitySettings>("Settings/Quality");
}

// The first of several levels with the same name wins; GetCurrent turns the -1 for no match into
// 0.
int IndexOf(const QualitySettings& settings, std::string_view name) {
    for (std::size_t i = 0; i < settings.levels.size(); ++i) {
        if (settings.levels[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

void QualityLevel::Describe(TypeBuilder<QualityLevel>& type) {
    type.Field("name", &QualityLevel::name)
        .Field("shadows", &QualityLevel::shadows)
        .Field("shadowResolution", &QualityLevel::shadowResolution)
        .Field("multisampling", &QualityLevel::multisampling);
}

void QualitySettings::Describe(TypeBuilder<QualitySettings>& type) {
    type.Field("levels", &QualitySettings::levels).Field("defaultLevel", &QualitySettings::defaultLevel);
}

const QualityLevel* QualitySettings::Find(std::string_view name) const {
    for (const QualityLevel& level : levels) {
        if (level.name == name) {
            return &level;
        }
    }
    return nullptr;
}

// Returned by value, since the last fallback is a temporary that no list holds.
QualityLevel QualitySettings::GetDefault() const {
    if (const QualityLevel* level = Find(defaultLevel)) {
        return *level;
    }
    return levels.empty() ? QualityLevel{} : levels.front();
}

}  // namespace Engine

namespace Engine {

std::vector<std::string> QualityLevels::GetNames() {
    std::vector<std::string> names;
    if (const auto settings = LoadSettings()) {
        for (const QualityLevel& level : settings->levels) {
            names.push_back(level.name);
        }
    }
    return names;
}

int QualityLevels::GetCurrent() {
    const auto settings = LoadSettings();
    if (settings == nullptr || settings->levels.empty()) {
        return 0;
    }
    int index = -1;
    // Live graphics win over a remembered index, and that index counts only while it lies inside
    // the list: with two levels, a remembered 2 gives the default instead. It cannot be negative,
    // because SetCurrent refuses that.
    if (const Graphics* graphics = Graphics::TryCurrent()) {
        index = IndexOf(*settings, graphics->GetQuality().name);
    } else if (chosen && *chosen < static_cast<int>(settings->levels.size())) {
        index = *chosen;
    } else {
        index = IndexOf(*settings, settings->GetDefault().name);
    }
    return std::max(index, 0);
}

void QualityLevels::SetCurrent(int index) {
    const auto settings = LoadSettings();
    const int count = settings != nullptr ? static_cast<int>(settings->levels.size()) : 0;
    // Missing settings count as zero levels, so even index 0 is refused then, before the settings
    // are dereferenced below.
    if (index < 0 || index >= count) {
        throw Error(Format("There is no quality level {0}: Settings/Quality names {1}.", index, count));
    }
    // Without graphics, the choice waits for whoever asks.
    if (Graphics* graphics = Graphics::TryCurrent()) {
        graphics->SetQuality(settings->levels[static_cast<std::size_t>(index)]);
    } else {
        chosen = index;
    }
}

void QualityLevels::ResetCurrent() {
    chosen.reset();
}

}  // namespace Engine
