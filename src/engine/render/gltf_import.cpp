/*
 * Loads a glTF or GLB file with tinygltf and turns it into this engine's meshes, nodes and
 * animations, with x mirrored on the way. ImportGltf drives the work: for each mesh it looks up
 * the skin first, because the mesh's joint numbers are checked against it, then builds the mesh;
 * the node tree and the animations follow. Numbers are pulled from the file's buffers through
 * Reader, which checks their bounds before it reads. Faults found here are thrown as DataError
 * with the place in the file, so a caller gets a whole model or none.
 */
#include "engine/render/gltf_import.h"

#include <cstring>

#include <tiny_gltf.h>

#include "engine/core/errors.h"

namespace Engine {
namespace {

/// glTF's right-handed space to ours: x is mirrored.
constexpr Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}

Matrix4 MirrorMatrix(const Matrix4& m) {
    Matrix4 mirror(1.0F);
    mirror[0][0] = -1.0F;
    // The mirror is its own inverse, so this takes a point back to glTF's space, applies `m` there
    // and mirrors the result. Entries in the first row or the first column, but not in both,
    // change sign: a translation of (2, 3, 4) becomes (-2, 3, 4), while a pure scale stays as it
    // is.
    return mirror * m * mirror;
}

// Typed reading of accessors by index. Both public readers first compare the component count, then
// let Visit check the bounds and walk the elements. It keeps a reference to the tinygltf model,
// which must outlive it, and a file name that serves only for error messages.
class Reader {
public:
    Reader(const tinygltf::Model& gltf, std::string file) : model(gltf), fileName(std::move(file)) {}

    // `where` is a path into the glTF document, such as "meshes[0].primitives[1].NORMAL". Being
    // noreturn, it can end a switch in a method that returns a value, as Component and Integer do.
    [[noreturn]] void Fail(const std::string& where, const std::string& reason) const {
        throw DataError(fileName, where, reason);
    }

    /// The components of every element of an accessor, as floats; normalised integers come out in [0, 1].
    std::vector<float> ReadFloats(int accessorIndex, int components, const std::string& where) const {
        const tinygltf::Accessor& accessor = Accessor(accessorIndex, where);
        const int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        if (count != components) {
            Fail(where, Format("Expected {0} components per element, but the accessor has {1}.", components, count));
        }
        std::vector<float> values;
        // Visit calls this only after the count has passed the bounds check, so a damaged file
        // that claims billions of elements fails with a message and not by asking for the memory.
        const auto size = [&](std::size_t count) { values.resize(count * static_cast<std::size_t>(components)); };
        Visit(accessor, where, size, [&](const unsigned char* element, std::size_t index) {
            for (int c = 0; c < components; ++c) {
                values[index * components + c] = Component(element, accessor, c, where);
            }
        });
        return values;
    }

    // Used for indices and joints. The values never pass through a float, which holds whole
    // numbers exactly only up to 16777216: vertex 16777217 would otherwise turn into its
    // neighbour.
    std::vector<std::uint32_t> ReadIntegers(int accessorIndex, int components, const std::string& where) const {
        const tinygltf::Accessor& accessor = Accessor(accessorIndex, where);
        const int count = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        if (count != components) {
            Fail(where, Format("Expected {0} components per element, but the accessor has {1}.", components, count));
        }
        std::vector<std::uint32_t> values;
        const auto size = [&](std::size_t count) { values.resize(count * static_cast<std::size_t>(components)); };
        Visit(accessor, where, size, [&](const unsigned char* element, std::size_t index) {
            for (int c = 0; c < components; ++c) {
                values[index * components + c] = Integer(element, accessor, c, where);
            }
        });
        return values;
    }

    std::size_t Count(int accessorIndex, const std::string& where) const {
        return Accessor(accessorIndex, where).count;
    }

