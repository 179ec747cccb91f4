/*
 * Bakes small sources of different kinds through the one entry point, which picks a baker by the
 * suffix. The first test checks the baked name and the first bytes of the result, the second that
 * a refused source raises a data error and leaves no output.
 */
#include "bake/bake_file.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "support/temporary_folder.h"

namespace Kestrova::Bake {
namespace {

TEST(BakeFile, TheSuffixChoosesTheBakerAndTheBakedName) {
    const Engine::Testing::TemporaryFolder folder;
    const struct {
        std::string_view source;
        std::string_view text;
        std::string_view baked;
        std::string_view start;
    } cases[] = {
        {"Tap.sound.json", R"({"layers": [{"wave": "Sine", "pitch": 440, "length": 0.01}]})", "Tap.wav", "RIFF"},
        {"Dot.svg",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)",
         "Dot.png", "\x89PNG"},
        {"level.json", "{\"points\": [1, 2]}\n", "level.json", "{\"points\": [1, 2]}\n"},
    };
    for (const auto& test : cases) {
        const std::filesystem::path source = folder / "source" / test.source;
        Engine::WriteFile(source, test.text);
        // The name is computed from a relative path, and its folder has to survive:
        // images/Tap.sound.json becomes images/Tap.wav.
        const std::filesystem::path baked = GetBakedName("images" / std::filesystem::path(test.source));
        EXPECT_EQ(baked, "images" / std::filesystem::path(test.baked));
        BakeFile(source, folder / "baked" / baked);
        // For level.json the expected start is the whole source text, so the content has to come
        // through unchanged.
        EXPECT_TRUE(Engine::ReadFile(folder / "baked" / baked).starts_with(test.start)) << test.source;
    }
}

TEST(BakeFile, RefusesBrokenJsonAndUnknownKindsNamingTheFile) {
    const Engine::Testing::TemporaryFolder folder;
    Engine::WriteFile(folder / "broken.json", "{\"a\": ");
    Engine::WriteFile(folder / "notes.txt", "");
    for (const std::string_view name : {"broken.json", "notes.txt"}) {
        try {
            BakeFile(folder / name, folder / "out" / name);
            ADD_FAILURE() << name << " was baked";
        } catch (const Engine::DataError& error) {
            EXPECT_EQ(error.GetFile(), (folder / name).string());
        }
        // Checked after the error as well, so a refused source leaves no half-written result.
        EXPECT_FALSE(std::filesystem::exists(folder / "out" / name));
    }
}

}  // namespace
}  // namespace Kestrova::Bake
