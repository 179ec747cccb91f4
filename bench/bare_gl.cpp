/*
 * Draws a captured scene with direct OpenGL ES calls and can hash the result. The constructor
 * builds the programs, buffers and render targets and copies the camera, sun, placements and
 * colours into State, so later changes to those do not show; the tip bones are read again in each
 * Draw. Draw poses the skinned meshes, fills the shadow map if asked, draws the lit meshes and
 * then the sparks, and leaves the picture in the plain framebuffer that HashPicture reads. Each
 * Draw also moves the sparks on by a sixtieth of a second, so with fountains the picture depends
 * on how many Draws came before. The context that was current at construction must be current for
 * the other calls, the destructor included.
 */
#include "bench/bare_gl.h"

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/errors.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/shader_sources.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace Bench {
namespace {

using namespace Engine;

// A failed compile is not reported here. It surfaces in Link, because a program with an uncompiled
// shader cannot link.
GLuint Compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Link(const std::string& vertex, const std::string& fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The shaders are still attached, so this only marks them; GL frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        throw Error("The bare program does not link.");
    }
    return program;
}

// The GL names are plain numbers, so copying an Item copies no GL object; the copies in
// State::items are the ones that the destructor deletes. The pointers do not own what they point
// to: the scene must keep the skinned meshes and their bones alive for as long as Draw is called.
struct Item {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei count = 0;
    Matrix4 model{1.0F};
    Color color;
    // Null for a rigid mesh, which is how Draw knows to skip the posing.
    const SkinnedMeshRenderer* skinned = nullptr;
    const Mesh* mesh = nullptr;
    Transform* tip = nullptr;
};

// Describes the 48-byte vertex that Pack writes: position at byte 0, normal at 12, colour at 24,
// texture coordinates at 40. The pointers are recorded in the bound vertex array against the bound
// GL_ARRAY_BUFFER, so both must be bound before the call. A change here needs the same change in
// Pack and in DrawSparks, which writes this format by hand.
void Layout() {
    const GLsizei stride = 12 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(40));
}

// Positions and normals come in separately so that Draw can pass posed ones, while colours and
// texture coordinates are taken from the mesh. There must be a normal for each position. A mesh
// without colours becomes white, and one without texture coordinates gets zeros.
void Pack(const Mesh& mesh, std::span<const Vector3> positions, std::span<const Vector3> normals,
          std::vector<float>& out) {
    out.clear();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Color c = mesh.GetColors().empty() ? Color::White() : mesh.GetColors()[i];
        const Vector2 uv = mesh.GetUvs(0).empty() ? Vector2(0.0F) : mesh.GetUvs(0)[i];
        out.insert(out.end(), {positions[i].x, positions[i].y, positions[i].z, normals[i].x, normals[i].y, normals[i].z,
                               c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
}

// Passes the placement as constant vertex attributes: 5 to 8 hold the matrix columns, 9 to 11 the
// normal matrix, 12 the tint. Layout enables no arrays at these indices, so all vertices of the
// next draw call read the same values. They belong to the context and not to the vertex array, so
// they must be set again before a draw with another placement.
void Model(const Matrix4& model) {
    // The inverse transpose keeps normals perpendicular to a surface under uneven scale: a scale
    // of 2 along x halves the normal's x. The model matrix must be invertible.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(model)));
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttrib4fv(5 + c, &model[static_cast<int>(c)][0]);
    }
    for (GLuint c = 0; c < 3; ++c) {
        glVertexAttrib3fv(9 + c, &turn[static_cast<int>(c)][0]);
    }
    // Untinted.
    glVertexAttrib4f(12, 1.0F, 1.0F, 1.0F, 1.0F);
}

/// One glowing particle of a fountain, simulated the plain way.
struct Spark {
    Vector3 position{0.0F};
    Vector3 velocity{0.0F};
    // In seconds; StepSparks keeps it below the particle lifetime.
    float age = 0.0F;
};

}  // namespace

