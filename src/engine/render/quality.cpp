#include "engine/render/quality.h"

namespace Engine {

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

QualityLevel QualitySettings::GetDefault() const {
    if (const QualityLevel* level = Find(defaultLevel)) {
        return *level;
    }
    return levels.empty() ? QualityLevel{} : levels.front();
}

}  // namespace Engine