    /// How many components each element of an accessor has.
    int Components(int accessorIndex, const std::string& where) const {
        return tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(Accessor(accessorIndex, where).type));
    }

private:
    // Tests both ends of the range, since the index is the file's own number. The -1 by which
    // tinygltf marks an absent accessor fails here too, so callers with optional data must test
    // for it first.
    const tinygltf::Accessor& Accessor(int index, const std::string& where) const {
        if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) {
            Fail(where, Format("The accessor {0} does not exist.", index));
        }
        return model.accessors[static_cast<std::size_t>(index)];
    }

    /// Calls `size` with the number of elements once they are known to lie inside the buffer, then `each` on every
    /// element with its index.
    template <class Size, class Each>
    void Visit(const tinygltf::Accessor& accessor, const std::string& where, Size&& size, Each&& each) const {
        // A sparse accessor keeps some of its values apart, as replacements for those in the plain
        // buffer, which is all that Visit walks. This comes before the buffer view test because a
        // sparse accessor may have no view, and the message should name the real reason.
        if (accessor.sparse.isSparse) {
            Fail(where, "Sparse accessors are not supported: export without them.");
        }
        if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size()) {
            Fail(where, "The accessor has no buffer view.");
        }
        const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) {
            Fail(where, "The buffer view names a buffer that does not exist.");
        }
        const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        if (componentSize <= 0 || components <= 0) {
            Fail(where, "The accessor has an unknown component type.");
        }
        const std::size_t elementSize = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
        // A stride of 0 means that elements are packed tightly. Otherwise they are interleaved
        // with other data: positions of three floats beside normals take 12 bytes each but lie 24
        // apart.
        const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementSize;
        // The counts and offsets are the file's own numbers: compare them without arithmetic that could wrap.
        const std::size_t limit = view.byteOffset > data.size()
                                      ? 0
                                      : std::min(data.size(), view.byteOffset + std::min(view.byteLength, data.size()));
        const bool inside = view.byteOffset <= limit && accessor.byteOffset <= limit - view.byteOffset;
        // An offset outside the view puts the start at the limit, which makes `room` 0 and keeps
        // the unsigned subtraction from wrapping.
        const std::size_t start = inside ? view.byteOffset + accessor.byteOffset : limit;
        const std::size_t room = limit - start;
        // The last element needs its own bytes but no full stride after it. With 36 bytes of room,
        // elements of 12 and a stride of 24, (36 - 12) / 24 = 1, so two elements fit. The tests
        // stand in this order so that neither `count - 1` nor `room - elementSize` can go below
        // zero.
        const bool fits = inside && (accessor.count == 0 ||
                                     (elementSize <= room && accessor.count - 1 <= (room - elementSize) / stride));
        if (!fits) {
            Fail(where, Format("The accessor's {0} elements reach past the end of its buffer: the file is truncated or "
                               "damaged.",
                               accessor.count));
        }
        size(accessor.count);
        for (std::size_t i = 0; i < accessor.count; ++i) {
            each(data.data() + start + i * stride, i);
        }
    }

    // Copies bytes with memcpy because an element need not be aligned for its type. Normalised
    // integers are divided by their greatest value, so byte 255 becomes 1.0; others keep their
    // number, so 255 stays 255.0. Signed and 32-bit integers are refused.
    float Component(const unsigned char* element, const tinygltf::Accessor& accessor, int c,
                    const std::string& where) const {
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value = 0.0F;
                std::memcpy(&value, element + c * 4, 4);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return static_cast<float>(element[c]) / (accessor.normalized ? 255.0F : 1.0F);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value = 0;
                std::memcpy(&value, element + c * 2, 2);
                return static_cast<float>(value) / (accessor.normalized ? 65535.0F : 1.0F);
            }
            default:
                Fail(where, "Expected float, unsigned byte or unsigned short components.");
        }
    }

    // Widens the three unsigned types to 32 bits and ignores the normalised flag, as joints and
    // indices are numbers to look things up by. Float components are refused.
    std::uint32_t Integer(const unsigned char* element, const tinygltf::Accessor& accessor, int c,
                          const std::string& where) const {
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return element[c];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value = 0;
                std::memcpy(&value, element + c * 2, 2);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t value = 0;
                std::memcpy(&value, element + c * 4, 4);
                return value;
            }
            default:
                Fail(where, "Expected unsigned integer components.");
        }
    }

    const tinygltf::Model& model;
    std::string fileName;
};

// Groups the floats in threes. Normals and blend shape offsets may be mirrored just as positions
// are: negating x is linear, so a mirrored position plus a mirrored offset equals the mirror of
// their sum.
std::vector<Vector3> ToVectors3(const std::vector<float>& values, bool mirror) {
    std::vector<Vector3> vectors(values.size() / 3);
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        const Vector3 v(values[i * 3], values[i * 3 + 1], values[i * 3 + 2]);
        vectors[i] = mirror ? Mirror(v) : v;
    }
    return vectors;
}