// The header declares it publicly, which lets the free functions of this file take it as a
// parameter.
struct BareGl::State {
    int width;
    int height;
    /// Without the shadow map, then with it; neither reads a texture, since nothing here has one.
    GLuint lit[2] = {0, 0};
    // Draws the shadow map from the light's side.
    GLuint depth = 0;
    std::vector<Item> items;
    // Scratch for vertices on their way to a buffer, shared by the constructor, the skinning and
    // the sparks. Its contents last until the next of them fills it; keeping it here reuses the
    // memory between frames.
    std::vector<float> packed;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    GLuint msaaFbo = 0;
    GLuint msaaColor = 0;
    GLuint msaaDepth = 0;
    GLuint plainFbo = 0;
    GLuint plainColor = 0;
    GLuint plainDepth = 0;
    GLuint shadowFbo = 0;
    GLuint shadowMap = 0;
    Matrix4 viewProjection{1.0F};
    Vector3 eye{0.0F};
    Vector3 toSun{0.0F, 1.0F, 0.0F};
    Matrix4 lightViewProjection{1.0F};
    // Half the side of the square that the shadow map covers, in world units.
    float shadowRadius = 1.0F;
    GLuint additive = 0;
    GLuint sparkVao = 0;
    GLuint sparkVbo = 0;
    GLuint sparkIbo = 0;
    // Fountain f owns the sparks from f * particlesPerFountain up to the next fountain's first.
    // StepSparks and the draw calls both rely on these blocks.
    std::vector<Vector3> fountains;
    std::vector<Spark> sparks;
    // The fixed seed makes the sparks repeat from run to run, as long as the order of the draws in
    // Launch stays the same.
    Random random{1};
    Vector3 eyeRight{1.0F, 0.0F, 0.0F};
    Vector3 eyeUp{0.0F, 1.0F, 0.0F};
};

namespace {

/// Where a new spark of a fountain starts: on a small disc, flying up within 20 degrees of the vertical.
Spark Launch(Random& random, Vector3 fountain) {
    // A full circle in radians. The same angle sets the place on the disc and the direction of the
    // tilt, so sparks lean outwards.
    const float turn = random.Range(0.0F, 6.2831853F);
    const float tilt = glm::radians(random.Range(0.0F, 20.0F));
    const float reach = random.Range(0.0F, 0.2F);
    // Has length one for any turn and tilt, so the speed alone sets how fast the spark flies.
    const Vector3 direction(std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn));
    const float speed = random.Range(0.6F * RenderScene::particleSpeed, RenderScene::particleSpeed);
    return {.position = fountain + Vector3(std::cos(turn), 0.0F, std::sin(turn)) * reach,
            .velocity = direction * speed};
}

/// Ages and moves every spark by one frame, and launches anew those that died, as a fountain at a steady rate does.
void StepSparks(BareGl::State& s, float seconds) {
    for (std::size_t i = 0; i < s.sparks.size(); ++i) {
        Spark& spark = s.sparks[i];
        spark.age += seconds;
        // A spark launched anew starts at age 0 and does not move in this frame. Testing before
        // the move also keeps the opacity in DrawSparks above zero.
        if (spark.age >= RenderScene::particleLifetime) {
            spark = Launch(s.random, s.fountains[i / RenderScene::particlesPerFountain]);
            continue;
        }
        // The velocity changes before the position, so the step already uses this frame's fall.
        spark.velocity.y -= 9.81F * RenderScene::particleGravity * seconds;
        spark.position += spark.velocity * seconds;
    }
}

}  // namespace

