/*
 * Checks that a ParticleSystem described in JSON arrives with the values the data spells out. The
 * fixture writes files into a temporary folder, and its loader wraps a fragment of component
 * fields in a complete template, loads it through Resources and hands back the live component. One
 * test compares the loaded fields; the other feeds in broken fragments and expects a DataError
 * whose text holds the field's name.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_types.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_types.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Engine::Testing {
namespace {

/// A content folder of its own that knows the particle types.
class ParticleData : public testing::Test {
protected:
    // The body runs after the members are built, so content already exists when the types are
    // added and the chunk is written. The chunk is itself a data file, which a fragment can name
    // as its mesh.
    ParticleData() {
        AddParticleTypes(types);
        AddRenderTypes(types);
        WriteFile(folder / "Effects" / "Chunk.json",
                  R"({"type": "MeshShape", "shape": "RoundedBox", "size": [1, 0.6, 0.8], "radius": 0.2})");
    }

    // The component argument is a bare list of JSON fields without outer braces. The doubled
    // braces in the pattern are Format's escape for single ones. The name becomes the file name,
    // so a name used twice would overwrite the earlier file.
    ParticleSystem& Load(std::string_view name, std::string_view component) {
        WriteFile(folder / "Effects" / (std::string(name) + ".json"),
                  Format(R"({{"components": [{{"type": "ParticleSystem", {0}}}]}})", component));
        return Resources::LoadTemplate<ParticleSystem>("Effects/" + std::string(name)).Instantiate();
    }

    TestWorld app;
    TemporaryFolder folder;
    TypeRegistry types;
    Content content{folder.Get(), types};
    RenderAssets assets;
};

TEST_F(ParticleData, RangesGradientsAndModesComeFromData) {
    const ParticleSystem& system = Load("Sparks", R"(
        "startLifetime": [1, 2], "startSpeed": 3, "startColor": ["#FF0000", [0, 0, 1, 0.5]],
        "colorOverLife": [[0, "#FFFFFF"], [1, "#FFFFFF00"]], "sizeOverLife": "linear", "shape": "Sphere",
        "bursts": [{"time": 0.5, "count": 4}], "simulationSpace": "World", "look": "Stretched",
        "stopAction": "Destroy")");
    EXPECT_EQ(system.startLifetime, ValueRange(1.0F, 2.0F));
    EXPECT_EQ(system.startSpeed, ValueRange(3.0F));
    EXPECT_EQ(system.startColor, ColorRange(Color::Red(), Color(0.0F, 0.0F, 1.0F, 0.5F)));
    // Halfway between alpha 1 and alpha 0, with white at both ends, gives white at alpha 0.5.
    EXPECT_EQ(system.colorOverLife.Evaluate(0.5F), Color(1.0F, 1.0F, 1.0F, 0.5F));
    EXPECT_FLOAT_EQ(system.sizeOverLife.Evaluate(0.25F), 0.25F);
    EXPECT_EQ(system.shape, ParticleShape::Sphere);
    ASSERT_EQ(system.bursts.size(), 1U);
    EXPECT_EQ(system.bursts[0].count, 4);
    EXPECT_EQ(system.simulationSpace, ParticleSpace::World);
    EXPECT_EQ(system.look, ParticleLook::Stretched);
    EXPECT_EQ(system.stopAction, ParticleStopAction::Destroy);

    const ParticleSystem& chunks = Load("Chunks", R"(
        "look": "Mesh", "mesh": "Effects/Chunk", "startRotation": [0, 360], "rotationSpeed": [-90, 90],
        "alignToVelocity": true)");
    EXPECT_EQ(chunks.look, ParticleLook::Mesh);
    ASSERT_NE(chunks.mesh, nullptr);
    EXPECT_EQ(chunks.mesh, assets.LoadMesh("Effects/Chunk")) << "shared with the renderers that show it";
    EXPECT_EQ(chunks.startRotation, ValueRange(0.0F, 360.0F));
    EXPECT_EQ(chunks.rotationSpeed, ValueRange(-90.0F, 90.0F));
    EXPECT_TRUE(chunks.alignToVelocity);

    // A colour spelled as numbers is one colour, not a range.
    EXPECT_EQ(Load("Embers", R"("startColor": [1, 0.5, 0])").startColor, ColorRange(Color(1.0F, 0.5F, 0.0F)));
}

TEST_F(ParticleData, BadValuesNameTheirField) {
    struct Case {
        const char* component;
        const char* field;
    };
    // In the second case both keys sit at 0.5, and the error has to point at the later one, index
    // 1.
    const std::vector<Case> cases = {
        {R"("startSize": [1, 2, 3])", "startSize"},
        {R"("colorOverLife": [[0.5, "#FFFFFF"], [0.5, "#000000"]])", "colorOverLife[1]"},
        {R"("colorOverLife": [[0, "#FFFFFF", 3]])", "colorOverLife[0]"},
        {R"("shape": "Torus")", "shape"},
        {R"("look": "Mesh", "mesh": "Effects/Pebble")", "mesh"},
    };
    int file = 0;
    for (const Case& test : cases) {
        try {
            Load(Format("Bad{0}", file++), test.component);
            ADD_FAILURE() << test.component << " was accepted";
        } catch (const DataError& error) {
            // Searching for the field leaves the rest of the wording free. Another exception type
            // is not caught here and fails the test.
            EXPECT_NE(std::string(error.what()).find(test.field), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace Engine::Testing
