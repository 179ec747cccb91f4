#pragma once

#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// How much the graphics spend on a frame.
struct QualityLevel {
    static void Describe(TypeBuilder<QualityLevel>& type);

    std::string name = "High";
    bool shadows = true;
    /// The side of the square shadow map, in texels.
    int shadowResolution = 1024;
    /// Samples per pixel: 0 (or 1) for none, 4 for smooth edges.
    int multisampling = 4;
};

/// The named quality levels, as content: `{"type": "QualitySettings", "levels": [...], "defaultLevel": "High"}`.
class QualitySettings final : public Asset {
public:
    static void Describe(TypeBuilder<QualitySettings>& type);

    std::vector<QualityLevel> levels;
    std::string defaultLevel;

    /// The level of that name, or null.
    const QualityLevel* Find(std::string_view name) const;
    /// The default level, else the first, else the built-in defaults.
    QualityLevel GetDefault() const;
};

}  // namespace Engine
