/*
 * Writes animator graphs as JSON into a temporary folder and checks that the names in them refer
 * to something that exists. The unchanged graph must load; each row of a table then alters one
 * name and must raise a DataError with the file, the path of the field and the wrong name. At the
 * end CheckAll goes over the same folder and must find the same broken graphs.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator_graph.h"
#include "engine/assets/content.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/render/render_assets.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "support/temporary_folder.h"

namespace Engine::Testing {
namespace {

/// A one-triangle model whose node "Arm" has the single clip "Wave".
constexpr std::string_view waveModel = R"({"asset": {"version": "2.0"},
    "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAA"}],
    "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}],
    "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
                  {"bufferView": 0, "componentType": 5126, "count": 3, "type": "SCALAR"}],
    "meshes": [{"name": "Tri", "primitives": [{"attributes": {"POSITION": 0}}]}],
    "nodes": [{"name": "Arm", "mesh": 0}],
    "animations": [{"name": "Wave", "samplers": [{"input": 1, "output": 0}],
                    "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}]}]})";

/// A graph over that model with Rest and Wave states, with the first `from` in it replaced by `to`.
std::string Graph(std::string_view from = {}, std::string_view to = {}) {
    std::string text = R"({"type": "AnimatorGraph", "model": "Models/Wave",
        "parameters": [{"name": "Speed", "kind": "Float"}, {"name": "Go", "kind": "Trigger"}],
        "layers": [{"defaultState": "Rest",
            "states": [{"name": "Rest", "clip": "Wave", "speedParameter": "Speed",
                        "transitions": [{"to": "Wave", "conditions": [{"parameter": "Go"}]}]},
                       {"name": "Wave", "blendParameter": "Speed", "blend": [{"clip": "Wave"}]}],
            "anyState": [{"to": "Rest", "conditions": [{"parameter": "Speed", "mode": "Greater"}]}]}]})";
    // Called without arguments, this returns the valid graph as it stands.
    if (!from.empty()) {
        const std::size_t at = text.find(from);
        // A row whose text is not in the graph is named here; the replace below then throws
        // std::out_of_range, since npos lies past the end.
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    return text;
}

TEST(AnimatorGraphData, EveryStateParameterAndClipThatItNamesMustExist) {
    const TemporaryFolder folder;
    // The clip names in the graphs are checked against this model, so it must be on disk before
    // the first load.
    WriteFile(folder / "Models/Wave.gltf", waveModel);
    TypeRegistry types;
    AddAnimationTypes(types);
    World world;
    Content content{folder.Get(), types};
    RenderAssets models;

    WriteFile(folder / "Graphs/Good.json", Graph());
    EXPECT_NO_THROW(content.LoadAsset("Graphs/Good"));

    // Only the first match is replaced, so each `from` must reach the right place: the brackets in
    // the last row skip the "clip" of Rest and hit the blend of Wave. "Go" as a speedParameter
    // does exist, but it is a trigger, which cannot give a speed.
    const struct {
        std::string_view from, to, field, named;
    } cases[] = {
        {R"("to": "Wave")", R"("to": "Wav")", "layers[0].states[0].transitions[0].to", "Wav"},
        {R"("to": "Rest")", R"("to": "Idle")", "layers[0].anyState[0].to", "Idle"},
        {R"("defaultState": "Rest")", R"("defaultState": "Start")", "layers[0].defaultState", "Start"},
        {R"("parameter": "Go")", R"("parameter": "Goo")", "layers[0].states[0].transitions[0].conditions[0].parameter",
         "Goo"},
        {R"("speedParameter": "Speed")", R"("speedParameter": "Go")", "layers[0].states[0].speedParameter", "Go"},
        {R"("blendParameter": "Speed")", R"("blendParameter": "Rate")", "layers[0].states[1].blendParameter", "Rate"},
        {R"("clip": "Wave", "speed)", R"("clip": "Wavy", "speed)", "layers[0].states[0].clip", "Wavy"},
        {R"([{"clip": "Wave"}])", R"([{"clip": "Waves"}])", "layers[0].states[1].blend[0].clip", "Waves"},
    };
    // Each row gets a file of its own, Bad0 to Bad7, and the files stay in the folder for the
    // check at the end.
    int number = 0;
    for (const auto& test : cases) {
        const std::string path = Format("Graphs/Bad{0}", number++);
        WriteFile(folder / (path + ".json"), Graph(test.from, test.to));
        try {
            content.LoadAsset(path);
            ADD_FAILURE() << test.field << " was taken";
        } catch (const DataError& error) {
            EXPECT_EQ(error.GetFile(), path + ".json");
            EXPECT_EQ(error.GetField(), test.field);
            // The quotes keep a short name from matching inside a longer one, as Wav would inside
            // Wave.
            EXPECT_NE(error.GetReason().find(Format("\"{0}\"", test.named)), std::string::npos) << error.GetReason();
        }
    }

    // The content check reports each such graph with its file and field, and passes the good one.
    const std::vector<ContentFault> faults = content.CheckAll({});
    // Eight rows must give eight faults, and the loop shows that none of them falls on the good
    // graph.
    EXPECT_EQ(faults.size(), std::size(cases));
    for (const ContentFault& fault : faults) {
        EXPECT_NE(fault.file, "Graphs/Good.json") << fault.reason;
    }
}

}  // namespace
}  // namespace Engine::Testing