/// The names of the blend shapes, which glTF keeps in the mesh's extras.
std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh) {
    std::vector<std::string> names;
    if (mesh.extras.Has("targetNames")) {
        const tinygltf::Value& list = mesh.extras.Get("targetNames");
        for (std::size_t i = 0; i < list.ArrayLen(); ++i) {
            // An entry that is not a string still takes its place, as an empty name, because names
            // are matched to the targets by index and a gap would shift those after it.
            names.push_back(list.Get(static_cast<int>(i)).IsString() ? list.Get(static_cast<int>(i)).Get<std::string>()
                                                                     : std::string());
        }
    }
    return names;
}

/// One glTF mesh, its primitives as sub-meshes over one list of vertices.
std::shared_ptr<Mesh> ImportMesh(const Reader& reader, const tinygltf::Model& model, std::size_t meshIndex,
                                 const std::vector<Matrix4>* bindPoses) {
    const tinygltf::Mesh& source = model.meshes[meshIndex];
    auto mesh = std::make_shared<Mesh>(source.name.empty() ? Format("Mesh{0}", meshIndex) : source.name);
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs[2];
    std::vector<BoneWeights> weights;
    std::vector<std::vector<std::uint32_t>> subMeshes;
    std::vector<BlendShape> shapes;
    const std::vector<std::string> targetNames = TargetNames(source);
    // These flags, not the lengths of the lists, tell whether the file gave an attribute: the
    // lists are filled with defaults for every vertex even when no primitive has it.
    bool anyNormals = false;
    bool anyColors = false;
    bool anyUvs[2] = {false, false};
    bool anyWeights = false;

    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = source.primitives[p];
        const std::string where = Format("meshes[{0}].primitives[{1}]", meshIndex, p);
        // -1 is the value a tinygltf primitive starts with before a mode is set; glTF takes
        // triangles when none is named.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
            reader.Fail(where, "Only triangle lists are supported: export the mesh triangulated.");
        }
        const auto attribute = [&primitive](const char* name) {
            const auto found = primitive.attributes.find(name);
            return found == primitive.attributes.end() ? -1 : found->second;
        };
        if (attribute("POSITION") < 0) {
            reader.Fail(where, "The primitive has no POSITION.");
        }
        // The primitive's first vertex in the shared lists. After primitives of 100 and 50
        // vertices, a third starts at 150 and its index 3 becomes 153. Every attribute list must
        // be as long as `positions` when a primitive ends, or the next one's values would land on
        // the wrong vertices.
        const auto base = static_cast<std::uint32_t>(positions.size());
        const std::vector<Vector3> primitivePositions =
            ToVectors3(reader.ReadFloats(attribute("POSITION"), 3, where + ".POSITION"), true);
        const std::size_t count = primitivePositions.size();
        positions.insert(positions.end(), primitivePositions.begin(), primitivePositions.end());

        if (attribute("NORMAL") >= 0) {
            anyNormals = true;
            const auto values = ToVectors3(reader.ReadFloats(attribute("NORMAL"), 3, where + ".NORMAL"), true);
            normals.resize(base, Vector3Up());
            normals.insert(normals.end(), values.begin(), values.end());
        }
        // Brings the list level with the positions, with up vectors for a primitive that has no
        // normals. Those stay in place if another primitive does have normals, since recalculation
        // happens only when none has.
        normals.resize(positions.size(), Vector3Up());

        if (const int index = attribute("COLOR_0"); index >= 0) {
            anyColors = true;
            // ReadFloats wants the exact number of components, and glTF allows colours with three
            // or four, so the width is asked first. Colours of three get an alpha of 1.
            const bool rgba = reader.Components(index, where + ".COLOR_0") == 4;
            const std::vector<float> values = reader.ReadFloats(index, rgba ? 4 : 3, where + ".COLOR_0");
            colors.resize(base, Color::White());
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t at = i * (rgba ? 4 : 3);
                colors.emplace_back(values[at], values[at + 1], values[at + 2], rgba ? values[at + 3] : 1.0F);
            }
        }
        colors.resize(positions.size(), Color::White());

        for (int channel = 0; channel < 2; ++channel) {
            const std::string name = Format("TEXCOORD_{0}", channel);
            if (const int index = attribute(name.c_str()); index >= 0) {
                anyUvs[channel] = true;
                const std::vector<float> values = reader.ReadFloats(index, 2, Format("{0}.{1}", where, name));
                uvs[channel].resize(base, Vector2(0.0F));
                for (std::size_t i = 0; i < count; ++i) {
                    uvs[channel].emplace_back(values[i * 2], values[i * 2 + 1]);
                }
            }
            uvs[channel].resize(positions.size(), Vector2(0.0F));
        }

        // Joints and weights mean nothing without each other; a primitive with only one of them
        // gets default weights from the resize below.
        if (attribute("JOINTS_0") >= 0 && attribute("WEIGHTS_0") >= 0) {
            anyWeights = true;
            const std::vector<std::uint32_t> joints =
                reader.ReadIntegers(attribute("JOINTS_0"), 4, where + ".JOINTS_0");
            const std::vector<float> amounts = reader.ReadFloats(attribute("WEIGHTS_0"), 4, where + ".WEIGHTS_0");
            weights.resize(base);
            // Stops at the shortest of the three lists; vertices beyond it get default weights
            // from the resize after the loop.
            for (std::size_t i = 0; i < count && i * 4 + 3 < joints.size() && i * 4 + 3 < amounts.size(); ++i) {
                BoneWeights vertex;
                float sum = 0.0F;
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t joint = joints[i * 4 + k];
                    // A joint is a position in the skin's joint list, not a node number, so it
                    // must be below the number of bind poses. Without a skin there is nothing to
                    // compare it with.
                    if (bindPoses != nullptr && joint >= bindPoses->size()) {
                        reader.Fail(where + ".JOINTS_0", Format("Joint {0} is not in the skin.", joint));
                    }
                    vertex.bones[k] = static_cast<std::uint16_t>(joint);
                    vertex.weights[k] = amounts[i * 4 + k];
                    sum += vertex.weights[k];
                }
                // Scales the four weights to a sum of 1, so (2, 1, 1, 0) becomes (0.5, 0.25, 0.25,
                // 0). This also sets right integer weights that the file did not mark as
                // normalised. A sum of 0 leaves zeros, where dividing would give NaN.
                for (float& w : vertex.weights) {
                    w = sum > 0.0F ? w / sum : 0.0F;
                }
                weights.push_back(vertex);
            }
        }
        weights.resize(positions.size());

        for (std::size_t t = 0; t < primitive.targets.size(); ++t) {
            // Targets of the same number in different primitives form one shape of the mesh. A
            // shape first met in a later primitive is made here, and the resize to `base` gives
            // the vertices before it offsets of zero. Without a name in the extras, target 2 is
            // called "Shape2".
            if (shapes.size() <= t) {
                shapes.push_back({t < targetNames.size() ? targetNames[t] : Format("Shape{0}", t), {}, {}});
            }
            BlendShape& shape = shapes[t];
            const auto& target = primitive.targets[t];
            const std::string at = Format("{0}.targets[{1}]", where, t);
            shape.positions.resize(base, Vector3(0.0F));
            shape.normals.resize(base, Vector3(0.0F));
            if (const auto found = target.find("POSITION"); found != target.end()) {
                const auto values = ToVectors3(reader.ReadFloats(found->second, 3, at + ".POSITION"), true);
                shape.positions.insert(shape.positions.end(), values.begin(), values.end());
            }
            if (const auto found = target.find("NORMAL"); found != target.end()) {
                const auto values = ToVectors3(reader.ReadFloats(found->second, 3, at + ".NORMAL"), true);
                shape.normals.insert(shape.normals.end(), values.begin(), values.end());
            }
        }
        // Goes over all the shapes found so far, not just this primitive's targets, so that a
        // primitive with fewer targets, or a target without positions or normals, still has a zero
        // offset for each vertex.
        for (BlendShape& shape : shapes) {
            shape.positions.resize(positions.size(), Vector3(0.0F));
            shape.normals.resize(positions.size(), Vector3(0.0F));
        }

        std::vector<std::uint32_t> indices;
        if (primitive.indices >= 0) {
            indices = reader.ReadIntegers(primitive.indices, 1, where + ".indices");
        } else {
            // Without an index list the vertices are drawn in their order, three to a triangle, so
            // the indices are simply 0, 1, 2 and so on.
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                indices[i] = static_cast<std::uint32_t>(i);
            }
        }
        // Must hold before the swap below, which touches the second and third index of every group
        // of three.
        if (indices.size() % 3 != 0) {
            reader.Fail(where + ".indices", "The number of indices is not a multiple of 3.");
        }
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            // Mirroring turned every triangle over; swapping two corners turns it back.
            std::swap(indices[i + 1], indices[i + 2]);
        }
        for (std::uint32_t& index : indices) {
            // Compared with this primitive's own count before `base` is added. Tested afterwards
            // against the whole list, a wrong index could pass by pointing into another
            // primitive's vertices.
            if (index >= count) {
                reader.Fail(where + ".indices", Format("Index {0} is past the {1} vertices.", index, count));
            }
            index += base;
        }
        subMeshes.push_back(std::move(indices));
    }

    mesh->SetPositions(std::move(positions));
    if (anyNormals) {
        mesh->SetNormals(std::move(normals));
    }
    if (anyColors) {
        mesh->SetColors(std::move(colors));
    }
    for (int channel = 0; channel < 2; ++channel) {
        if (anyUvs[channel]) {
            mesh->SetUvs(channel, std::move(uvs[channel]));
        }
    }
    if (anyWeights) {
        mesh->SetBoneWeights(std::move(weights));
        if (bindPoses != nullptr) {
            mesh->SetBindPoses(*bindPoses);
        }
    }
    for (std::size_t s = 0; s < subMeshes.size(); ++s) {
        mesh->SetIndices(std::move(subMeshes[s]), static_cast<int>(s));
    }
    // Follows the positions and indices, because normals are worked out from the triangles.
    if (!anyNormals) {
        mesh->RecalculateNormals();
    }
    for (BlendShape& shape : shapes) {
        mesh->AddBlendShape(std::move(shape));
    }
    return mesh;
}

