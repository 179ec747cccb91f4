/*
 * Picks the baker for a content source by the end of its file name and runs it. One table holds
 * each source suffix with its target suffix and function, so the name that a build expects and the
 * file that is baked follow from the same row.
 */
#include "bake/bake_file.h"

#include <array>

#include "bake/images/bake_image.h"
#include "bake/models/bake_model.h"
#include "bake/sounds/bake_sound.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace Kestrova::Bake {
namespace {

void CopyJson(const std::filesystem::path& source, const std::filesystem::path& target) {
    const std::string bytes = Engine::ReadFile(source);
    // Read first, so that a broken file stops the build with its line and column rather than the game later.
    Engine::ParseJson(bytes, source.string());
    // The bytes are written as they were read; the parsed value serves as a check and is dropped.
    Engine::WriteFile(target, bytes);
}

struct Baker {
    std::string_view sourceSuffix;
    std::string_view targetSuffix;
    void (*bake)(const std::filesystem::path& source, const std::filesystem::path& target);
};

/// The longer suffixes first, since ".sound.json" and ".model.json" end in ".json" too.
constexpr std::array<Baker, 4> bakers{{
    {".sound.json", ".wav", &BakeSound},
    {".model.json", ".glb", &BakeModel},
    {".svg", ".png", &BakeImage},
    {".json", ".json", &CopyJson},
}};

// The name must be longer than the suffix, so a file called just ".svg" finds no baker and throws.
const Baker& FindBaker(const std::filesystem::path& source) {
    const std::string name = source.filename().string();
    for (const Baker& baker : bakers) {
        if (name.size() > baker.sourceSuffix.size() && name.ends_with(baker.sourceSuffix)) {
            return baker;
        }
    }
    throw Engine::DataError(
        source.string(), "",
        "No baker takes this kind of file: content sources end in .svg, .sound.json, .model.json or .json.");
}

}  // namespace

std::filesystem::path GetBakedName(const std::filesystem::path& source) {
    const Baker& baker = FindBaker(source);
    std::string name = source.filename().string();
    // "Tap.sound.json" has 14 characters and its suffix 11, which leaves "Tap".
    name.resize(name.size() - baker.sourceSuffix.size());
    return source.parent_path() / (name + std::string(baker.targetSuffix));
}

void BakeFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    FindBaker(source).bake(source, target);
}

}  // namespace Kestrova::Bake
