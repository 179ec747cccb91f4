/*
 * Writes small glTF and PNG files into the fixture's folder and checks what the loaders make of
 * them. The good cases start from one triangle and follow the change from glTF's axes to the
 * engine's, for vertices, winding, normals and node transforms. The damaged cases come from
 * cutting or editing sound files, or from bytes that are no model or picture, and expect a
 * DataError that names the file.
 */
#include "engine/core/errors.h"
#include "engine/render/gltf_import.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

/// The text with the first `from` replaced.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    // A failed expectation does not stop the function, so the text goes back unchanged and the
    // test goes on with the failure recorded.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

/// One triangle in glTF's space: (0,0,0), (1,0,0), (0,1,0), counter-clockwise seen from +z, its normal +z.
std::string TriangleGltf(std::size_t bufferLength = 44) {
    // 36 bytes of positions, then indices 0, 1, 2 as unsigned shorts and two bytes of padding.
    const std::string buffer = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA=";
    // The doubled braces come out of Format as single ones. A bufferLength under 36 contradicts
    // the first view, which turns the same text into a damaged file.
    return Format(R"({{"asset": {{"version": "2.0"}},
        "buffers": [{{"byteLength": {0}, "uri": "data:application/octet-stream;base64,{1}"}}],
        "bufferViews": [{{"buffer": 0, "byteOffset": 0, "byteLength": 36}},
                        {{"buffer": 0, "byteOffset": 36, "byteLength": 6}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                        "min": [0, 0, 0], "max": [1, 1, 0]}},
                      {{"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}}],
        "meshes": [{{"name": "Tri", "primitives": [{{"attributes": {{"POSITION": 0}}, "indices": 1}}]}}]}})",
                  bufferLength, buffer);
}