/// A rotation seen in the mirror turns the other way about the mirrored axis.
Quaternion MirrorRotation(Quaternion q) {
    // Turns about x keep their sense and those about y and z reverse, which is what MirrorMatrix
    // does to a rotation matrix. A quarter turn about y, with w and y both 0.707, comes out with y
    // at -0.707. The constructor takes w first.
    return {q.w, q.x, -q.y, -q.z};
}

// glTF lists children, while the engine's nodes name their parent, so the links are turned round
// here. Roots keep -1, child numbers outside the list are passed over, and a node listed under two
// parents keeps the later one.
std::vector<int> NodeParents(const tinygltf::Model& model) {
    std::vector<int> parents(model.nodes.size(), -1);
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        for (const int child : model.nodes[n].children) {
            if (child >= 0 && static_cast<std::size_t>(child) < parents.size()) {
                parents[static_cast<std::size_t>(child)] = static_cast<int>(n);
            }
        }
    }
    return parents;
}

/// A node's placement in its parent's space, in this engine's space.
ModelNode ReadNode(const tinygltf::Node& node, int parent) {
    ModelNode read;
    read.name = node.name;
    read.parent = parent;
    read.mesh = node.mesh;
    // A full matrix stands in place of separate translation, rotation and scale, so this branch
    // takes it apart and returns without looking at them.
    if (node.matrix.size() == 16) {
        Matrix4 m;
        for (int i = 0; i < 16; ++i) {
            // glTF stores matrices by column and the first subscript is the column: element 12
            // goes to m[3][0], the x of the translation.
            m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<std::size_t>(i)]);
        }
        m = MirrorMatrix(m);
        read.position = Vector3(m[3]);
        // The columns are the images of the axes, so their lengths are the scale, and dividing by
        // them below leaves the bare directions for the rotation.
        read.scale = Vector3(glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2])));
        // A node scaled to nothing along an axis (hidden, or growing in) keeps the turn of its other axes.
        Vector3 axes[3];
        int flat = 0;
        for (int i = 0; i < 3; ++i) {
            axes[i] = read.scale[i] > 1e-8F ? Vector3(m[i]) / read.scale[i] : Vector3(0.0F);
            flat += read.scale[i] > 1e-8F ? 0 : 1;
        }
        // With one axis flat, the other two still fix the rotation. Taking them in cyclic order
        // gives a right-handed set: for a flat y, index 1, it is the cross product of z and x.
        if (flat == 1) {
            const int missing = read.scale.x <= 1e-8F ? 0 : read.scale.y <= 1e-8F ? 1 : 2;
            axes[missing] = glm::cross(axes[(missing + 1) % 3], axes[(missing + 2) % 3]);
        }
        // With two or three flat axes, what is left does not determine a rotation, so the node
        // gets none.
        read.rotation =
            flat > 1 ? QuaternionIdentity() : glm::normalize(glm::quat_cast(glm::mat3(axes[0], axes[1], axes[2])));
        return read;
    }
    if (node.translation.size() == 3) {
        read.position = Mirror(Vector3(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                                       static_cast<float>(node.translation[2])));
    }
    if (node.rotation.size() == 4) {
        // glTF orders a quaternion x, y, z, w, whereas the constructor wants w first, hence index
        // 3 in front.
        read.rotation =
            MirrorRotation(Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    }
    // Not mirrored: a scale has a size along each axis, and mirroring before and after cancels
    // out. Parts that the file leaves out keep the defaults of ModelNode.
    if (node.scale.size() == 3) {
        read.scale = Vector3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                             static_cast<float>(node.scale[2]));
    }
    return read;
}

