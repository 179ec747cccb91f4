/*
 * Supplies the saves tests with two section records and with BSON assembled by hand, so that a
 * fault in the game's BSON code cannot hide by being used on both sides. Element joins a type, a
 * name and a payload from Int32, Int64, Text or another Document, and Document closes a run of
 * elements. The helpers check nothing, which lets tests also build broken input from them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/type_builder.h"
#include "services/saves/save_model.h"
#include "services/saves/save_packer.h"
#include "services/saves/save_sections.h"

namespace Kestrova::Vortane::Services::Testing {

/// A section of the tests' saves.
struct ProgressSave final : ISaveComponent {
    // The key under which the record stands in the save document.
    static constexpr std::string_view SectionName = "Progress";
    // The defaults are the initial data of a first start, and tests count on level 1.
    int level = 1;
    std::string name = "start";
    static void Describe(Engine::TypeBuilder<ProgressSave>& type) {
        type.Field("level", &ProgressSave::level).Field("name", &ProgressSave::name);
    }
};

/// A second section, so that order shows.
struct CoinsSave final : ISaveComponent {
    static constexpr std::string_view SectionName = "Coins";
    double coins = 0.0;
    static void Describe(Engine::TypeBuilder<CoinsSave>& type) { type.Field("coins", &CoinsSave::coins); }
};

inline SaveSections MakeSections() {
    SaveSections sections;
    // The order of adding is the order of the sections in a written save.
    sections.Add<ProgressSave>().Add<CoinsSave>();
    return sections;
}

/// BSON spelt out byte by byte, apart from the library that the game uses.
inline std::string Int32(std::int32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, so 8 becomes 08 00 00 00. The unsigned cast keeps the shift well
        // defined for negative values.
        bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
    }
    return bytes;
}
inline std::string Int64(std::int64_t value) {
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
    }
    return bytes;
}
inline std::string Element(char type, std::string_view name, std::string_view payload) {
    return std::string(1, type) + std::string(name) + '\0' + std::string(payload);
}
inline std::string Document(std::string_view elements) {
    // The length counts its own four bytes and the closing zero, so an empty document is 05 00 00
    // 00 00.
    return Int32(static_cast<std::int32_t>(elements.size() + 5)) + std::string(elements) + '\0';
}
inline std::string Text(std::string_view text) {
    // Here the length counts the closing zero but not itself: "cave" gets 5 and takes 9 bytes.
    return Int32(static_cast<std::int32_t>(text.size() + 1)) + std::string(text) + '\0';
}

/// {"header": {"saveDate": 2024-05-01T12:30:00.250Z, "serializationVersion": 8}, "Progress": {"level": 7,
/// "name": "cave"}}
inline std::string ProgressDocument(std::int32_t version = 8) {
    return Document(
        Element(0x03, "header",
                Document(Element(0x09, "saveDate", Int64(1714566600250)) +
                         Element(0x10, "serializationVersion", Int32(version)))) +
        Element(0x03, "Progress", Document(Element(0x10, "level", Int32(7)) + Element(0x02, "name", Text("cave")))));
}

}  // namespace Kestrova::Vortane::Services::Testing