BareGl::BareGl(const RenderScene& scene, int width, int height) : state(std::make_unique<State>()) {
    State& s = *state;
    s.width = width;
    s.height = height;
    for (const bool shadows : {false, true}) {
        // Index 1 is the program with shadows; Draw picks by the same rule.
        s.lit[shadows ? 1 : 0] =
            Link(Detail::MeshVertexShader(shadows),
                 Detail::MeshFragmentShader(ShaderLook::Lit, {.shadows = shadows, .mainTexture = false}));
    }
    s.depth = Link(Detail::ShadowVertexShader(), Detail::ShadowFragmentShader());
    for (Renderer* renderer : scene.renderers) {
        Item item;
        const std::shared_ptr<Mesh> mesh = renderer->GetSharedMesh();
        item.mesh = mesh.get();
        item.skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer);
        if (item.skinned != nullptr) {
            // The second bone is the one that bends the mesh, so a skinned renderer must have at
            // least two.
            item.tip = item.skinned->GetBones()[1].Get();
        }
        item.model = renderer->GetTransform().GetLocalToWorld();
        item.color = renderer->GetMaterial()->GetColor("color");
        item.count = static_cast<GLsizei>(mesh->GetIndices().size());
        glGenVertexArrays(1, &item.vao);
        glGenBuffers(1, &item.vbo);
        glGenBuffers(1, &item.ibo);
        glBindVertexArray(item.vao);
        glBindBuffer(GL_ARRAY_BUFFER, item.vbo);
        // For a skinned mesh this is the unposed shape, which Draw overwrites before its first
        // use.
        Pack(*mesh, mesh->GetPositions(), mesh->GetNormals(), s.packed);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.packed.size() * sizeof(float)), s.packed.data(),
                     item.skinned != nullptr ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        Layout();
        // The vertex array remembers the index buffer, so this binding must happen while it is
        // bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, item.ibo);
        // The draw calls read the indices as GL_UNSIGNED_INT, so the mesh must store them in 32
        // bits.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->GetIndices().size_bytes()),
                     mesh->GetIndices().data(), GL_STATIC_DRAW);
        s.items.push_back(item);
    }
    // Unbound so that later index buffer bindings cannot alter the last mesh's vertex array.
    glBindVertexArray(0);

    // A sample count of 0 gives ordinary single-sample storage. Both targets share formats and
    // size, which OpenGL ES requires for the resolving blit in Draw.
    const auto target = [&](GLuint& fbo, GLuint& color, GLuint& depthBuffer, int samples) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    };
    target(s.msaaFbo, s.msaaColor, s.msaaDepth, 4);
    target(s.plainFbo, s.plainColor, s.plainDepth, 0);

    glGenTextures(1, &s.shadowMap);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1024, 1024, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // With comparison on, a lookup returns the result of the depth test instead of the depth.
    // OpenGL ES 3 also needs it for linear filtering of this format; without it the texture would
    // count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &s.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowMap, 0);
    const GLenum none = GL_NONE;
    // This framebuffer has depth alone, so no colour output is selected.
    glDrawBuffers(1, &none);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The camera and the sun are dereferenced without a test, so the current world must contain
    // both.
    Camera& camera = *World::Current().FindComponent<Camera>();
    // Set before the matrix is read, so that the projection fits this picture. It changes the
    // scene's own camera.
    camera.SetPixelSize({static_cast<float>(width), static_cast<float>(height)});
    s.viewProjection = camera.GetViewProjection();
    s.eye = camera.GetTransform().GetPosition();
    const Sun& sun = *World::Current().FindComponent<Sun>();
    // The sun shines along its forward axis, so the way to it is the opposite.
    s.toSun = -sun.GetTransform().GetForward();
    s.shadowRadius = 22.0F;
    // The shadowed square is centred 20 units ahead of the eye, as little behind the camera can be
    // seen.
    const Vector3 centre = s.eye + camera.GetTransform().GetForward() * 20.0F;
    s.eyeRight = camera.GetTransform().GetRight();
    s.eyeUp = camera.GetTransform().GetUp();

    s.additive = Link(Detail::MeshVertexShader(false),
                      Detail::MeshFragmentShader(ShaderLook::Additive, {.shadows = false, .mainTexture = false}));
    for (const ParticleSystem* fountain : scene.fountains) {
        s.fountains.push_back(fountain->GetTransform().GetPosition());
    }
    s.sparks.resize(s.fountains.size() * RenderScene::particlesPerFountain);
    // Spread over a lifetime, as a fountain that has run for a while is.
    for (std::size_t i = 0; i < s.sparks.size(); ++i) {
        Spark spark = Launch(s.random, s.fountains[i / RenderScene::particlesPerFountain]);
        const float age = s.random.Range(0.0F, RenderScene::particleLifetime);
        // The closed form of the flight: start velocity times age, less half of 9.81 times the
        // gravity factor times age squared. The velocity below must still be the launch velocity
        // here, so it is reduced afterwards.
        spark.position +=
            spark.velocity * age + Vector3(0.0F, -4.905F * RenderScene::particleGravity * age * age, 0.0F);
        spark.velocity.y -= 9.81F * RenderScene::particleGravity * age;
        spark.age = age;
        s.sparks[i] = spark;
    }
    std::vector<std::uint32_t> quads;
    for (std::uint32_t quad = 0; quad < s.sparks.size(); ++quad) {
        // Two triangles over the four corners in the order that DrawSparks writes them. Quad 2
        // starts at vertex 8 and gives 8, 9, 11 and 9, 10, 11. The indices do not change, so they
        // are uploaded once.
        for (const std::uint32_t corner : {0U, 1U, 3U, 1U, 2U, 3U}) {
            quads.push_back(quad * 4 + corner);
        }
    }
    glGenVertexArrays(1, &s.sparkVao);
    glGenBuffers(1, &s.sparkVbo);
    glGenBuffers(1, &s.sparkIbo);
    glBindVertexArray(s.sparkVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.sparkVbo);
    // The buffer has no storage yet. The vertex array keeps its name, and DrawSparks gives it data
    // in each frame.
    Layout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.sparkIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(std::uint32_t)), quads.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Looks along the sunlight from the centre. With a radius of 22 the depth runs from -82 to 22,
    // so things up to 82 units towards the sun still cast shadows into the square.
    s.lightViewProjection = glm::orthoLH_NO(-s.shadowRadius, s.shadowRadius, -s.shadowRadius, s.shadowRadius,
                                            -s.shadowRadius - 60.0F, s.shadowRadius) *
                            InverseTransformMatrix(centre, LookRotation(-s.toSun), Vector3(1.0F));
}