/// The skeleton of a skin: its joints by name, each with its parent among the joints and its rest placement.
std::vector<MeshBone> SkinBones(const tinygltf::Model& model, const tinygltf::Skin& skin) {
    // Precondition: every joint is a valid node number. BindPoses checks this before it calls, and
    // the lookups by joint here do not test again.
    const std::vector<int> parents = NodeParents(model);
    std::vector<MeshBone> bones;
    for (const int joint : skin.joints) {
        const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(joint)];
        const ModelNode placed = ReadNode(node, -1);
        MeshBone bone{node.name, -1, placed.position, placed.rotation, placed.scale};
        // Turns the parent's node number into its place in the joint list: with joints 4 and 7,
        // where 4 is the parent of 7, the second bone gets parent 0. A joint whose parent is not
        // itself a joint stays a root with -1.
        const auto parent = std::ranges::find(skin.joints, parents[static_cast<std::size_t>(joint)]);
        if (parent != skin.joints.end()) {
            bone.parent = static_cast<int>(parent - skin.joints.begin());
        }
        bones.push_back(std::move(bone));
    }
    return bones;
}

// Both lists follow the order of the skin's joints, so entry n of each belongs to the joint that
// the vertices call n.
struct Skeleton {
    std::vector<Matrix4> bindPoses;
    std::vector<MeshBone> bones;
};