TEST_F(RenderTest, GltfImportMirrorsXAndKeepsTheFrontFaceInFront) {
    Write("Models/Tri.gltf", TriangleGltf());
    const std::shared_ptr<Mesh> mesh = RenderAssets::Current().LoadMesh("Models/Tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetName(), "Tri");
    const auto p = mesh->GetPositions();
    ASSERT_EQ(p.size(), 3U);
    ExpectNear(p[0], {0.0F, 0.0F, 0.0F});
    ExpectNear(p[1], {-1.0F, 0.0F, 0.0F});
    ExpectNear(p[2], {0.0F, 1.0F, 0.0F});
    const auto i = mesh->GetIndices();
    ASSERT_EQ(i.size(), 3U);
    // Mirroring x turns the winding round, so the importer swaps the last two corners: 0, 1, 2
    // becomes 0, 2, 1.
    EXPECT_EQ(std::vector<std::uint32_t>(i.begin(), i.end()), (std::vector<std::uint32_t>{0, 2, 1}));
    // Our front winds clockwise, so the face's normal is cross(b - a, c - a): still +z, the side glTF showed.
    ExpectNear(Normalize(glm::cross(p[i[1]] - p[i[0]], p[i[2]] - p[i[0]])), {0.0F, 0.0F, 1.0F});
    // The file carries no normals, so this one has to be worked out from the triangle.
    ExpectNear(mesh->GetNormals()[0], {0.0F, 0.0F, 1.0F});
    // The name after # picks a mesh within the file, and the same object must come back as before.
    // An unknown mesh or file gives null and no exception.
    EXPECT_EQ(RenderAssets::Current().LoadMesh("Models/Tri#Tri"), mesh);
    EXPECT_FALSE(RenderAssets::Current().LoadMesh("Models/Tri#Absent"));
    EXPECT_FALSE(RenderAssets::Current().LoadMesh("Models/Absent"));
}

TEST_F(RenderTest, NodesScaledToNothingByTheirMatrixKeepAFiniteTurn) {
    // glTF lists a matrix by columns, so the last four numbers hold the translation: (1, 2, 3)
    // becomes (-1, 2, 3) once x is mirrored.
    const struct {
        const char* matrix;
        Quaternion rotation;
    } cases[] = {
        // A quarter turn about glTF's z with x scaled away; mirrored, it turns the other way about our z.
        {"0,0,0,0, -1,0,0,0, 0,0,1,0, 1,2,3,1", Euler({0.0F, 0.0F, -90.0F})},
        {"0,0,0,0, 0,0,0,0, 0,0,2,0, 1,2,3,1", QuaternionIdentity()},
        {"0,0,0,0, 0,0,0,0, 0,0,0,0, 1,2,3,1", QuaternionIdentity()},
    };
    for (const auto& c : cases) {
        std::string text = TriangleGltf();
        // The last brace closes the root object, so the nodes become one more of its members.
        text.insert(text.rfind('}'),
                    Format(R"(, "nodes": [{{"name": "Flat", "mesh": 0, "matrix": [{0}]}}])", c.matrix));
        Write("Models/Flat.gltf", text);
        const ImportedModel model = ImportGltf(folder / "Models/Flat.gltf", "Models/Flat");
        ASSERT_EQ(model.nodes.size(), 1U);
        const ModelNode& node = model.nodes[0];
        ExpectNear(node.position, {-1.0F, 2.0F, 3.0F});
        EXPECT_NEAR(Angle(node.rotation, c.rotation), 0.0F, 0.01F) << c.matrix;
        EXPECT_FALSE(
            glm::any(glm::isnan(glm::vec4(node.rotation.x, node.rotation.y, node.rotation.z, node.rotation.w))));
    }
}

TEST_F(RenderTest, DamagedModelsAndImagesGiveAnErrorThatNamesTheFile) {
    std::string glb = "glTF";
    glb += std::string("\x02\x00\x00\x00\xff\x00\x00\x00", 8);
    const std::string validPng = [this] {
        WritePng(folder / "Textures/Good.png", 2, 2, std::vector<std::uint8_t>(16, 200));
        return ReadFile(folder / "Textures/Good.png");
    }();
    // `file` is what gets written and what the error must mention, extension included; `path` is
    // what the loader is asked for. The count in Wrap times 12 bytes a vertex is 8 more than four
    // times 2^64, so in 64 bits it wraps to 8. The offset in Far is 6 below 2^64, and adding the
    // view's 6 bytes wraps it to 0. Tint names accessor 9 where there are two.
    const struct {
        const char* file;
        std::string bytes;
        const char* path;
        bool model;
    } cases[] = {
        {"Models/Cut.gltf", TriangleGltf().substr(0, 200), "Models/Cut", true},
        {"Models/Short.gltf", TriangleGltf(30), "Models/Short", true},
        {"Models/Stub.glb", glb, "Models/Stub", true},
        // Counts and offsets so large that their products wrap round to something that seems to fit.
        {"Models/Wrap.gltf",
         Replace(TriangleGltf(), R"("count": 3, "type": "VEC3")", R"("count": 6148914691236517206, "type": "VEC3")"),
         "Models/Wrap", true},
        {"Models/Far.gltf", Replace(TriangleGltf(), R"("byteOffset": 36)", R"("byteOffset": 18446744073709551610)"),
         "Models/Far", true},
        {"Models/Tint.gltf", Replace(TriangleGltf(), R"("POSITION": 0})", R"("POSITION": 0, "COLOR_0": 9})"),
         "Models/Tint", true},
        {"Textures/Cut.png", validPng.substr(0, validPng.size() / 2), "Textures/Cut.png", false},
        {"Textures/Noise.png", "not a picture at all", "Textures/Noise.png", false},
    };
    for (const auto& c : cases) {
        Write(c.file, c.bytes);
        try {
            if (c.model) {
                RenderAssets::Current().LoadMesh(c.path);
            } else {
                RenderAssets::Current().LoadTexture(c.path);
            }
            ADD_FAILURE() << c.file << " was read without complaint";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.file), std::string::npos) << error.what();
        }
    }
    // The picture that the cut copy was taken from still loads after those failures.
    EXPECT_EQ(RenderAssets::Current().LoadTexture("Textures/Good.png")->GetWidth(), 2);
}

}  // namespace
}  // namespace Engine::Testing
