/*
 * Reads the version in a save's header and runs the conversion steps that apply to it.
 * SaveConverter orders the steps by goal version and asks each one about the document as the
 * earlier steps left it. A step that applies first stamps its goal into the header and then
 * changes the document.
 */
#include "services/saves/save_versions.h"

#include <algorithm>
#include <limits>

#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace Kestrova::Vortane::Services {

std::optional<int> ReadSerializationVersion(const Engine::Json& header) {
    const Engine::Json& version = header["serializationVersion"];
    // The range is checked before the cast: 3000000000 would not fit an int, so it counts as no
    // usable version rather than wrapping to another number.
    if (version.IsInteger() && version.GetInteger() >= std::numeric_limits<int>::min() &&
        version.GetInteger() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(version.GetInteger());
    }
    if (version.IsString()) {
        return Engine::ParseInt(Engine::Trim(version.GetString()));
    }
    return std::nullopt;
}

bool IncrementalSaveConverter::CanConvert(const Engine::Json& document) const {
    const Engine::Json* header = document.Find("header");
    if (header == nullptr) {
        return false;
    }
    const std::optional<int> version = ReadSerializationVersion(*header);
    if (!version) {
        throw Engine::DataError("save", "header.serializationVersion",
                                Engine::Format("Expected a whole number, or its text, but found {0}.",
                                               Engine::DescribeType((*header)["serializationVersion"])));
    }
    return CanConvertFromVersion(*version);
}

void IncrementalSaveConverter::Convert(Engine::Json& document) const {
    // The header is stamped before ConvertInternal, which may replace the whole document and leave
    // this pointer dangling.
    if (Engine::Json* header = document.Find("header"); header != nullptr && header->IsObject()) {
        header->Set("serializationVersion", Engine::ToText(GetGoalVersion()));
    }
    ConvertInternal(document);
}

void SaveFromNewVersionConverter::ConvertInternal(Engine::Json& document) const {
    // With current version 8, a save of version 10 keeps its header, now stamped "9", and loses
    // its other members.
    Engine::Json::Members& members = document.GetMembers();
    std::erase_if(members, [](const Engine::Json::Member& member) { return member.first != "header"; });
}

void SaveConverter::AddConverter(std::unique_ptr<IncrementalSaveConverter> converter) {
    converters.push_back(std::move(converter));
}

void SaveConverter::ConvertToLatest(Engine::Json& document) const {
    // Converters with equal goals keep the order in which they were added.
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(converters.size());
    for (std::size_t i = 0; i < converters.size(); ++i) {
        // Pairs sort by goal, then by index: goals 9 and 8, added in that order, give (8, 1) and
        // (9, 0).
        order.emplace_back(converters[i]->GetGoalVersion(), i);
    }
    std::ranges::sort(order);
    for (const auto& [goal, index] : order) {
        const IncrementalSaveConverter* converter = converters[index].get();
        // Asked afresh for each step: once a version 5 save has been emptied for minimum 8, it has
        // no header and the later steps pass it over.
        if (converter->CanConvert(document)) {
            Engine::Log::Info("Using <color=yellow>{0}</color> to convert save into <color=green>{1}</color> version",
                              converter->GetClassName(), converter->GetGoalVersion());
            converter->Convert(document);
        }
    }
}

}  // namespace Kestrova::Vortane::Services