/// The inverse bind matrices and bones of the skin that the first node showing the mesh uses; null when none does.
std::optional<Skeleton> BindPoses(const Reader& reader, const tinygltf::Model& model, std::size_t meshIndex) {
    for (const tinygltf::Node& node : model.nodes) {
        if (node.mesh != static_cast<int>(meshIndex) || node.skin < 0 ||
            static_cast<std::size_t>(node.skin) >= model.skins.size()) {
            continue;
        }
        const tinygltf::Skin& skin = model.skins[static_cast<std::size_t>(node.skin)];
        for (const int joint : skin.joints) {
            if (joint < 0 || static_cast<std::size_t>(joint) >= model.nodes.size()) {
                reader.Fail(Format("skins[{0}].joints", node.skin), Format("The node {0} does not exist.", joint));
            }
        }
        // Joints start with the identity, which glTF prescribes for a skin without inverse bind
        // matrices. If the accessor holds fewer matrices than there are joints, the rest keep it.
        std::vector<Matrix4> poses(skin.joints.size(), Matrix4(1.0F));
        if (skin.inverseBindMatrices >= 0) {
            const std::vector<float> values =
                reader.ReadFloats(skin.inverseBindMatrices, 16, Format("skins[{0}].inverseBindMatrices", node.skin));
            for (std::size_t j = 0; j < poses.size() && j * 16 + 15 < values.size(); ++j) {
                Matrix4 m;
                std::memcpy(&m[0][0], &values[j * 16], sizeof(float) * 16);
                // The poses must be mirrored like the vertices they act on, or skinning would mix
                // the two spaces.
                poses[j] = MirrorMatrix(m);
            }
        }
        return Skeleton{std::move(poses), SkinBones(model, skin)};
    }
    return std::nullopt;
}

// The test for integers comes first because tinygltf counts them as numbers too: 3 is passed as an
// int, 3.5 as a float. Null, arrays and objects give an empty argument.
MethodArgument EventArgument(const tinygltf::Value& value) {
    if (value.IsInt()) {
        return value.GetNumberAsInt();
    }
    if (value.IsNumber()) {
        return static_cast<float>(value.GetNumberAsDouble());
    }
    if (value.IsString()) {
        return value.Get<std::string>();
    }
    if (value.IsBool()) {
        return value.Get<bool>();
    }
    return {};
}

