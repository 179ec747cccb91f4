/*
 * Draws frames with OpenGL ES 3: active renderers and the batches of draw sources become sorted
 * draw items, then batches with shared instance data, then draw calls. Graphics keeps the settings
 * and the list of sources, while its Backend owns the GL objects, the caches and the buffers that
 * passes refill. Render runs in a fixed order: targets, light, gathering of meshes, shadow map,
 * base cameras with their overlays, screen pass, then the copy to the resolve target or the
 * display. GL state, the item and batch lists and the scratch buffers pass from step to step, so
 * moving a step changes what later ones find. ReadPicture reads the finished resolve target back
 * as a picture.
 */
#include "engine/render/graphics.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/async/clock.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/debug_lines.h"
#include "engine/render/draw_source.h"
#include "engine/render/graphics_context.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_sources.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Engine {
namespace {

// The Graphics constructed last. Each instance remembers the one before it and the destructor
// hands the place back, so nested instances behave like a stack.
Graphics* current = nullptr;

// Positions in both uniformNames and Program::at, so the order here has to match the order of the
// names exactly. A new entry goes before UniformCount and needs its name at the same place in the
// table; otherwise the entries behind it set the wrong uniforms.
enum Uniform : std::uint8_t {
    ViewProjection,
    ShadowMatrix,
    TintColor,
    MainTexture,
    CameraPosition,
    SunDirection,
    SunColor,
    AmbientSky,
    AmbientEquator,
    AmbientGround,
    SkyTop,
    SkyHorizon,
    SkyBottom,
    Fog,
    FogColor,
    ShadowColor,
    Reflection,
    ReflectionSky,
    Rim,
    Smoothness,
    RimAmount,
    Emission,
    ShadowMap,
    ShadowParams,
    ShadowNormalOffset,
    Dissolve,
    EdgeColor,
    EdgeWidth,
    NoiseScale,
    Reveal,
    OverlayColor,
    OverlayTexture,
    RevealRange,
    InverseViewProjection,
    VertexOpacity,
    AlphaClip,
    UniformCount,
};

// Link looks these names up once per program. A name a program does not use gets location -1,
// which GL ignores when it is set, so one set of setters serves programs with different uniforms.
constexpr const char* uniformNames[UniformCount] = {
    "uViewProjection",
    "uShadowMatrix",
    "uColor",
    "uMainTexture",
    "uCameraPosition",
    "uSunDirection",
    "uSunColor",
    "uAmbientSky",
    "uAmbientEquator",
    "uAmbientGround",
    "uSkyTop",
    "uSkyHorizon",
    "uSkyBottom",
    "uFog",
    "uFogColor",
    "uShadowColor",
    "uReflection",
    "uReflectionSky",
    "uRim",
    "uSmoothness",
    "uRimAmount",
    "uEmission",
    "uShadowMap",
    "uShadowParams",
    "uShadowNormalOffset",
    "uDissolve",
    "uEdgeColor",
    "uEdgeWidth",
    "uNoiseScale",
    "uReveal",
    "uOverlayColor",
    "uOverlayTexture",
    "uRevealRange",
    "uInverseViewProjection",
    "uVertexOpacity",
    "uAlphaClip",
};

// Sizes the first dimension of Backend::looks, which LookProgram indexes with the raw value of
// ShaderLook. It has to stay above the largest look, or that index runs past the array.
constexpr int lookCount = 7;
/// Position 3, normal 3, colour 4, uv 2.
constexpr int vertexFloats = 12;
/// The model matrix, the matrix that turns normals, then the tint.
constexpr int instanceFloats = 16 + 9 + 4;
// Link writes these unit numbers into the samplers once, and the draw code binds textures to the
// same units, so no draw has to set a sampler again.
constexpr GLuint mainTextureUnit = 0;
constexpr GLuint overlayTextureUnit = 1;
constexpr GLuint shadowTextureUnit = 2;

// A linked program with its uniform locations, indexed by Uniform. An id of 0 means not linked
// yet, which is what LookProgram tests; the locations hold nothing useful until Link has filled
// them.
struct Program {
    GLuint id = 0;
    GLint at[UniformCount];
};

// Returns a compiled shader that the caller has to delete. On failure the shader is deleted and
// the driver's log, cut to what fits the buffer, goes into the Error.
GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        glDeleteShader(shader);
        throw Error(Format("The {0} shader does not compile on this driver: {1}", name, log));
    }
    return shader;
}

// Compiles both stages, links them and prepares everything that stays fixed for the program's
// life: uniform locations and sampler units. It leaves the new program in use, so a caller in the
// middle of a pass has to choose its program again afterwards.
Program Link(const std::string& vertex, const std::string& fragment, std::string_view name) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
    Program program;
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // An attached shader is only marked for deletion here; GL frees it together with the program,
    // so nothing else has to remember the two stages.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program.id, sizeof(log), nullptr, log);
        throw Error(Format("The {0} shader does not link on this driver: {1}", name, log));
    }
    for (int u = 0; u < UniformCount; ++u) {
        program.at[u] = glGetUniformLocation(program.id, uniformNames[u]);
    }
    // glUniform calls act on the program in use, so it has to be bound before the sampler units
    // are stored in it.
    glUseProgram(program.id);
    glUniform1i(program.at[MainTexture], static_cast<GLint>(mainTextureUnit));
    glUniform1i(program.at[OverlayTexture], static_cast<GLint>(overlayTextureUnit));
    glUniform1i(program.at[ShadowMap], static_cast<GLint>(shadowTextureUnit));
    return program;
}

// Like the other setters below, this writes to whatever program is in use; the Program argument
// supplies just the location. Passing a program that is not bound would write to some uniform of
// the bound one.
void SetVector(const Program& program, Uniform uniform, Vector3 value) {
    glUniform3f(program.at[uniform], value.x, value.y, value.z);
}

void SetVector(const Program& program, Uniform uniform, Vector4 value) {
    glUniform4f(program.at[uniform], value.x, value.y, value.z, value.w);
}

// Drops the alpha. Colours whose alpha matters, such as the tint, the fog and the overlay, are
// sent with glUniform4f instead.
void SetColor(const Program& program, Uniform uniform, Color value) {
    glUniform3f(program.at[uniform], value.r, value.g, value.b);
}

// glm stores matrices column by column, as GL expects, so no transpose is asked for.
void SetMatrix(const Program& program, Uniform uniform, const Matrix4& value) {
    glUniformMatrix4fv(program.at[uniform], 1, GL_FALSE, &value[0][0]);
}

/// A mesh's vertices interleaved as the programs read them.
void Interleave(const Mesh& mesh, std::span<const Vector3> positions, std::span<const Vector3> normals,
                std::vector<float>& out) {
    // Colours and uvs come from the mesh, but positions and normals are passed in, because a
    // skinned mesh hands over its posed ones. The positions decide how many vertices are written.
    const auto colors = mesh.GetColors();
    const auto uvs = mesh.GetUvs(0);
    out.resize(positions.size() * vertexFloats);
    float* at = out.data();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Each missing value gets a default per vertex, so a mesh with no or too few normals,
        // colours or uvs still fills the whole layout: normal up, white, uv zero.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3Up();
        const Color c = i < colors.size() ? colors[i] : Color::White();
        const Vector2 uv = i < uvs.size() ? uvs[i] : Vector2(0.0F);
        const float vertex[vertexFloats] = {
            positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
        std::copy(std::begin(vertex), std::end(vertex), at);
        at += vertexFloats;
    }
}

// Describes the vertex layout to the bound vertex array, reading from the bound array buffer, so
// both have to be bound first. With 12 floats a vertex takes 48 bytes; position, normal, colour
// and uv start at bytes 0, 12, 24 and 40. Interleave, AddDynamic and DrawLines have to write this
// same order.
void VertexLayout() {
    const auto stride = static_cast<GLsizei>(vertexFloats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
}

/// Points the per-instance attributes at `firstInstance` of the bound instance buffer.
void InstanceLayout(std::size_t firstInstance) {
    // An instance is 29 floats, 116 bytes: the matrix at float 0, the normal matrix at 16, the
    // tint at 25. For firstInstance 3 the attributes start at byte 348. Moving the pointers this
    // way lets many batches share one buffer, since an ES 3.0 instanced draw takes no first
    // instance.
    const auto stride = static_cast<GLsizei>(instanceFloats * sizeof(float));
    const std::size_t base = firstInstance * instanceFloats * sizeof(float);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(5 + column);
        glVertexAttribPointer(5 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance rather than once per vertex.
        glVertexAttribDivisor(5 + column, 1);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(9 + column);
        glVertexAttribPointer(9 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + (16 + column * 3) * sizeof(float)));
        glVertexAttribDivisor(9 + column, 1);
    }
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 25 * sizeof(float)));
    glVertexAttribDivisor(12, 1);
}

/// Without an instance buffer the placement is the identity and the tint white, given as constant attributes.
void IdentityInstance() {
    for (GLuint column = 0; column < 4; ++column) {
        // With the array disabled, the shader reads the constant value set next. A constant matrix
        // has to be given column by column, which is why each loop writes a single 1 on the
        // diagonal.
        glDisableVertexAttribArray(5 + column);
        glVertexAttrib4f(5 + column, column == 0 ? 1.0F : 0.0F, column == 1 ? 1.0F : 0.0F, column == 2 ? 1.0F : 0.0F,
                         column == 3 ? 1.0F : 0.0F);
    }
    for (GLuint column = 0; column < 3; ++column) {
        glDisableVertexAttribArray(9 + column);
        glVertexAttrib3f(9 + column, column == 0 ? 1.0F : 0.0F, column == 1 ? 1.0F : 0.0F, column == 2 ? 1.0F : 0.0F);
    }
    glDisableVertexAttribArray(12);
    glVertexAttrib4f(12, 1.0F, 1.0F, 1.0F, 1.0F);
}

