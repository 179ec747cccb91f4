/*
 * Looks up the record classes and subtypes that a save may hold, and reads and writes members
 * whose object may be of a derived class. The same subtype list serves both directions: writing
 * finds the entry by run-time class and stores its name in "$type", reading finds it by that name
 * and creates the object. The read context refuses object references, free type names and assets,
 * so stored data can create only classes that were added.
 */
#include "services/saves/save_sections.h"

#include <algorithm>

namespace Kestrova::Vortane::Services {

void SaveSections::AddSection(Section section) {
    const auto same = std::ranges::find(sections, section.name, &Section::name);
    // A replaced section keeps its position in the list. Replacing also keeps names unique, so a
    // lookup by name has one possible answer.
    if (same != sections.end()) {
        *same = std::move(section);
    } else {
        sections.push_back(std::move(section));
    }
}

const SaveSections::Section* SaveSections::FindSection(std::string_view name) const {
    const auto found = std::ranges::find(sections, name, &Section::name);
    return found != sections.end() ? &*found : nullptr;
}

// The class must match exactly: a class derived from an added one finds nothing. The pointer leads
// into the vector, so it holds only until another section is added.
const SaveSections::Section* SaveSections::FindSection(std::type_index recordClass) const {
    const auto found = std::ranges::find(sections, recordClass, &Section::recordClass);
    return found != sections.end() ? &*found : nullptr;
}

const SaveSections::Subtype* SaveSections::FindSubtype(std::type_index base, std::string_view name) const {
    const auto found = std::ranges::find_if(
        subtypes, [&](const Subtype& subtype) { return subtype.base == base && subtype.name == name; });
    return found != subtypes.end() ? &*found : nullptr;
}

const SaveSections::Subtype* SaveSections::FindSubtype(std::type_index base, std::type_index subtype) const {
    const auto found = std::ranges::find_if(
        subtypes, [&](const Subtype& candidate) { return candidate.base == base && candidate.subtype == subtype; });
    return found != subtypes.end() ? &*found : nullptr;
}

Engine::ReferenceTarget SaveReadContext::FindReference(const Engine::DataNode& node) {
    node.Fail("A save holds no references to objects.");
}

const Engine::TypeInfo& SaveReadContext::FindType(const Engine::DataNode& node, std::string_view name) {
    node.Fail("A save names no type \"{0}\" here.", name);
}

std::shared_ptr<const Engine::Asset> SaveReadContext::LoadAsset(const Engine::DataNode& node, const Engine::TypeInfo&) {
    node.Fail("A save holds no assets.");
}

namespace Detail {

void* ReadSubtype(const Engine::DataNode& node, std::type_index base, std::string_view baseName,
                  Engine::LoadContext& context, std::shared_ptr<void>& made) {
    const Engine::Json* named = node.GetJson().Find("$type");
    // Null tells the caller that no subtype was named; it then reads the node as the declared
    // class, or fails if that class is abstract.
    if (named == nullptr) {
        return nullptr;
    }
    // Under another kind of context this is null, no subtype is found and any "$type" is refused.
    const auto* saves = dynamic_cast<SaveReadContext*>(&context);
    const std::string_view shortBase = Engine::ShortTypeName(baseName);
    if (!named->IsString()) {
        node["$type"].Fail("Expected the text of a class, but found {0}.", Engine::DescribeType(*named));
    }
    const SaveSections::Subtype* subtype =
        saves != nullptr ? saves->GetSections().FindSubtype(base, named->GetString()) : nullptr;
    if (subtype == nullptr) {
        node["$type"].Fail("\"{0}\" is not a class that may stand for {1} here.", named->GetString(), shortBase);
    }
    // The made pointer refers to the base, which is what the caller casts it back to. The
    // described address may differ from it when the base is not at the start of the subtype, so
    // the record is read through the latter.
    made = subtype->make();
    void* described = subtype->described(made.get());
    Engine::Detail::ReadRecord(*subtype->type, described, node, context);
    return described;
}

Engine::Json WriteSubtype(void* object, std::type_index base, std::type_index subtype, std::string_view baseName,
                          Engine::WriteContext& context) {
    const auto* saves = dynamic_cast<SaveWriteContext*>(&context);
    const SaveSections::Subtype* found = saves != nullptr ? saves->GetSections().FindSubtype(base, subtype) : nullptr;
    if (found == nullptr) {
        // Writing the fields without "$type" would make a later read take them for the declared
        // class, so an unknown subtype stops the save instead.
        throw Engine::Error(
            Engine::Format("A {0} in a save holds a class that is not added as its subtype: add it "
                           "with SaveSections::AddSubtype.",
                           Engine::ShortTypeName(baseName)));
    }
    Engine::Json fields = Engine::Detail::WriteRecord(*found->type, found->described(object), context);
    Engine::Json written = Engine::Json::Object();
    // Set on a new object before the fields are moved over, so that the name comes first: fields
    // {"x": 1} become {"$type": name, "x": 1}.
    written.Set("$type", found->name);
    for (auto& [name, value] : fields.GetMembers()) {
        written.Set(name, std::move(value));
    }
    return written;
}

}  // namespace Detail

}  // namespace Kestrova::Vortane::Services