// Reads the channels first, noting the latest key time as the length, then lets the clip's extras
// replace the length and supply looping and events. Extras of the wrong type are ignored for
// length and looping, but a malformed event is an error.
ModelAnimation ReadAnimation(const Reader& reader, const tinygltf::Model& model, std::size_t index) {
    const tinygltf::Animation& source = model.animations[index];
    ModelAnimation animation;
    animation.name = source.name.empty() ? Format("Animation{0}", index) : source.name;
    float last = 0.0F;
    for (std::size_t c = 0; c < source.channels.size(); ++c) {
        const tinygltf::AnimationChannel& channel = source.channels[c];
        const std::string where = Format("animations[{0}].channels[{1}]", index, c);
        // Blend shape tracks are not imported. They are skipped before the checks, so a clip that
        // has them still loads with its other channels.
        if (channel.target_path == "weights") {
            continue;
        }
        if (channel.target_node < 0 || static_cast<std::size_t>(channel.target_node) >= model.nodes.size()) {
            reader.Fail(where, "The channel's node does not exist.");
        }
        if (channel.sampler < 0 || static_cast<std::size_t>(channel.sampler) >= source.samplers.size()) {
            reader.Fail(where, "The channel's sampler does not exist.");
        }
        const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<std::size_t>(channel.sampler)];
        // Cubic spline samplers store three values per key, a tangent on either side of the value,
        // which the reading below, at one value per key, would take for keys.
        if (sampler.interpolation != "LINEAR" && sampler.interpolation != "STEP") {
            reader.Fail(where, "Only linear and step keys are supported: export the clip sampled.");
        }
        ModelChannel read;
        read.node = model.nodes[static_cast<std::size_t>(channel.target_node)].name;
        read.step = sampler.interpolation == "STEP";
        const bool rotation = channel.target_path == "rotation";
        if (rotation) {
            read.path = ModelChannelPath::Rotation;
        } else if (channel.target_path == "translation") {
            read.path = ModelChannelPath::Translation;
        } else if (channel.target_path == "scale") {
            read.path = ModelChannelPath::Scale;
        } else {
            reader.Fail(where + ".target.path",
                        Format("\"{0}\" is not a path that a channel can move.", channel.target_path));
        }
        read.times = reader.ReadFloats(sampler.input, 1, where + ".input");
        const int width = rotation ? 4 : 3;
        const std::vector<float> values = reader.ReadFloats(sampler.output, width, where + ".output");
        // The loop below reads `width` floats for each time, so the lengths must agree exactly:
        // three rotation keys need 12 floats.
        if (values.size() != read.times.size() * static_cast<std::size_t>(width)) {
            reader.Fail(where, "The channel has not one value for each of its times.");
        }
        for (std::size_t k = 0; k < read.times.size(); ++k) {
            const float* v = &values[k * static_cast<std::size_t>(width)];
            if (rotation) {
                const Quaternion q = MirrorRotation(Quaternion(v[3], v[0], v[1], v[2]));
                // Stored as x, y, z, w, with w last again. Translations and scales fill the fourth
                // place with 0.
                read.values.emplace_back(q.x, q.y, q.z, q.w);
            } else if (read.path == ModelChannelPath::Translation) {
                read.values.emplace_back(Mirror(Vector3(v[0], v[1], v[2])), 0.0F);
            } else {
                read.values.emplace_back(v[0], v[1], v[2], 0.0F);
            }
        }
        // Key times rise within a sampler in glTF, so the last one is the greatest; the clip lasts
        // as long as its longest channel.
        if (!read.times.empty()) {
            last = std::max(last, read.times.back());
        }
        animation.channels.push_back(std::move(read));
    }
    animation.length = last;
    const tinygltf::Value& extras = source.extras;
    if (extras.IsObject()) {
        if (extras.Has("length") && extras.Get("length").IsNumber()) {
            animation.length = static_cast<float>(extras.Get("length").GetNumberAsDouble());
        }
        if (extras.Has("looping") && extras.Get("looping").IsBool()) {
            animation.looping = extras.Get("looping").Get<bool>();
        }
        if (extras.Has("events") && extras.Get("events").IsArray()) {
            const tinygltf::Value& events = extras.Get("events");
            for (std::size_t e = 0; e < events.ArrayLen(); ++e) {
                const tinygltf::Value& event = events.Get(static_cast<int>(e));
                const std::string where = Format("animations[{0}].extras.events[{1}]", index, e);
                if (!event.IsObject() || !event.Has("time") || !event.Get("time").IsNumber() || !event.Has("method") ||
                    !event.Get("method").IsString()) {
                    reader.Fail(where, "An event has a \"time\" in seconds and the \"method\" that it calls.");
                }
                animation.events.push_back(
                    {static_cast<float>(event.Get("time").GetNumberAsDouble()), event.Get("method").Get<std::string>(),
                     event.Has("argument") ? EventArgument(event.Get("argument")) : MethodArgument{}});
            }
        }
    }
    return animation;
}

}  // namespace