// Appends one instance in the order that InstanceLayout reads. Normals need the inverse transpose
// to stay perpendicular under uneven scale: a scale of 2 along x turns into 0.5 along x for them.
// The result is not normalised, and the model matrix has to be invertible.
void AppendInstance(const Matrix4& model, Color tint, std::vector<float>& out) {
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(model)));
    const float* m = &model[0][0];
    out.insert(out.end(), m, m + 16);
    const float* t = &turn[0][0];
    out.insert(out.end(), t, t + 9);
    out.insert(out.end(), {tint.r, tint.g, tint.b, tint.a});
}

// The GL copy of a mesh, or of one renderer's posed mesh. A vao of 0 means nothing has been
// uploaded. There is no destructor that frees the names, so Release has to come before an entry is
// erased from its map.
struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    // The mesh version that was uploaded; a different version on the mesh makes the next upload
    // refill the buffers.
    std::uint64_t version = 0;
    /// The mesh whose triangles the index buffer holds.
    std::uint64_t meshId = 0;
    // Set by Upload alone. Posed copies leave it empty and are let go by age, so Sweep must not
    // test it for them.
    std::weak_ptr<Mesh> owner;
    // The frame counter at the last upload call, including calls that found nothing to do. Sweep
    // measures age by it.
    std::int64_t lastUsed = 0;

    void Release() {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
};

// The GL copy of a texture, kept until its owner is gone; unlike meshes, it does not expire
// through disuse.
struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Texture> owner;
};

/// A renderer as this frame sees it.
struct Visible {
    // The pointers here are borrowed for one frame. The GpuMesh ones point into unordered_maps,
    // whose elements stay put while others are inserted, and Sweep erases entries only after the
    // frame has been drawn.
    Renderer* renderer;
    GpuMesh* gpu;
    const Mesh* mesh;
    Matrix4 model;
    Bounds bounds;
    int layer;
    /// What the shadow pass draws: a skinned renderer's shadow mesh where it has one, else the same as above.
    GpuMesh* shadowGpu;
    const Mesh* shadowMesh;
};

/// One sub-mesh of one renderer, or one dynamic batch, waiting to be sorted.
struct DrawItem {
    // Null in the shadow pass for a surface that is not dissolving, so that plain casters with
    // different materials can still join into one batch.
    const Material* material = nullptr;
    // Null when the renderer overrides nothing. Batching compares this pointer, so an empty block
    // has to become null or repeats would never join.
    const PropertyBlock* block = nullptr;
    const GpuMesh* gpu = nullptr;
    const Mesh* mesh = nullptr;
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
    Matrix4 model{1.0F};
    bool receiveShadows = true;
    int queue = 2000;
    float distance = 0.0F;
    /// How far from the camera the farthest corner of its bounds lies: big surfaces behind everything reach far.
    float reach = 0.0F;
    /// Into the dynamic vertices of the pass, for a dynamic batch.
    bool dynamic = false;
    /// The copies of an instanced batch, each with its own placement and tint; null for a renderer's sub-mesh.
    const InstancedBatch* copies = nullptr;
    bool screenSpace = false;
    StencilMode stencil = StencilMode::Off;
    int stencilReference = 0;
    float alphaClip = 0.0F;
    /// The order of collecting, which settles ties.
    std::size_t order = 0;
};

/// Several items of one mesh and material, drawn in one call.
struct Batch {
    // Points into the items list, so that list must not grow or be sorted between building the
    // batches and drawing them. Sorting the batches themselves does no harm.
    const DrawItem* first;
    // Counted in instances, not floats or bytes; InstanceLayout turns it into an offset. Dynamic
    // batches leave it and the count at 0, since they draw from their own buffers.
    std::size_t instanceStart;
    std::size_t instanceCount;
    /// How far from the camera the farthest corner of its farthest item lies.
    float reach = 0.0F;
};

// The renderer's override wins, then the material's own value, then the fallback. ReadColor
// follows the same order, and so does ReadTexture, except that it has no fallback.
float ReadFloat(const Material& material, const PropertyBlock* block, std::string_view name, float fallback) {
    if (block != nullptr) {
        if (const std::optional<float> value = block->FindFloat(name)) {
            return *value;
        }
    }
    return material.parameters.FindFloat(name).value_or(fallback);
}

Color ReadColor(const Material& material, const PropertyBlock* block, std::string_view name, Color fallback) {
    if (block != nullptr) {
        if (const std::optional<Color> value = block->FindColor(name)) {
            return *value;
        }
    }
    return material.parameters.FindColor(name).value_or(fallback);
}

// Returns null when neither the block nor the material has the texture. DrawBatches uses that to
// pick a program without a main texture, and TextureOf turns it into the white one.
std::shared_ptr<const Texture> ReadTexture(const Material& material, const PropertyBlock* block,
                                           std::string_view name) {
    if (block != nullptr) {
        if (auto value = block->FindTexture(name)) {
            return value;
        }
    }
    return material.parameters.FindTexture(name);
}

}  // namespace

// Counts y from the bottom although the rows are stored from the top. In a picture 4 wide and 3
// high, pixel (1, 0) lies in stored row 2, at byte (2 * 4 + 1) * 4 = 36. Coordinates outside the
// picture give a clear colour instead of reading past the pixels.
Color Picture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return Color::Clear();
    }
    const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
    return {pixels[at] / 255.0F, pixels[at + 1] / 255.0F, pixels[at + 2] / 255.0F, pixels[at + 3] / 255.0F};
}

// Holds everything that needs a live GL context, apart from Graphics so that it can be made late.
// Its methods share the lists below and expect to be called in the order that Render, DrawShadows
// and DrawCamera use.
struct Graphics::Backend {
    /// First, so that it goes last, after everything that lives in it.
    std::unique_ptr<OffscreenContext> context;
    GraphicsSurface surface;
    /// By look, then with the shadow map or without, then with the main texture or without; linked when first drawn.
    Program looks[lookCount][2][2];
    Program shadowProgram;
    Program dissolveShadowProgram;
    Program skyProgram;
    Program lineProgram;
    // By mesh id, so renderers that share a mesh share its buffers.
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    // By renderer, because two renderers of one skinned mesh can be posed differently and need
    // separate vertices.
    std::unordered_map<const Renderer*, GpuMesh> deformed;
    /// The posed shadow meshes of skinned renderers, by renderer.
    std::unordered_map<const Renderer*, GpuMesh> deformedShadows;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    GLuint whiteTexture = 0;
    GLuint instanceBuffer = 0;
    GLuint dynamicVao = 0;
    GLuint dynamicVbo = 0;
    GLuint dynamicIbo = 0;
    GLuint lineVao = 0;
    GLuint lineVbo = 0;
    // A vertex array with no attributes enabled, for the sky, which is drawn without vertex data.
    GLuint emptyVao = 0;
    GLuint sceneFbo = 0;
    GLuint sceneColor = 0;
    GLuint sceneDepth = 0;
    GLuint resolveFbo = 0;
    GLuint resolveColor = 0;
    int targetWidth = 0;
    int targetHeight = 0;
    int targetSamples = -1;
    GLuint shadowFbo = 0;
    GLuint shadowTexture = 0;
    int shadowSize = 0;
    // Refers to the list in Graphics rather than a copy, so sources that are added or removed show
    // up in the next pass that asks them.
    const std::vector<IDrawSource*>& sources;
    // Raised once per Render; a count of frames rather than a time, against which the age of
    // cached copies is measured.
    std::int64_t frame = 0;

    // What one frame uses, kept to spare allocations.
    std::vector<Visible> visible;
    std::vector<DrawItem> items;
    std::vector<Batch> batches;
    std::vector<float> instances;
    // Interleaved vertices on their way to the card. Interleave overwrites it and Fill reads it
    // straight after, so nothing in here lasts from one upload to the next.
    std::vector<float> scratch;
    // The output of the last Deform or DeformShadow call. UploadDeformed reads it, so it has to
    // run before the next skinned mesh is posed.
    std::vector<Vector3> posed;
    std::vector<Vector3> posedNormals;
    std::vector<DynamicBatch> dynamicBatches;
    std::vector<InstancedBatch> instancedBatches;
    std::vector<float> dynamicVertices;
    std::vector<std::uint32_t> dynamicIndices;

    // The light of the frame.
    const Environment* environment = nullptr;
    Environment fallbackEnvironment;
    // Points towards the sun, opposite to the way its light travels.
    Vector3 sunDirection = Normalize(Vector3(0.4F, 0.8F, -0.45F));
    Color sunColor = Color::White();
    bool shadowsOn = false;
    Matrix4 shadowMatrix{1.0F};
    // In order: strength, softness as a fraction of the map's width, 1 for on, and the depth bias.
    // SetMaterial sends all zeros for surfaces that receive no shadow.
    Vector4 shadowParams{0.0F};
    /// Metres along a receiver's normal that the shadow map is read off its surface.
    float shadowNormalOffset = 0.0F;
    FrameStats* stats = nullptr;
    /// The camera whose sky is still to be drawn in its pass.
    const Camera* skyCamera = nullptr;

