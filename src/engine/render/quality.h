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

/// The content's quality levels ("Settings/Quality") by index, and the one the graphics draw at.
class QualityLevels final {
public:
    /// The names in the content's order; empty without settings.
    static std::vector<std::string> GetNames();
    /// The level that the graphics draw at (without graphics, the one set last or else the content's default); 0
    /// when the content names none.
    static int GetCurrent();
    /// The graphics draw at the level of that index from now on; an index out of range is an Error.
    static void SetCurrent(int index);
    /// Forgets the level set without graphics, so that the content's default holds again.
    static void ResetCurrent();
};

}  // namespace Engine