// Frees the GL objects before the unique_ptr frees State. It must be defined here, where State is
// a complete type.
BareGl::~BareGl() {
    State& s = *state;
    for (Item& item : s.items) {
        glDeleteVertexArrays(1, &item.vao);
        glDeleteBuffers(1, &item.vbo);
        glDeleteBuffers(1, &item.ibo);
    }
    glDeleteProgram(s.lit[0]);
    glDeleteProgram(s.lit[1]);
    glDeleteProgram(s.depth);
    glDeleteProgram(s.additive);
    glDeleteVertexArrays(1, &s.sparkVao);
    glDeleteBuffers(1, &s.sparkVbo);
    glDeleteBuffers(1, &s.sparkIbo);
    const GLuint fbos[] = {s.msaaFbo, s.plainFbo, s.shadowFbo};
    glDeleteFramebuffers(3, fbos);
    const GLuint buffers[] = {s.msaaColor, s.msaaDepth, s.plainColor, s.plainDepth};
    glDeleteRenderbuffers(4, buffers);
    glDeleteTextures(1, &s.shadowMap);
}

namespace {

/// The sparks as camera-facing quads, fading over their lives, added over the picture in one call a fountain.
void DrawSparks(BareGl::State& s) {
    StepSparks(s, 1.0F / 60.0F);
    s.packed.clear();
    const Vector3 right = s.eyeRight * (0.5F * RenderScene::particleSize);
    const Vector3 up = s.eyeUp * (0.5F * RenderScene::particleSize);
    for (const Spark& spark : s.sparks) {
        const float alpha = 1.0F - spark.age / RenderScene::particleLifetime;
        // Bottom left, top left, top right, bottom right as the camera sees them; the index buffer
        // depends on this order.
        const Vector3 corners[] = {spark.position - right - up, spark.position - right + up,
                                   spark.position + right + up, spark.position + right - up};
        const Vector2 uvs[] = {{0.0F, 0.0F}, {0.0F, 1.0F}, {1.0F, 1.0F}, {1.0F, 0.0F}};
        for (int corner = 0; corner < 4; ++corner) {
            const Vector3& p = corners[corner];
            s.packed.insert(s.packed.end(),
                            {p.x, p.y, p.z, 0.0F, 0.0F, -1.0F, 1.0F, 1.0F, 1.0F, alpha, uvs[corner].x, uvs[corner].y});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, s.sparkVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.packed.size() * sizeof(float)), s.packed.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Adding gives the same sum in any order, so the sparks need no sorting. Alpha does not weigh
    // the colour in this blend, so the fade has to come from the shader.
    glBlendFunc(GL_ONE, GL_ONE);
    // Sparks are still hidden behind meshes by the depth test but do not hide one another.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glUseProgram(s.additive);
    const auto at = [&s](const char* name) { return glGetUniformLocation(s.additive, name); };
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, &s.viewProjection[0][0]);
    glUniform3f(at("uCameraPosition"), s.eye.x, s.eye.y, s.eye.z);
    glUniform4f(at("uColor"), 1.0F, 0.7F, 0.3F, 1.0F);
    glUniform2f(at("uFog"), 30.0F, 140.0F);
    glUniform1f(at("uVertexOpacity"), 1.0F);
    glBindVertexArray(s.sparkVao);
    // The corners are already in world space, hence the identity.
    Model(Matrix4(1.0F));
    const auto perFountain = static_cast<GLsizei>(RenderScene::particlesPerFountain * 6);
    for (std::size_t fountain = 0; fountain < s.fountains.size(); ++fountain) {
        // The last argument is a byte offset into the index buffer. With 100 particles a fountain,
        // fountain 2 would start at 2 * 600 * 4 = 4800.
        glDrawElements(GL_TRIANGLES, perFountain, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(fountain * perFountain * sizeof(std::uint32_t)));
    }
    // The depth mask also governs glClear, so leaving it off would stop a later clear of the
    // depth. Culling is left off, since Draw sets it for each pass.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace

void BareGl::Draw(bool shadows, int samples) {
    State& s = *state;
    // The skinned meshes, posed on the processor as a plain renderer would.
    for (Item& item : s.items) {
        if (item.skinned == nullptr) {
            continue;
        }
        const Matrix4 tip = item.tip->GetLocalToWorld();
        const Matrix4 toLocal = glm::inverse(item.model);
        // Takes a point from the tip bone's space through the world into the mesh's own space,
        // where the rest of the vertices stay. No bind matrix enters, so vertices that follow the
        // tip are read as given in its space.
        const Matrix4 bend = toLocal * tip;
        const auto positions = item.mesh->GetPositions();
        const auto normals = item.mesh->GetNormals();
        const auto weights = item.mesh->GetBoneWeights();
        s.positions.resize(positions.size());
        s.normals.resize(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // The first weight holds a vertex in place and the second moves it with the tip:
            // weights of 0.25 and 0.75 put it three quarters of the way to its bent position.
            // Further weights are not read.
            const Matrix4 blended = Matrix4(1.0F) * weights[i].weights[0] + bend * weights[i].weights[1];
            s.positions[i] = Vector3(blended * Vector4(positions[i], 1.0F));
            s.normals[i] = glm::mat3(blended) * normals[i];
        }
        Pack(*item.mesh, s.positions, s.normals, s.packed);
        glBindBuffer(GL_ARRAY_BUFFER, item.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.packed.size() * sizeof(float)), s.packed.data(),
                     GL_DYNAMIC_DRAW);
    }
    // Front faces are clockwise here, the reverse of GL's default, and the culling in the lit pass
    // depends on it.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (shadows) {
        glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
        glViewport(0, 0, 1024, 1024);
        glClear(GL_DEPTH_BUFFER_BIT);
        // Both sides of a triangle cast a shadow. The polygon offset moves the stored depths away
        // from the light, which keeps lit surfaces from shadowing themselves.
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5F, 3.0F);
        glUseProgram(s.depth);
        glUniformMatrix4fv(glGetUniformLocation(s.depth, "uViewProjection"), 1, GL_FALSE, &s.lightViewProjection[0][0]);
        for (const Item& item : s.items) {
            glBindVertexArray(item.vao);
            Model(item.model);
            glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Any count above 1 selects the target with four samples, so 2 and 8 give the same picture.
    glBindFramebuffer(GL_FRAMEBUFFER, samples > 1 ? s.msaaFbo : s.plainFbo);
    glViewport(0, 0, s.width, s.height);
    glClearColor(0.78F, 0.9F, 0.98F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    const GLuint lit = s.lit[shadows ? 1 : 0];
    glUseProgram(lit);
    // A name that the program does not use yields -1, which the glUniform calls ignore. One list
    // of uniforms can therefore serve both lit programs.
    const auto at = [lit](const char* name) { return glGetUniformLocation(lit, name); };
    glUniformMatrix4fv(at("uViewProjection"), 1, GL_FALSE, &s.viewProjection[0][0]);
    // Maps clip coordinates from -1..1 to the 0..1 of texture coordinates and stored depth: -1
    // becomes 0 and 1 becomes 1. The constructor fills the diagonal with 0.5, so the last column
    // has to be replaced to bring w back to 1.
    Matrix4 toTexture(0.5F);
    toTexture[3] = Vector4(0.5F, 0.5F, 0.5F, 1.0F);
    const Matrix4 shadowMatrix = toTexture * s.lightViewProjection;
    glUniformMatrix4fv(at("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix[0][0]);
    glUniform3f(at("uCameraPosition"), s.eye.x, s.eye.y, s.eye.z);
    glUniform3f(at("uSunDirection"), s.toSun.x, s.toSun.y, s.toSun.z);
    glUniform3f(at("uSunColor"), 0.85F, 0.82F, 0.75F);
    glUniform3f(at("uAmbientSky"), 0.5F, 0.56F, 0.68F);
    glUniform3f(at("uAmbientEquator"), 0.42F, 0.42F, 0.46F);
    glUniform3f(at("uAmbientGround"), 0.3F, 0.26F, 0.26F);
    glUniform3f(at("uSkyTop"), 0.32F, 0.6F, 0.93F);
    glUniform3f(at("uSkyHorizon"), 0.78F, 0.9F, 0.98F);
    glUniform3f(at("uSkyBottom"), 0.62F, 0.78F, 0.9F);
    glUniform2f(at("uFog"), 30.0F, 140.0F);
    glUniform4f(at("uRim"), 0.35F, 0.33F, 0.3F, 3.0F);
    glUniform1f(at("uSmoothness"), 0.2F);
    glUniform1f(at("uRimAmount"), 1.0F);
    // Must name the same unit as the glActiveTexture call below.
    glUniform1i(at("uShadowMap"), 2);
    glUniform4f(at("uShadowParams"), 0.75F, 1.5F / 1024.0F, shadows ? 1.0F : 0.0F, 0.0005F);
    // One and a half shadow texels in world units: 44 / 1024 * 1.5, about 0.064.
    glUniform1f(at("uShadowNormalOffset"), shadows ? 2.0F * s.shadowRadius / 1024.0F * 1.5F : 0.0F);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    const GLint colour = at("uColor");
    for (const Item& item : s.items) {
        glBindVertexArray(item.vao);
        Model(item.model);
        glUniform4f(colour, item.color.r, item.color.g, item.color.b, 1.0F);
        glDrawElements(GL_TRIANGLES, item.count, GL_UNSIGNED_INT, nullptr);
    }
    // Comes after the solid meshes, whose depth hides the sparks behind them, and before the
    // resolve, so that the sparks are multisampled too.
    DrawSparks(s);
    if (samples > 1) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.plainFbo);
        // Averages the samples into the plain framebuffer. Without samples the picture was drawn
        // there directly, so HashPicture finds it in one place either way.
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Waits for the graphics processor, so that time measured around Draw includes its work.
    glFinish();
}

// Needs a Draw first. The bytes go in row by row, and since each step multiplies the hash so far,
// the position of a byte counts as well as its value. The product wraps at 64 bits, which is well
// defined for unsigned numbers.
std::uint64_t BareGl::HashPicture() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(state->width) * state->height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, state->plainFbo);
    glReadPixels(0, 0, state->width, state->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::uint64_t hash = 1469598103934665603ULL;
    for (const std::uint8_t byte : pixels) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace Bench
