#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "support/run_program.h"
#include "support/temporary_folder.h"

namespace Kestrova::Dev {
namespace {

using Engine::Testing::ProgramResult;
using Engine::Testing::RunProgram;

/// The baked game content beside the program.
std::filesystem::path BakedContent() {
    return std::filesystem::path(VORTANE_DEV_PROGRAM).parent_path() / "content";
}

/// What enemies and the player stand on carries them: a block dropped onto each piece of ground in the world's kit
/// comes to rest on its top, on layer 0, and does not fall through.
TEST(WorldKit, EveryPieceOfGroundCarriesABlockDroppedOntoIt) {
    const Engine::Testing::TemporaryFolder folder;
    std::filesystem::copy(BakedContent(), folder / "content", std::filesystem::copy_options::recursive);
    const std::vector<std::string> grounds = {"Island", "Islet", "Causeway", "SteppingStone", "Bridge"};
    std::string roots;
    for (std::size_t i = 0; i < grounds.size(); ++i) {
        const std::string x = std::to_string(static_cast<int>(i) * 20);
        // The bridge runs along +z from its origin; the others are centred on theirs.
        const std::string z = grounds[i] == "Bridge" ? "1.5" : "0.4";
        roots += R"({"extends": "World/Props/)" + grounds[i] + R"(", "name": ")" + grounds[i] + R"(", "position": [)" +
                 x + R"(, 0, 0]},
            {"name": "Block", "position": [)" +
                 x + ", 1.5, " + z + R"(], "components": [{"type": "BoxCollider", "size": [0.5, 0.5, 0.5]},
                                                      {"type": "Rigidbody", "mass": 1}]},
            )";
    }
    Engine::WriteFile(folder / "content" / "Scenes" / "KitGround.json",
                      R"({"roots": [)" + roots + R"({"name": "End"}]})");

    const std::string dump = (folder / "scenes.json").string();
    const ProgramResult result =
        RunProgram(VORTANE_DEV_PROGRAM,
                   {"run", "-", "--no-render", "--scene", "KitGround", "--content-dir", (folder / "content").string()},
                   "frames 120\ndump " + dump + "\n");
    ASSERT_EQ(result.status, 0) << result.output << result.errors;

    const Engine::Json scene = Engine::ReadJsonFile(dump)["scenes"][0];
    std::size_t block = 0;
    for (const Engine::Json& root : scene["roots"].GetItems()) {
        if (root["name"].GetString() != "Block") {
            continue;
        }
        const double height = root["position"][1].GetNumber();
        EXPECT_GT(height, 0.15) << grounds[block];
        EXPECT_LT(height, 0.8) << grounds[block];
        ++block;
    }
    EXPECT_EQ(block, grounds.size());
}

}  // namespace
}  // namespace Kestrova::Dev