    Backend(GraphicsSurface kind, const std::vector<IDrawSource*>& drawSources) : surface(kind), sources(drawSources) {
        // The context has to exist before the first GL call below. With the CurrentContext surface
        // nothing is made here, so the caller's context must already be current on this thread.
        if (surface == GraphicsSurface::Offscreen) {
            context = std::make_unique<OffscreenContext>();
        }
        // The full program of each look at once, so that a driver that cannot build them says so here.
        for (int look = 0; look < lookCount; ++look) {
            LookProgram(static_cast<ShaderLook>(look), true, true);
        }
        shadowProgram = Link(Detail::ShadowVertexShader(), Detail::ShadowFragmentShader(), "shadow");
        dissolveShadowProgram =
            Link(Detail::ShadowVertexShader(), Detail::ShadowFragmentShader(true), "dissolving shadow");
        skyProgram = Link(Detail::SkyVertexShader(), Detail::SkyFragmentShader(), "sky");
        lineProgram = Link(Detail::LineVertexShader(), Detail::LineFragmentShader(), "line");

        // A single white pixel that stands in wherever a material has no texture, so a sampler is
        // never left without one.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &dynamicVao);
        glGenBuffers(1, &dynamicVbo);
        glGenBuffers(1, &dynamicIbo);
        glBindVertexArray(dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
        VertexLayout();
        // The element buffer binding is stored in the vertex array that is bound, so this has to
        // come while dynamicVao is bound. The array buffer is different: it is remembered by each
        // attribute pointer that VertexLayout sets.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo);
        glGenVertexArrays(1, &lineVao);
        glGenBuffers(1, &lineVbo);
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
        VertexLayout();
        glGenVertexArrays(1, &emptyVao);
        glBindVertexArray(0);
        // Makes a shadow map of one texel, so that DrawBatches has a depth texture with comparison
        // to bind even when no frame has drawn shadows yet.
        EnsureShadowMap(1);
    }

    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    ~Backend() {
        // This body runs before the members are destroyed, so the context is still there for the
        // deletions. Names that are still 0, such as those of looks that were never linked, are
        // ignored by GL.
        for (auto& [id, gpu] : meshes) {
            gpu.Release();
        }
        for (auto& [renderer, gpu] : deformed) {
            gpu.Release();
        }
        for (auto& [renderer, gpu] : deformedShadows) {
            gpu.Release();
        }
        for (auto& [id, texture] : textures) {
            glDeleteTextures(1, &texture.id);
        }
        for (const Program* program : {&shadowProgram, &dissolveShadowProgram, &skyProgram, &lineProgram}) {
            glDeleteProgram(program->id);
        }
        for (const auto& look : looks) {
            for (const auto& shadowed : look) {
                for (const Program& program : shadowed) {
                    glDeleteProgram(program.id);
                }
            }
        }
        ReleaseTargets();
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
        glDeleteTextures(1, &whiteTexture);
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteBuffers(1, &dynamicVbo);
        glDeleteBuffers(1, &dynamicIbo);
        glDeleteBuffers(1, &lineVbo);
        glDeleteVertexArrays(1, &dynamicVao);
        glDeleteVertexArrays(1, &lineVao);
        glDeleteVertexArrays(1, &emptyVao);
    }

    /// The program of a look that reads the shadow map and the main texture only when asked to.
    const Program& LookProgram(ShaderLook look, bool shadows, bool mainTexture) {
        // A look of value 2 with shadows but no main texture sits at looks[2][1][0]. The entries
        // never move, so DrawBatches can compare their addresses to tell whether the program
        // changes.
        Program& program = looks[static_cast<int>(look)][shadows ? 1 : 0][mainTexture ? 1 : 0];
        // Links on first use, which can happen in the middle of a pass. Linking changes the
        // program in use, but the new entry also differs from the one the pass had bound, so the
        // pass binds it anew.
        if (program.id == 0) {
            program = Link(Detail::MeshVertexShader(shadows),
                           Detail::MeshFragmentShader(look, {.shadows = shadows, .mainTexture = mainTexture}),
                           EnumName(look));
        }
        return program;
    }

    void ReleaseTargets() {
        // Without multisampling the scene framebuffer is the resolve framebuffer under another
        // name, so it is deleted once, below, and there is no separate colour buffer.
        if (sceneFbo != resolveFbo) {
            glDeleteFramebuffers(1, &sceneFbo);
            glDeleteRenderbuffers(1, &sceneColor);
        }
        glDeleteRenderbuffers(1, &sceneDepth);
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteRenderbuffers(1, &resolveColor);
        sceneFbo = sceneColor = sceneDepth = resolveFbo = resolveColor = 0;
    }

    // Rebuilds the framebuffers when the size or the sample count differs from the last call. With
    // multisampling there are two: the scene is drawn into one and resolved into the other.
    // Otherwise one serves for both.
    void EnsureTargets(int pixelsWide, int pixelsHigh, int samples) {
        // 0 and 1 samples both mean no multisampling; mapping them to one value keeps a switch
        // between them from rebuilding the targets. The stored count starts at -1, which matches
        // no request, so the first call always builds.
        if (samples <= 1) {
            samples = 0;
        }
        if (pixelsWide == targetWidth && pixelsHigh == targetHeight && samples == targetSamples) {
            return;
        }
        ReleaseTargets();
        targetWidth = pixelsWide;
        targetHeight = pixelsHigh;
        targetSamples = samples;
        glGenFramebuffers(1, &resolveFbo);
        glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pixelsWide, pixelsHigh);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        if (samples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, pixelsWide, pixelsHigh);
            glGenFramebuffers(1, &sceneFbo);
            glGenRenderbuffers(1, &sceneColor);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
            glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, pixelsWide, pixelsHigh);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pixelsWide, pixelsHigh);
            sceneFbo = resolveFbo;
        }
        // Attaches to whichever framebuffer was bound last: the multisampled one, or the resolve
        // one when there is no other. Depth and stencil share one buffer, since interface masks
        // need the stencil. Moving the binds above would put it on the wrong target.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw Error(
                Format("The driver refuses a {0} by {1} picture with {2} samples: ask for a smaller size or "
                       "no multisampling.",
                       pixelsWide, pixelsHigh, samples));
        }
    }

    // Replaces the depth texture and its framebuffer when the size changes, and does nothing
    // otherwise. It leaves the shadow framebuffer and texture bound, so callers bind their own
    // target afterwards.
    void EnsureShadowMap(int size) {
        if (size == shadowSize) {
            return;
        }
        glDeleteFramebuffers(1, &shadowFbo);
        glDeleteTextures(1, &shadowTexture);
        shadowSize = size;
        glGenTextures(1, &shadowTexture);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // Together with the comparison mode set below, linear filtering blends the results of the
        // depth tests of neighbouring texels. Without that mode, ES 3.0 does not allow linear
        // filtering of this depth format.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
        // The framebuffer has depth and no colour, so both drawing and reading of colour are
        // turned off.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }

    // Returns the mesh's GL copy and uploads it when there is none yet or the mesh's version has
    // moved on. The reference stays valid while other meshes are added, until Sweep erases the
    // entry.
    GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh) {
        GpuMesh& gpu = meshes[mesh->GetId()];
        gpu.lastUsed = frame;
        if (gpu.vao != 0 && gpu.version == mesh->GetVersion()) {
            return gpu;
        }
        gpu.owner = mesh;
        Interleave(*mesh, mesh->GetPositions(), mesh->GetNormals(), scratch);
        Fill(gpu, *mesh, GL_STATIC_DRAW);
        gpu.version = mesh->GetVersion();
        return gpu;
    }

    // Uploads the pose that was last written to posed and posedNormals. The vertices go up on
    // every call, but the indices only when the mesh or its version changed, since posing moves
    // vertices and leaves the triangles alone.
    GpuMesh& UploadDeformed(const SkinnedMeshRenderer& renderer, const Mesh& mesh, bool shadow = false) {
        GpuMesh& gpu = (shadow ? deformedShadows : deformed)[&renderer];
        gpu.lastUsed = frame;
        Interleave(mesh, posed, posedNormals, scratch);
        // The mesh id is compared as well as the version, because a renderer can be given another
        // mesh whose version happens to be equal; its triangles would then be drawn from the old
        // index buffer.
        const bool fresh = gpu.vao == 0 || gpu.meshId != mesh.GetId() || gpu.version != mesh.GetVersion();
        if (fresh) {
            Fill(gpu, mesh, GL_DYNAMIC_DRAW);
            gpu.version = mesh.GetVersion();
            gpu.meshId = mesh.GetId();
        } else {
            glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                         GL_DYNAMIC_DRAW);
        }
        return gpu;
    }

    // Uploads the vertices waiting in scratch with the mesh's indices, so Interleave has to run
    // just before. Names are made on the first call and reused afterwards, which keeps vertex
    // arrays recorded elsewhere valid.
    void Fill(GpuMesh& gpu, const Mesh& mesh, GLenum usage) {
        if (gpu.vao == 0) {
            glGenVertexArrays(1, &gpu.vao);
            glGenBuffers(1, &gpu.vbo);
            glGenBuffers(1, &gpu.ibo);
        }
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(), usage);
        VertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const auto indices = mesh.GetIndices();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                     GL_STATIC_DRAW);
        // Unbinding keeps a later bind of an element buffer from being recorded in this mesh's
        // vertex array.
        glBindVertexArray(0);
    }

    // Gives the GL name for a texture, uploading it when it is new or its version has changed, and
    // the white pixel for null. An upload binds the texture to the active unit, so callers choose
    // the unit first and bind the result afterwards.
    GLuint TextureOf(const std::shared_ptr<const Texture>& texture) {
        if (!texture) {
            return whiteTexture;
        }
        GpuTexture& gpu = textures[texture->GetId()];
        if (gpu.id == 0 || gpu.version != texture->GetVersion()) {
            if (gpu.id == 0) {
                gpu.owner = texture;
                glGenTextures(1, &gpu.id);
            }
            gpu.version = texture->GetVersion();
            glBindTexture(GL_TEXTURE_2D, gpu.id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->GetWidth(), texture->GetHeight(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->GetPixels().data());
            // The smaller levels are derived from the full picture, so they have to be made again
            // after each upload or distant surfaces would keep showing the old one.
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        return gpu.id;
    }

    /// Lets go of the copies whose meshes, textures or renderers have gone.
    void Sweep() {
        for (auto entry = meshes.begin(); entry != meshes.end();) {
            // A mesh goes when its owner is gone or after more than 600 frames unused. Render
            // sweeps every 60 frames, so a mesh last used in frame 100 is kept at frame 660 and
            // released at frame 720. If it is needed later, Upload simply sends it again.
            if (entry->second.owner.expired() || entry->second.lastUsed + 600 < frame) {
                entry->second.Release();
                entry = meshes.erase(entry);
            } else {
                ++entry;
            }
        }
        for (auto* posedMeshes : {&deformed, &deformedShadows}) {
            for (auto entry = posedMeshes->begin(); entry != posedMeshes->end();) {
                // Posed copies are refreshed in each frame that gathers their renderer, so a few
                // frames without use mean it is hidden or gone. At the sweep of frame 60, one last
                // used in frame 57 goes and one from frame 58 stays.
                if (entry->second.lastUsed + 2 < frame) {
                    entry->second.Release();
                    entry = posedMeshes->erase(entry);
                } else {
                    ++entry;
                }
            }
        }
        for (auto entry = textures.begin(); entry != textures.end();) {
            if (entry->second.owner.expired()) {
                glDeleteTextures(1, &entry->second.id);
                entry = textures.erase(entry);
            } else {
                ++entry;
            }
        }
    }

    /// Every renderer that could be drawn this frame, with its mesh on the card, and with its shadow mesh when the
    /// frame draws shadows.
    void Gather(bool shadows) {
        // Runs once per frame, before any pass, so that posing and uploading are not repeated for
        // each camera. No culling happens here, because the shadow pass and each camera test the
        // bounds against their own frustum.
        visible.clear();
        for (Renderer* renderer : Renderer::GetActive()) {
            if (renderer->forceRenderingOff || !renderer->IsActiveAndEnabled()) {
                continue;
            }
            const std::shared_ptr<Mesh> mesh = renderer->GetSharedMesh();
            if (!mesh || mesh->GetIndices().empty()) {
                continue;
            }
            GpuMesh* gpu = nullptr;
            const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
            // Posing has to be followed at once by its upload, as the shadow mesh below reuses the
            // same two arrays. When Deform returns false the mesh is uploaded as it stands.
            if (skinned != nullptr && skinned->Deform(posed, posedNormals)) {
                gpu = &UploadDeformed(*skinned, *mesh);
            } else {
                gpu = &Upload(mesh);
            }
            GpuMesh* shadowGpu = gpu;
            const Mesh* shadowMesh = mesh.get();
            if (const std::shared_ptr<Mesh>& caster = renderer->shadowMesh;
                shadows && caster && !caster->GetIndices().empty()) {
                shadowGpu = skinned != nullptr && skinned->DeformShadow(posed, posedNormals)
                                ? &UploadDeformed(*skinned, *caster, true)
                                : &Upload(caster);
                shadowMesh = caster.get();
            }
            visible.push_back({renderer, gpu, mesh.get(), renderer->GetTransform().GetLocalToWorld(),
                               renderer->GetBounds(), renderer->GetObject().GetLayer(), shadowGpu, shadowMesh});
        }
    }

    // Settles the frame's environment and sun before any pass reads them. A scene without an
    // environment uses the default one, and one without a sun gets a fixed direction and a dimmed
    // warm colour, so meshes are still lit.
    void TakeLight(const Sun* sun) {
        environment = Environment::Find();
        if (environment == nullptr) {
            environment = &fallbackEnvironment;
        }
        if (sun != nullptr) {
            sunDirection = -Normalize(sun->GetTransform().GetForward());
            sunColor = sun->color * sun->intensity;
        } else {
            sunDirection = Normalize(Vector3(0.4F, 0.8F, -0.45F));
            sunColor = Color(1.0F, 0.97F, 0.9F) * 0.8F;
        }
    }

    // Fits one orthographic light view around the near part of the camera's view, draws the
    // casters' depth into the map and leaves behind the matrix and parameters with which the
    // cameras read it. Gather has to have run with shadows on, and TakeLight before that.
    void DrawShadows(const Camera& camera, const Sun& sun, const QualityLevel& level) {
        // Comes first because shadowSize, which gives the size of a texel below, is set here.
        EnsureShadowMap(std::clamp(level.shadowResolution, 64, 4096));
        const Transform& view = camera.GetTransform();
        const float reach = std::min(sun.shadowDistance, camera.farClip);
        // The view up to `reach` is enclosed in a sphere centred halfway along it, whose radius
        // runs to the far corners. With a reach of 40, a 90 degree field and a square picture,
        // both halves are 40 and the radius is the root of 1600 + 1600 + 400, so 60. A sphere
        // keeps its size as the camera turns, and so do the texels.
        const float halfHeight = std::tan(glm::radians(camera.GetVerticalFieldOfView()) * 0.5F) * reach;
        const float halfWidth = halfHeight * camera.GetAspect();
        const float radius = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight + reach * reach * 0.25F);
        // Looks the way the light travels. With the sun almost straight overhead or below, the up
        // vector would run along the view direction and give no usable turn, so forward takes its
        // place.
        const Quaternion turn =
            LookRotation(-sunDirection, std::abs(sunDirection.y) > 0.99F ? Vector3Forward() : Vector3Up());
        // The centre moves in whole texels of the map, or the shadows' edges would crawl as the camera moves.
        const float texel = 2.0F * radius / static_cast<float>(shadowSize);
        // Brings the centre into the light's axes, where x and y run along the map, so that the
        // rounding below works in texels; it is turned back into the world afterwards. At a texel
        // of 0.1, an x of 3.27 becomes 3.3.
        Vector3 centre = glm::conjugate(turn) * (view.GetPosition() + view.GetForward() * (reach * 0.5F));
        centre.x = std::round(centre.x / texel) * texel;
        centre.y = std::round(centre.y / texel) * texel;
        centre = turn * centre;
        // Stretches the light's volume this much further towards the sun, so that casters standing
        // outside the sphere still throw their shadows into it.
        constexpr float behind = 60.0F;
        const Matrix4 lightView = InverseTransformMatrix(centre, turn, Vector3(1.0F));
        const Matrix4 lightProjection = glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - behind, radius);
        const Matrix4 lightViewProjection = lightProjection * lightView;
        // Maps clip coordinates from -1..1 to the 0..1 in which textures and stored depths are
        // read: half the value plus a half, so -1 gives 0 and 1 gives 1.
        Matrix4 toTexture(0.5F);
        toTexture[3] = Vector4(0.5F, 0.5F, 0.5F, 1.0F);
        shadowMatrix = toTexture * lightViewProjection;
        // Turns a bias given in metres into the map's depth scale. With a radius of 60 the range
        // is 180, and a texel of 0.1 gives a bias of 0.06 / 180.
        const float depthRange = 2.0F * radius + behind;
        shadowParams = Vector4(std::clamp(sun.shadowStrength, 0.0F, 1.0F),
                               std::max(sun.shadowSoftness, 0.0F) / static_cast<float>(shadowSize), 1.0F,
                               texel * 0.6F / depthRange);
        // Out past the soft edge's reach, so that none of its looks land behind the surface itself.
        shadowNormalOffset = texel * (0.75F + 0.5F * std::max(sun.shadowSoftness, 0.0F));

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowSize, shadowSize);
        // Clearing obeys the depth mask, and an earlier blended draw may have turned it off, so it
        // is switched on before the clear.
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        // Both sides of a surface cast, so open or single-sided meshes throw a shadow whichever
        // way they face the sun. The polygon offset below pushes the stored depth back to keep
        // surfaces from shadowing themselves.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5F, 3.0F);
        glUseProgram(shadowProgram.id);
        SetMatrix(shadowProgram, ViewProjection, lightViewProjection);
        // Culls against the light's volume rather than the camera's, since something outside the
        // picture can still throw a shadow into it.
        const Frustum frustum(lightViewProjection);
        items.clear();
        for (const Visible& entry : visible) {
            if (!entry.renderer->castShadows || !frustum.Intersects(entry.bounds)) {
                continue;
            }
            const auto materials = entry.renderer->GetMaterials();
            for (int slot = 0; slot < entry.shadowMesh->GetSubMeshCount(); ++slot) {
                // A sub-mesh without a material still casts here, whereas CollectItems leaves it
                // out of the picture. Blended materials cast nothing.
                const Material* material =
                    static_cast<std::size_t>(slot) < materials.size() ? materials[slot].get() : nullptr;
                if (material != nullptr && material->IsBlended()) {
                    continue;
                }
                const SubMesh& range = entry.shadowMesh->GetSubMesh(slot);
                DrawItem item;
                item.gpu = entry.shadowGpu;
                item.indexStart = range.indexStart;
                item.indexCount = range.indexCount;
                item.model = entry.model;
                // Only a surface that is dissolving needs its material in this pass.
                if (material != nullptr && material->look == ShaderLook::Dissolve) {
                    const PropertyBlock& block = entry.renderer->GetPropertyBlock(slot);
                    item.block = block.IsEmpty() ? nullptr : &block;
                    if (ReadFloat(*material, item.block, "dissolve", 0.0F) > 0.0F) {
                        item.material = material;
                    }
                }
                items.push_back(item);
            }
        }
        // BuildBatches joins neighbours only, so equal items have to stand next to each other.
        // Pointer order has no meaning beyond that, and the order of drawing does not alter a
        // depth map.
        std::ranges::sort(items, [](const DrawItem& a, const DrawItem& b) {
            return std::tie(a.material, a.block, a.gpu, a.indexStart) <
                   std::tie(b.material, b.block, b.gpu, b.indexStart);
        });
        BuildBatches([](const DrawItem& a, const DrawItem& b) {
            return a.material == b.material && a.block == b.block && a.gpu == b.gpu && a.indexStart == b.indexStart &&
                   a.indexCount == b.indexCount;
        });
        UploadInstances();
        // Uniforms belong to a program, so the dissolving one needs the light's matrix too, and
        // has to be in use while it is set. The plain one is bound again to agree with
        // `dissolving` starting as false.
        glUseProgram(dissolveShadowProgram.id);
        SetMatrix(dissolveShadowProgram, ViewProjection, lightViewProjection);
        glUseProgram(shadowProgram.id);
        bool dissolving = false;
        for (const Batch& batch : batches) {
            const DrawItem& item = *batch.first;
            if ((item.material != nullptr) != dissolving) {
                dissolving = item.material != nullptr;
                glUseProgram(dissolving ? dissolveShadowProgram.id : shadowProgram.id);
            }
            if (dissolving) {
                glUniform1f(dissolveShadowProgram.at[Dissolve],
                            ReadFloat(*item.material, item.block, "dissolve", 0.0F));
                glUniform1f(dissolveShadowProgram.at[NoiseScale],
                            ReadFloat(*item.material, item.block, "noiseScale", 3.0F));
            }
            glBindVertexArray(item.gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            InstanceLayout(batch.instanceStart);
            DrawElements(item, batch.instanceCount);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        shadowsOn = true;
    }

    // Walks the sorted items and turns runs that `joins` accepts into batches, while writing their
    // instances one after another. Two equal items followed by one with three copies give a batch
    // at instance 0 with 2 and one at instance 2 with 3. Each item is compared with the first of
    // its batch.
    template <class Joins>
    void BuildBatches(Joins&& joins) {
        batches.clear();
        instances.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const DrawItem& item = items[i];
            if (!item.dynamic) {
                const std::size_t count = item.copies != nullptr ? item.copies->instances.size() : 1;
                if (!batches.empty() && !batches.back().first->dynamic && joins(*batches.back().first, item)) {
                    batches.back().instanceCount += count;
                    batches.back().reach = std::max(batches.back().reach, item.reach);
                } else {
                    batches.push_back({&item, instances.size() / instanceFloats, count, item.reach});
                }
                if (item.copies != nullptr) {
                    for (const MeshInstance& copy : item.copies->instances) {
                        AppendInstance(copy.model, copy.color, instances);
                    }
                } else {
                    AppendInstance(item.model, Color::White(), instances);
                }
            } else {
                // Dynamic items get a batch of their own, with no instance data; DrawBatches joins
                // them later by their index ranges.
                batches.push_back({&item, 0, 0});
            }
        }
    }

    // Sends the whole pass's instances at once, so it has to follow BuildBatches and come before
    // the first draw. The name of the buffer stays the same while its contents are replaced.
    void UploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)), instances.data(),
                     GL_STREAM_DRAW);
    }

    // Draws from the vertex array that is bound and counts the work. The start is given to GL in
    // bytes, so indexStart 30 becomes offset 120. A range of 12 indices drawn 5 times counts as
    // one call and 20 triangles.
    void DrawElements(const DrawItem& item, std::size_t instanceCount) {
        glDrawElementsInstanced(
            GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<void*>(static_cast<std::size_t>(item.indexStart) * sizeof(std::uint32_t)),
            static_cast<GLsizei>(instanceCount));
        ++stats->drawCalls;
        stats->triangles += static_cast<std::int64_t>(item.indexCount / 3) * static_cast<std::int64_t>(instanceCount);
    }

    /// The uniforms that every mesh of a camera's view shares.
    void SetScene(const Program& program, const Matrix4& viewProjection, Vector3 eye, bool screenSpace) {
        // The program has to be in use already. These values hold until the program is bound for
        // another view, which is why DrawBatches sends them when the program or the kind of space
        // changes and not per draw.
        const Environment& env = *environment;
        SetMatrix(program, ViewProjection, viewProjection);
        SetMatrix(program, ShadowMatrix, shadowMatrix);
        SetVector(program, CameraPosition, eye);
        SetVector(program, SunDirection, sunDirection);
        SetColor(program, SunColor, sunColor);
        SetColor(program, AmbientSky, env.ambientSky);
        SetColor(program, AmbientEquator, env.ambientEquator);
        SetColor(program, AmbientGround, env.ambientGround);
        SetColor(program, SkyTop, env.GetSkyTop());
        SetColor(program, SkyHorizon, env.GetSkyHorizon());
        SetColor(program, SkyBottom, env.GetSkyBottom());
        // Linear fog from start to end; none is linear fog that never starts.
        const bool fog = env.fog && !screenSpace;
        const bool linear = !fog || env.fogMode == FogMode::Linear;
        glUniform4f(program.at[Fog], fog && linear ? env.fogStart : 0.0F, fog && linear ? env.fogEnd : 0.0F,
                    static_cast<float>(fog ? static_cast<int>(env.fogMode) : 1), std::max(env.fogDensity, 0.0F));
        glUniform4f(program.at[FogColor], env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fogColor.a);
        SetColor(program, ShadowColor, env.shadowColor);
        glUniform4f(program.at[Reflection], env.customReflection.r, env.customReflection.g, env.customReflection.b,
                    std::max(env.reflectionIntensity, 0.0F));
        glUniform1f(program.at[ReflectionSky], env.reflectionMode == ReflectionMode::Skybox ? 1.0F : 0.0F);
        // The strength is multiplied into the colour, which leaves the fourth value free for the
        // power. The power is kept at 0.1 or more.
        glUniform4f(program.at[Rim], env.rimColor.r * env.rimStrength, env.rimColor.g * env.rimStrength,
                    env.rimColor.b * env.rimStrength, std::max(env.rimPower, 0.1F));
    }

    /// The uniforms of one material with a renderer's overrides.
    void SetMaterial(const Program& program, const Material& material, const PropertyBlock* block, const Mesh* mesh,
                     bool receiveShadows) {
        // Sends the values for whatever look the material has; those its program lacks are
        // ignored. Everything is set again for each batch, so nothing of the previous material
        // remains.
        const Color tint = ReadColor(material, block, "color", Color::White());
        glUniform4f(program.at[TintColor], tint.r, tint.g, tint.b, tint.a);
        glUniform1f(program.at[Smoothness], ReadFloat(material, block, "smoothness", 0.2F));
        glUniform1f(program.at[RimAmount], ReadFloat(material, block, "rim", 1.0F));
        SetColor(program, Emission, ReadColor(material, block, "emission", Color::Black()));
        glUniform1f(program.at[Dissolve], ReadFloat(material, block, "dissolve", 0.0F));
        const Color edge = ReadColor(material, block, "edgeColor", Color(1.0F, 0.6F, 0.2F));
        glUniform4f(program.at[EdgeColor], edge.r, edge.g, edge.b, edge.a);
        glUniform1f(program.at[EdgeWidth], ReadFloat(material, block, "edgeWidth", 0.08F));
        glUniform1f(program.at[NoiseScale], ReadFloat(material, block, "noiseScale", 3.0F));
        glUniform1f(program.at[Reveal], ReadFloat(material, block, "reveal", 0.0F));
        const Color overlay = ReadColor(material, block, "overlayColor", Color::White());
        glUniform4f(program.at[OverlayColor], overlay.r, overlay.g, overlay.b, overlay.a);
        // The reveal runs over the height of the mesh in its own space. Dynamic batches have no
        // mesh and use default bounds.
        const Bounds bounds = mesh != nullptr ? mesh->GetBounds() : Bounds{};
        glUniform2f(program.at[RevealRange], bounds.GetMin().y, bounds.GetMax().y);
        const Vector4 shadow = shadowsOn && receiveShadows ? shadowParams : Vector4(0.0F);
        SetVector(program, ShadowParams, shadow);
        // The third shadow parameter is the on switch, so a surface that receives no shadow gets
        // no offset either.
        glUniform1f(program.at[ShadowNormalOffset], shadow.z > 0.0F ? shadowNormalOffset : 0.0F);
        // The unit has to be active before TextureOf runs, because an upload inside it binds to
        // the active unit and would otherwise replace a texture bound for another purpose.
        glActiveTexture(GL_TEXTURE0 + mainTextureUnit);
        glBindTexture(GL_TEXTURE_2D, TextureOf(ReadTexture(material, block, "mainTexture")));
        glActiveTexture(GL_TEXTURE0 + overlayTextureUnit);
        glBindTexture(GL_TEXTURE_2D, TextureOf(ReadTexture(material, block, "overlayTexture")));
    }

    // Sets blending, depth writes and culling for a look. Blended looks leave the depth buffer
    // alone, so that surfaces drawn after them are not hidden by something see-through.
    // SetStencilState may override the depth mask and therefore has to come after this.
    void SetBlendState(const Material& material) {
        switch (material.look) {
            case ShaderLook::Transparent:
            case ShaderLook::Interface:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                break;
            case ShaderLook::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_ONE, GL_ONE);
                glDepthMask(GL_FALSE);
                break;
            default:
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
                break;
        }
        // Through the holes of a dissolving surface its inside shows.
        if (material.doubleSided || material.look == ShaderLook::Dissolve || material.look == ShaderLook::Interface) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
    }

    /// Fills what the opaque meshes left of the picture: it lies on the far plane, so the depth test passes only
    /// where nothing was drawn, and the covered pixels are never shaded.
    void DrawSky(const Camera& camera) {
        // The sky can come in the middle of a pass, after a mask that switched colour writes off,
        // so stencil and colour writes are put back first.
        ResetStencilState();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glUseProgram(skyProgram.id);
        const Environment& env = *environment;
        // From the inverse matrix a point of the picture can be led back to a direction in the
        // world, so the sky needs no geometry of its own.
        SetMatrix(skyProgram, InverseViewProjection, glm::inverse(camera.GetViewProjection()));
        SetVector(skyProgram, CameraPosition, camera.GetTransform().GetPosition());
        SetVector(skyProgram, SunDirection, sunDirection);
        SetColor(skyProgram, SunColor, sunColor);
        SetColor(skyProgram, SkyTop, env.GetSkyTop());
        SetColor(skyProgram, SkyHorizon, env.GetSkyHorizon());
        SetColor(skyProgram, SkyBottom, env.GetSkyBottom());
        glBindVertexArray(emptyVao);
        // One triangle of three vertices with no attributes, which leaves the positions to the
        // vertex shader.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats->drawCalls;
        ++stats->triangles;
    }

    void DrawPendingSky() {
        if (skyCamera != nullptr) {
            DrawSky(*skyCamera);
            // Cleared after drawing so the sky comes once per camera. DrawBatches calls this
            // before the first blended or screen-space item, and DrawCamera calls it again for
            // views that have none.
            skyCamera = nullptr;
        }
    }

    void Clear(const Camera& camera, bool overlay) {
        // A depth mask left off by an earlier draw would make glClear skip the depth buffer.
        glDepthMask(GL_TRUE);
        CameraClear mode = camera.clear;
        // An overlay lies on top of its base camera's picture, and a sky of its own would cover
        // that; it clears depth and stencil only.
        if (overlay && mode == CameraClear::Skybox) {
            mode = CameraClear::DepthOnly;
        }
        switch (mode) {
            case CameraClear::Skybox:
                // The colour is left as it is, since the sky later fills what the opaque meshes do
                // not cover.
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                // Drawn once the opaque meshes are, before anything blended.
                skyCamera = &camera;
                break;
            case CameraClear::Color:
                glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b,
                             camera.backgroundColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                break;
            case CameraClear::DepthOnly:
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                break;
            case CameraClear::Nothing:
                break;
        }
    }

    /// The meshes and dynamic batches that the camera sees, sorted into drawing order.
    void CollectItems(Camera& camera) {
        // Fills items from three places: the gathered renderers, the dynamic batches and the
        // instanced batches. The items borrow materials and batches from the lists filled here, so
        // those lists have to stay unchanged until the camera has been drawn.
        items.clear();
        const Frustum frustum(camera.GetViewProjection());
        const Vector3 eye = camera.GetTransform().GetPosition();
        for (const Visible& entry : visible) {
            if (!camera.cullingMask.Contains(entry.layer) || !frustum.Intersects(entry.bounds)) {
                continue;
            }
            entry.renderer->MarkSeen();
            const auto materials = entry.renderer->GetMaterials();
            // Sub-meshes beyond the materials, and materials beyond the sub-meshes, are not drawn.
            const int slots = std::min(entry.mesh->GetSubMeshCount(), static_cast<int>(materials.size()));
            for (int slot = 0; slot < slots; ++slot) {
                const Material* material = materials[static_cast<std::size_t>(slot)].get();
                const SubMesh& range = entry.mesh->GetSubMesh(slot);
                if (material == nullptr || range.indexCount == 0) {
                    continue;
                }
                const PropertyBlock& block = entry.renderer->GetPropertyBlock(slot);
                DrawItem item;
                item.material = material;
                item.block = block.IsEmpty() ? nullptr : &block;
                item.gpu = entry.gpu;
                item.mesh = entry.mesh;
                item.indexStart = range.indexStart;
                item.indexCount = range.indexCount;
                item.model = entry.model;
                item.receiveShadows = entry.renderer->receiveShadows;
                item.queue = material->GetRenderQueue();
                item.distance = glm::distance(eye, entry.bounds.centre);
                item.reach = Reach(eye, entry.bounds);
                items.push_back(item);
            }
        }
        dynamicBatches.clear();
        for (IDrawSource* source : sources) {
            source->CollectDraws(camera, dynamicBatches);
        }
        dynamicVertices.clear();
        dynamicIndices.clear();
        for (DynamicBatch& batch : dynamicBatches) {
            // Screen space is the interface's, which draws whatever the camera's mask.
            if (batch.screenSpace || camera.cullingMask.Contains(batch.layer)) {
                AddDynamic(batch, eye);
            }
        }
        instancedBatches.clear();
        for (IDrawSource* source : sources) {
            source->CollectInstances(camera, instancedBatches);
        }
        // Runs after the sources have finished filling the list, because each item keeps the
        // address of its batch and a growing vector would move them.
        for (const InstancedBatch& batch : instancedBatches) {
            if (camera.cullingMask.Contains(batch.layer)) {
                AddInstanced(batch, eye);
            }
        }
        // Opaque by look, material and mesh, so that repeats join; blended far to near; screen space as given.
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].order = i;
        }
        // Queue comes first, then the world before screen space, then opaque before blended.
        // std::ranges::sort is not stable, so the collecting order closes the comparison; without
        // it, equal items could change places from frame to frame and overlapping blended surfaces
        // would flicker.
        std::ranges::sort(items, [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) {
                return a.queue < b.queue;
            }
            if (a.screenSpace != b.screenSpace) {
                return b.screenSpace;
            }
            if (!a.screenSpace) {
                const bool aBlended = a.material->IsBlended();
                const bool bBlended = b.material->IsBlended();
                if (aBlended != bBlended) {
                    return bBlended;
                }
                if (aBlended && a.distance != b.distance) {
                    return a.distance > b.distance;
                }
                if (!aBlended) {
                    // Starts with the look, since changing programs costs the scene's uniforms
                    // again, then narrows down to what BuildBatches compares, so that items that
                    // can join end up as neighbours.
                    const auto keyA =
                        std::tie(a.material->look, a.material, a.gpu, a.indexStart, a.block, a.receiveShadows);
                    const auto keyB =
                        std::tie(b.material->look, b.material, b.gpu, b.indexStart, b.block, b.receiveShadows);
                    if (keyA != keyB) {
                        return keyA < keyB;
                    }
                }
            }
            return a.order < b.order;
        });
    }

    // Takes the farther side of the box on each axis, which together make its farthest corner.
    // With the eye at the origin and a box from (-1, 0, 0) to (3, 4, 0), that is (3, 4, 0), at a
    // distance of 5. It also holds when the eye is inside the box.
    static float Reach(Vector3 eye, const Bounds& bounds) {
        const Vector3 low = bounds.GetMin() - eye;
        const Vector3 high = bounds.GetMax() - eye;
        return glm::length(glm::max(glm::abs(low), glm::abs(high)));
    }

    /// Opaque meshes go near to far, so that the depth test spares the shading of what they hide. Only neighbours of
    /// one queue trade places: the queues, and everything blended, dynamic, masked or in screen space keep their order.
    void SortOpaqueNearToFar() {
        const auto movable = [](const Batch& batch) {
            const DrawItem& item = *batch.first;
            return !item.dynamic && !item.screenSpace && item.stencil == StencilMode::Off &&
                   !item.material->IsBlended();
        };
        std::size_t start = 0;
        while (start < batches.size()) {
            if (!movable(batches[start])) {
                ++start;
                continue;
            }
            // Grows the run while the batches are movable and share a queue. Movable batches of
            // queues 2000, 2000 and 2450 make two runs, [0, 2) and [2, 3), so a later queue never
            // moves ahead of an earlier one.
            std::size_t end = start + 1;
            while (end < batches.size() && movable(batches[end]) &&
                   batches[end].first->queue == batches[start].first->queue) {
                ++end;
            }
            // Ties keep the order of collecting, which the items' places in their list follow.
            std::sort(batches.begin() + static_cast<std::ptrdiff_t>(start),
                      batches.begin() + static_cast<std::ptrdiff_t>(end), [](const Batch& a, const Batch& b) {
                          return a.reach != b.reach ? a.reach < b.reach : a.first < b.first;
                      });
            start = end;
        }
    }

    /// An item that draws every copy of an instanced batch, every sub-mesh with its one material.
    void AddInstanced(const InstancedBatch& batch, Vector3 eye) {
        if (!batch.material || !batch.mesh || batch.mesh->GetIndices().empty() || batch.instances.empty()) {
            return;
        }
        DrawItem item;
        item.material = batch.material.get();
        item.gpu = &Upload(batch.mesh);
        item.mesh = batch.mesh.get();
        // The whole index buffer, from its first index, so sub-mesh ranges do not matter here.
        item.indexCount = static_cast<std::uint32_t>(batch.mesh->GetIndices().size());
        item.copies = &batch;
        item.queue = batch.material->GetRenderQueue();
        // A sortDistance of exactly 0 counts as not given; the distance is then taken to the first
        // copy's position, the fourth column of its matrix. All copies sort as one item, since
        // they are drawn in one call.
        item.distance = batch.sortDistance != 0.0F ? batch.sortDistance
                                                   : glm::distance(eye, Vector3(batch.instances.front().model[3]));
        item.reach = item.distance;
        items.push_back(item);
    }

    /// A blended batch that is clear all over and writes no stencil leaves the picture as it was: an interface's
    /// invisible catcher of taps, or a faded-out image, would otherwise blend over every pixel it covers for nothing.
    static bool IsInvisible(const DynamicBatch& batch) {
        const Material& material = *batch.material;
        // Opaque batches write depth and the two mask modes write the stencil, so they matter even
        // when they are fully clear. Inside only tests the stencil, so it may be dropped.
        if (!material.IsBlended() || batch.stencil == StencilMode::Raise || batch.stencil == StencilMode::Lower) {
            return false;
        }
        if (ReadColor(material, nullptr, "color", Color::White()).a == 0.0F) {
            return true;
        }
        return std::ranges::all_of(batch.vertices, [](const DynamicVertex& v) { return v.color.a == 0.0F; });
    }

    /// Takes a dynamic batch's triangles into the pass's vertices and an item that draws them.
    void AddDynamic(const DynamicBatch& batch, Vector3 eye) {
        if (!batch.material || batch.indices.empty() || IsInvisible(batch)) {
            return;
        }
        DrawItem item;
        item.material = batch.material.get();
        item.dynamic = true;
        item.screenSpace = batch.screenSpace;
        item.stencil = batch.stencil;
        item.stencilReference = batch.stencilReference;
        item.alphaClip = batch.alphaClip;
        item.indexStart = static_cast<std::uint32_t>(dynamicIndices.size());
        item.indexCount = static_cast<std::uint32_t>(batch.indices.size());
        // The large addition puts screen space behind the world: a material queue of 3000 with an
        // offset of 5 becomes 103005. Offsets still order batches among themselves within screen
        // space.
        item.queue = batch.material->GetRenderQueue() + batch.queueOffset + (batch.screenSpace ? 100000 : 0);
        item.distance = batch.sortDistance != 0.0F || batch.vertices.empty()
                            ? batch.sortDistance
                            : glm::distance(eye, batch.vertices.front().position);
        // The batch's indices count from its own first vertex and have to be shifted to its place
        // in the shared list. If 48 floats are there already, that is 4 vertices, and indices 0,
        // 1, 2 become 4, 5, 6.
        const auto base = static_cast<std::uint32_t>(dynamicVertices.size() / vertexFloats);
        for (const DynamicVertex& v : batch.vertices) {
            // Dynamic vertices carry no normal, so all get the same one, facing along negative z,
            // to fill the layout of VertexLayout.
            const float vertex[vertexFloats] = {v.position.x, v.position.y, v.position.z, 0.0F,      0.0F,   -1.0F,
                                                v.color.r,    v.color.g,    v.color.b,    v.color.a, v.uv.x, v.uv.y};
            dynamicVertices.insert(dynamicVertices.end(), std::begin(vertex), std::end(vertex));
        }
        for (const std::uint32_t index : batch.indices) {
            dynamicIndices.push_back(base + index);
        }
        items.push_back(item);
    }

    void UploadDynamic() {
        // With no indices nothing dynamic is drawn in this pass, so what the buffers held before
        // does not matter.
        if (dynamicIndices.empty()) {
            return;
        }
        // The vertex array has to be bound first, so that the element buffer is recorded in it and
        // not in the one used last.
        glBindVertexArray(dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynamicVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicVertices.size() * sizeof(float)),
                     dynamicVertices.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamicIndices.size() * sizeof(std::uint32_t)),
                     dynamicIndices.data(), GL_STREAM_DRAW);
    }

    // Compares whatever SetStencilState sends per item, the alpha threshold included. Two batches
    // may share a call only if these agree, as one call has one state.
    static bool SameStencil(const DrawItem& a, const DrawItem& b) {
        return a.stencil == b.stencil && a.stencilReference == b.stencilReference && a.alphaClip == b.alphaClip;
    }

    /// Sets the stencil and colour writes of an item; masks write the stencil without colour.
    void SetStencilState(const Program& program, const DrawItem& item) {
        glUniform1f(program.at[AlphaClip], item.alphaClip);
        const auto reference = static_cast<GLint>(item.stencilReference);
        switch (item.stencil) {
            case StencilMode::Off:
                glDisable(GL_STENCIL_TEST);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case StencilMode::Inside:
                // Draws where the stencil equals the reference and leaves the stencil as it is.
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(GL_EQUAL, reference, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                break;
            case StencilMode::Raise:
            case StencilMode::Lower:
                glEnable(GL_STENCIL_TEST);
                // Masks nest by counting. Raise with reference 0 turns 0 into 1 inside its shape,
                // contents with Inside and reference 1 then show there alone, and Lower with
                // reference 1 brings it back to 0. The test against the reference keeps an inner
                // mask within its outer one.
                glStencilFunc(GL_EQUAL, reference, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, item.stencil == StencilMode::Raise ? GL_INCR : GL_DECR);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                // Overrides what SetBlendState chose, and the next item's SetBlendState sets the
                // mask again.
                glDepthMask(GL_FALSE);
                // Lowering undoes a raise wherever it happened, also where something nearer hides it now.
                if (item.stencil == StencilMode::Lower) {
                    glDisable(GL_DEPTH_TEST);
                }
                break;
        }
    }

    // Switches the test off and colour writes on, so that a pass ending with a mask does not leave
    // the next clear or draw without colour.
    void ResetStencilState() {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }

    /// What the sources put over every camera's picture, in their order.
    void DrawScreenPass(int pixelsWide, int pixelsHigh) {
        items.clear();
        dynamicBatches.clear();
        for (IDrawSource* source : sources) {
            source->CollectScreenDraws(dynamicBatches);
        }
        dynamicVertices.clear();
        dynamicIndices.clear();
        for (DynamicBatch& batch : dynamicBatches) {
            // Forced on for whatever the sources hand over, so that these batches get the pixel
            // projection and no depth test.
            batch.screenSpace = true;
            AddDynamic(batch, Vector3(0.0F));
        }
        if (items.empty()) {
            return;
        }
        batches.clear();
        // The items are not sorted here: later sources and later batches go on top, whatever their
        // queue.
        for (const DrawItem& item : items) {
            batches.push_back({&item, 0, 0});
        }
        // The cameras' masks may have left counts behind, and masks in this pass start again from
        // 0. Depth needs no clearing, since screen-space draws do not test it.
        glClear(GL_STENCIL_BUFFER_BIT);
        UploadDynamic();
        // One unit is one pixel, with the origin in the bottom left corner.
        const Matrix4 screenProjection =
            glm::orthoLH_NO(0.0F, static_cast<float>(pixelsWide), 0.0F, static_cast<float>(pixelsHigh), -1.0F, 1.0F);
        DrawBatches(screenProjection, screenProjection, Vector3(0.0F));
        ResetStencilState();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Draws one camera's view from clearing to debug lines. Both uploads have to come after the
    // lists are complete and before DrawBatches, which reads its data from those buffers alone.
    void DrawCamera(Camera& camera, bool overlay, int pixelsWide, int pixelsHigh) {
        Clear(camera, overlay);
        CollectItems(camera);
        // Items with overrides stay apart, because a batch has one set of material uniforms.
        // Blended ones stay apart as well and keep their far-to-near order.
        BuildBatches([](const DrawItem& a, const DrawItem& b) {
            return a.material == b.material && a.gpu == b.gpu && a.indexStart == b.indexStart &&
                   a.indexCount == b.indexCount && a.block == nullptr && b.block == nullptr &&
                   a.receiveShadows == b.receiveShadows && !a.material->IsBlended();
        });
        // Comes after batching, since sorting by distance first would separate the repeats that
        // batching joins. Each batch keeps its own place in the instance data, so moving batches
        // leaves that data valid.
        SortOpaqueNearToFar();
        UploadInstances();
        UploadDynamic();
        const Matrix4 viewProjection = camera.GetViewProjection();
        const Matrix4 screenProjection =
            glm::orthoLH_NO(0.0F, static_cast<float>(pixelsWide), 0.0F, static_cast<float>(pixelsHigh), -1.0F, 1.0F);
        DrawBatches(viewProjection, screenProjection, camera.GetTransform().GetPosition());
        DrawPendingSky();
        ResetStencilState();
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        // Debug lines are drawn for base cameras only, before their overlays, so an overlay can
        // cover them.
        if (!overlay) {
            DrawLines(viewProjection);
        }
    }

    /// Draws the sorted batches of a pass, joining dynamic ones of one material and stencil that follow each other.
    void DrawBatches(const Matrix4& viewProjection, const Matrix4& screenProjection, Vector3 eye) {
        // The shadow map stays on its unit for the whole pass, as materials use the other two. Its
        // texture exists whether or not shadows are on.
        glActiveTexture(GL_TEXTURE0 + shadowTextureUnit);
        glBindTexture(GL_TEXTURE_2D, shadowTexture);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        const Program* bound = nullptr;
        bool boundScreen = false;
        for (std::size_t b = 0; b < batches.size(); ++b) {
            const Batch& batch = batches[b];
            const DrawItem& item = *batch.first;
            if (skyCamera != nullptr && (item.screenSpace || item.material->IsBlended())) {
                DrawPendingSky();
                // The sky has put its own program in use, so the remembered one no longer holds
                // and has to be bound again with its scene values.
                bound = nullptr;
            }
            const bool shadowed = shadowsOn && item.receiveShadows;
            // Chooses the variant without a texture read when neither the override nor the
            // material has a main texture, just as an item that receives no shadows gets the
            // variant without the shadow map.
            const bool textured = ReadTexture(*item.material, item.block, "mainTexture") != nullptr;
            const Program& program = LookProgram(item.material->look, shadowed, textured);
            if (&program != bound || item.screenSpace != boundScreen) {
                glUseProgram(program.id);
                SetScene(program, item.screenSpace ? screenProjection : viewProjection, eye, item.screenSpace);
                bound = &program;
                boundScreen = item.screenSpace;
            }
            SetBlendState(*item.material);
            if (item.screenSpace) {
                // Has to stand between SetBlendState and SetStencilState, and is undone after the
                // draw; the stencil state of Lower switches the depth test off as well, which is
                // why both cases turn it on again below.
                glDisable(GL_DEPTH_TEST);
            }
            SetStencilState(program, item);
            SetMaterial(program, *item.material, item.block, item.mesh, item.receiveShadows);
            // A mesh's vertex alpha is its baked occlusion; a particle's or an interface's is how opaque it is.
            glUniform1f(program.at[VertexOpacity], item.dynamic ? 1.0F : 0.0F);
            if (item.dynamic) {
                // Dynamic batches of one material that follow each other become one call.
                std::uint32_t count = item.indexCount;
                // Batches join only where their index ranges touch, because sorting may have put
                // others between them. A start of 0 with 6 indices followed by a start of 6 with
                // 12 becomes one call of 18. The outer loop's index moves along, so joined batches
                // are not drawn twice.
                while (b + 1 < batches.size() && batches[b + 1].first->dynamic &&
                       batches[b + 1].first->material == item.material &&
                       batches[b + 1].first->screenSpace == item.screenSpace &&
                       SameStencil(*batches[b + 1].first, item) &&
                       batches[b + 1].first->indexStart == item.indexStart + count) {
                    count += batches[b + 1].first->indexCount;
                    ++b;
                }
                glBindVertexArray(dynamicVao);
                // Dynamic vertices are already placed, but the program still reads a model matrix
                // and a tint, so neutral ones are supplied.
                IdentityInstance();
                DrawItem joined = item;
                joined.indexCount = count;
                DrawElements(joined, 1);
            } else {
                glBindVertexArray(item.gpu->vao);
                glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
                InstanceLayout(batch.instanceStart);
                DrawElements(item, batch.instanceCount);
            }
            if (item.screenSpace || item.stencil == StencilMode::Lower) {
                glEnable(GL_DEPTH_TEST);
            }
        }
    }

    void DrawLines(const Matrix4& viewProjection) {
        const auto& lines = DebugLines::GetLines();
        if (lines.empty()) {
            return;
        }
        // Reuses scratch, which is free by now because the uploads of meshes have already read it.
        scratch.clear();
        for (const DebugLines::Line& line : lines) {
            for (const Vector3& p : {line.from, line.to}) {
                const float vertex[vertexFloats] = {p.x,          p.y,          p.z,          0.0F,         0.0F, 0.0F,
                                                    line.color.r, line.color.g, line.color.b, line.color.a, 0.0F, 0.0F};
                scratch.insert(scratch.end(), std::begin(vertex), std::end(vertex));
            }
        }
        // Without the depth test the lines show through whatever stands in front of them. The test
        // is switched on again at the end.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(lineProgram.id);
        SetMatrix(lineProgram, ViewProjection, viewProjection);
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(float)), scratch.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
        ++stats->drawCalls;
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
};

Graphics::Graphics(GraphicsOptions options)
    : surface(options.surface),
      width(std::max(options.width, 1)),
      height(std::max(options.height, 1)),
      quality(options.quality),
      previous(current) {
    // With the caller's context the backend is made at once, so a driver that cannot build the
    // shaders fails here. Offscreen graphics wait until the first Render. Either way, `current`
    // changes only after this has succeeded.
    if (surface == GraphicsSurface::CurrentContext) {
        Start();
    }
    current = this;
}

// Makes the backend on the first call and returns the same one afterwards. If making it throws,
// none is stored and the next call tries again.
Graphics::Backend& Graphics::Start() {
    if (!backend) {
        backend = std::make_unique<Backend>(surface, sources);
    }
    return *backend;
}

Graphics::~Graphics() {
    DebugLines::Clear();
    // Only the current instance hands the place back; destroying an older one leaves the newer in
    // place.
    if (current == this) {
        current = previous;
    }
}

// For code that cannot go on without graphics; TryCurrent returns null where this throws.
Graphics& Graphics::Current() {
    if (current == nullptr) {
        throw Error("No graphics exist: make the application's Graphics before drawing.");
    }
    return *current;
}

Graphics* Graphics::TryCurrent() {
    return current;
}

void Graphics::Attach(FrameLoop& loop, const Clock& frameClock) {
    // Keeps the address of the clock and, in the callbacks, of this object, so both have to live
    // as long as the loop may call them.
    clock = &frameClock;
    // Lines age as the next frame begins, so that a picture taken between frames still shows the last frame's.
    loop.Add(FramePoint::Input, [this] { DebugLines::Age(clock->GetRealDeltaTime()); });
    loop.Add(FramePoint::Render, [this] {
        if (drawEveryFrame) {
            Render();
        }
    });
}

// Stores the size for the next Render, which rebuilds the targets if needed. A picture read before
// that still has the old size. Zero and negative sizes become 1, as the framebuffers need at least
// one pixel.
void Graphics::SetSize(int pixelsWide, int pixelsHigh) {
    width = std::max(pixelsWide, 1);
    height = std::max(pixelsHigh, 1);
}

void Graphics::SetQuality(const QualityLevel& level) {
    quality = level;
}

// Keeps the address without owning the source, so it has to be removed before it is destroyed. The
// order of adding is the order of asking, and in the screen pass the order from bottom to top.
void Graphics::AddDrawSource(IDrawSource& source) {
    sources.push_back(&source);
}

void Graphics::RemoveDrawSource(IDrawSource& source) {
    // Removes all entries for this source, so one that was added twice is gone after one call; an
    // unknown source changes nothing.
    std::erase(sources, &source);
}

void Graphics::Render() {
    Backend& b = Start();
    ++b.frame;
    // The figures start from zero for each frame, and the passes count through the pointer set
    // here, so this has to come before any draw.
    stats = {};
    b.stats = &stats;
    b.EnsureTargets(width, height, quality.multisampling);

    std::vector<Camera*> bases;
    for (Camera* camera : Camera::GetActive()) {
        if (camera->role == CameraRole::Base && camera->IsActiveAndEnabled()) {
            bases.push_back(camera);
        }
    }
    // Ties keep the order of enabling.
    std::ranges::sort(bases, [](const Camera* a, const Camera* c) {
        return a->depth != c->depth ? a->depth < c->depth : a->GetActiveIndex() < c->GetActiveIndex();
    });

    const Sun* sun = Sun::Find();
    b.TakeLight(sun);
    // The map is fitted to the first base camera and shared by all cameras of the frame. Without a
    // base camera there is nothing to fit it to, so no shadows are drawn.
    const bool shadows = quality.shadows && sun != nullptr && sun->shadows && !bases.empty();
    b.Gather(shadows);
    // Reset in each frame, so that a frame without shadows does not use the map of an earlier one.
    b.shadowsOn = false;
    if (shadows) {
        b.DrawShadows(*bases.front(), *sun, quality);
    }

    // The shadow pass changed both the framebuffer and the viewport, so both are set again before
    // the cameras draw.
    glBindFramebuffer(GL_FRAMEBUFFER, b.sceneFbo);
    glViewport(0, 0, width, height);
    // With no base camera nobody else clears the picture, so it is filled with the horizon's
    // colour; the screen pass still draws over it.
    if (bases.empty()) {
        const Color sky = b.environment->GetSkyHorizon();
        glClearColor(sky.r, sky.g, sky.b, 1.0F);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (Camera* base : bases) {
        b.DrawCamera(*base, false, width, height);
        for (const Ref<Camera>& overlay : base->stack) {
            Camera* camera = overlay.Get();
            // Skips overlays that are gone or disabled, and a base camera listed in its own stack,
            // which would otherwise be drawn a second time over itself.
            if (camera != nullptr && camera != base && camera->IsActiveAndEnabled()) {
                b.DrawCamera(*camera, true, width, height);
            }
        }
    }
    b.DrawScreenPass(width, height);

    if (b.sceneFbo != b.resolveFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, b.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, b.resolveFbo);
        // Averages the samples into the single-sample target. In ES 3.0 a multisampled source has
        // to be copied with equal rectangles, so no scaling can happen in this step.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (b.surface == GraphicsSurface::CurrentContext) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, b.resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        // Nothing waits on a display offscreen, so the frame's time includes the card's own work here.
        glFinish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    drawn = true;

    // Goes over a copy of the list, so that a change to the active renderers during FinishFrame
    // does not disturb the loop.
    for (Renderer* renderer : std::vector<Renderer*>(Renderer::GetActive().begin(), Renderer::GetActive().end())) {
        renderer->FinishFrame();
    }
    if (b.frame % 60 == 0) {
        b.Sweep();
    }
}

Picture Graphics::ReadPicture() {
    // Returns the last frame drawn and renders one only if there has been none, so changes made
    // since then do not show. SaveScreenshot renders first for that reason.
    if (!drawn) {
        Render();
    }
    Backend& b = *backend;
    Picture picture;
    // The size of the targets and not the requested size, as SetSize may have been called since
    // the frame was drawn.
    picture.width = b.targetWidth;
    picture.height = b.targetHeight;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, b.resolveFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The card's rows run from the bottom; pictures run from the top.
    const std::size_t row = static_cast<std::size_t>(picture.width) * 4;
    // Swaps rows from the outside in and stops halfway, or it would turn the picture back again.
    // With 3 rows, row 0 changes places with row 2 and row 1 stays.
    for (int y = 0; y < picture.height / 2; ++y) {
        std::swap_ranges(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         picture.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         picture.pixels.begin() + static_cast<std::ptrdiff_t>((picture.height - 1 - y) * row));
    }
    // Blending leaves arbitrary alpha behind in the target, so each pixel is made opaque, or the
    // saved picture would show holes where something see-through was drawn.
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = 255;
    }
    return picture;
}

void Graphics::SaveScreenshot(const std::filesystem::path& file) {
    Render();
    const Picture picture = ReadPicture();
    WritePng(file, picture.width, picture.height, picture.pixels);
}

}  // namespace Engine
