/*
 * Tests layer masks, wraps text in colour tags and spells out an object's place in the scene. The
 * named colour functions all go through ToColor, which writes red, green and blue as two hex
 * digits each and leaves alpha out.
 */
#include "toolkit/tools/tool_extensions.h"

#include <vector>

#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

/// A colour component as a byte: scaled to 255, cut to a whole number, and its low eight bits.
unsigned ToByte(float component) {
    // 0.5 gives 127.5, cut to 127 (7F); 1.5 gives 382, whose low eight bits are 126 (7E).
    return static_cast<unsigned>(static_cast<int>(component * 255.0F)) & 0xFFU;
}

}  // namespace

bool Contains(Engine::LayerMask targetMask, int layerIndex) {
    // Brings the index into 0 to 31, since % keeps the sign and a shift outside that range is
    // undefined: -1 becomes 31, and 33 becomes 1.
    const int bit = ((layerIndex % 32) + 32) % 32;
    return (targetMask.bits & (1U << static_cast<unsigned>(bit))) != 0;
}

std::string ToColor(std::string_view value, Engine::Color rgbColor) {
    return fmt::format("<color=#{:02X}{:02X}{:02X}>{}</color>", ToByte(rgbColor.r), ToByte(rgbColor.g),
                       ToByte(rgbColor.b), value);
}

std::string ToRed(std::string_view value) {
    return ToColor(value, {1.0F, 0.0F, 0.0F, 1.0F});
}

std::string ToGreen(std::string_view value) {
    return ToColor(value, {0.0F, 1.0F, 0.0F, 1.0F});
}

std::string ToBlue(std::string_view value) {
    return ToColor(value, {0.0F, 0.0F, 1.0F, 1.0F});
}

std::string ToYellow(std::string_view value) {
    return ToColor(value, {1.0F, 235.0F / 255.0F, 4.0F / 255.0F, 1.0F});
}

std::string ToCyan(std::string_view value) {
    return ToColor(value, {0.0F, 1.0F, 1.0F, 1.0F});
}

std::string ToMagenta(std::string_view value) {
    return ToColor(value, {1.0F, 0.0F, 1.0F, 1.0F});
}

std::string GetScenePath(const Engine::Object& object) {
    std::vector<std::string_view> names;
    // Climbs from the object to its root, so the names are joined in reverse below: Lamp in Room
    // in House gives House/Room/Lamp.
    for (const Engine::Object* at = &object; at != nullptr; at = at->GetParent()) {
        names.push_back(at->GetName());
    }
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += *it;
    }
    return path;
}

}  // namespace Kestrova::Vortane::Toolkit