// Names need not be unique; the first match in file order wins, and null means no match. Meshes
// without a name in the file are found as "Mesh0", "Mesh1" and so on, by their index.
std::shared_ptr<Mesh> ImportedModel::Find(std::string_view name) const {
    for (const auto& mesh : meshes) {
        if (mesh->GetName() == name) {
            return mesh;
        }
    }
    return nullptr;
}

// Gives the direct children of the first node called "Pieces", or nothing when there is none; a
// second node of that name is not looked at. The pointers lead into `nodes`, so they hold only
// while this model lives and that list is unchanged.
std::vector<const ModelNode*> ImportedModel::GetPieces() const {
    std::vector<const ModelNode*> pieces;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        if (nodes[n].name != "Pieces") {
            continue;
        }
        for (const ModelNode& node : nodes) {
            if (node.parent == static_cast<int>(n)) {
                pieces.push_back(&node);
            }
        }
        break;
    }
    return pieces;
}

ImportedModel ImportGltf(const std::filesystem::path& file, const std::string& name) {
    tinygltf::TinyGLTF loader;
    // Meshes need no pictures; materials come from this engine's own material files.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*,
                             int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    std::error_code missing;
    // Tested ahead of the loader to give a plain message for a wrong path. The error code overload
    // returns false on a failed lookup and does not throw.
    if (!std::filesystem::is_regular_file(file, missing)) {
        throw DataError(name, "", "The model file does not exist.");
    }
    const bool binary = file.extension() == ".glb";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                               : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!loaded) {
        std::string reason = error.empty() ? std::string("unknown fault") : error;
        // The loader's message may end in line breaks, which would split the sentence it is placed
        // in.
        while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ')) {
            reason.pop_back();
        }
        throw DataError(name, "",
                        Format("The model cannot be read ({0}): the file is truncated or is not glTF 2.0.", reason));
    }
    const Reader reader(model, name);
    ImportedModel imported;
    for (std::size_t m = 0; m < model.meshes.size(); ++m) {
        const std::optional<Skeleton> skeleton = BindPoses(reader, model, m);
        imported.meshes.push_back(ImportMesh(reader, model, m, skeleton ? &skeleton->bindPoses : nullptr));
        // Bones go only to a mesh that received weights; a skinned node may show a mesh whose
        // primitives have no joints.
        if (skeleton && !imported.meshes.back()->GetBoneWeights().empty()) {
            imported.meshes.back()->SetBones(skeleton->bones);
        }
    }
    if (imported.meshes.empty()) {
        throw DataError(name, "meshes", "The model has no meshes.");
    }
    const std::vector<int> parents = NodeParents(model);
    for (std::size_t n = 0; n < model.nodes.size(); ++n) {
        // Every node is kept, in file order, so the parent and node numbers taken from the file
        // remain valid indices into `imported.nodes`.
        imported.nodes.push_back(ReadNode(model.nodes[n], parents[n]));
        // Nodes without a mesh carry -1 and pass; only a number past the end is refused.
        if (const int mesh = imported.nodes.back().mesh; mesh >= static_cast<int>(model.meshes.size())) {
            throw DataError(name, Format("nodes[{0}].mesh", n), Format("The mesh {0} does not exist.", mesh));
        }
    }
    for (std::size_t a = 0; a < model.animations.size(); ++a) {
        imported.animations.push_back(ReadAnimation(reader, model, a));
    }
    return imported;
}

}  // namespace Engine
