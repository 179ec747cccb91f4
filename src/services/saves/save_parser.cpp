/*
 * Builds a save's JSON document from a model and a model from such a document, with the section
 * list deciding in both directions which records take part. Writing looks a section up by the
 * record's run-time class, reading by the member's name, and both then go through the section's
 * type description. ReadHeader fills the header while FromJson walks the members.
 */
#include "services/saves/save_parser.h"

#include "engine/core/errors.h"

namespace Kestrova::Vortane::Services {
namespace {

constexpr std::string_view sourceName = "save";

}  // namespace

Engine::Json SaveParser::ToJson(const SaveModel& model) const {
    SaveWriteContext context(sections);
    Engine::Json document = Engine::Json::Object();
    Engine::Json header = Engine::Json::Object();
    header.Set("saveDate", Engine::Json(model.header.saveTimestamp));
    header.Set("serializationVersion", model.header.version);
    document.Set("header", std::move(header));
    for (const auto& component : model.components) {
        if (component == nullptr) {
            continue;
        }
        // The reference lets typeid give the record's run-time class; typeid of the pointer would
        // give the pointer's own type and match no section.
        const ISaveComponent& record = *component;
        const SaveSections::Section* section = sections.FindSection(std::type_index(typeid(record)));
        if (section != nullptr) {
            document.Set(section->name,
                         Engine::Detail::WriteRecord(*section->type, section->described(*component), context));
        }
    }
    return document;
}

SerializationHeader SaveParser::ReadHeader(const Engine::DataNode& node) const {
    if (!node.GetJson().IsObject()) {
        node.Fail("Expected an object with \"saveDate\" and \"serializationVersion\", but found {0}.",
                  Engine::DescribeType(node.GetJson()));
    }
    // These defaults stay in place for a null date or version: the time of reading and the build's
    // current version.
    SerializationHeader header{Engine::UtcNow(), versions.currentVersion};
    SaveReadContext context(sections);
    if (const Engine::Json& date = node.GetJson()["saveDate"]; !date.IsNull()) {
        Engine::FieldTraits<Engine::UtcTime>::Read(node["saveDate"], header.saveTimestamp, context);
    }
    if (const Engine::Json& version = node.GetJson()["serializationVersion"]; !version.IsNull()) {
        // Text is accepted as well as a number because a conversion step leaves the version as
        // text: "9" gives 9 here.
        const std::optional<int> read = ReadSerializationVersion(node.GetJson());
        if (!read) {
            node["serializationVersion"].Fail("Expected a whole number, or its text, but found {0}.",
                                              Engine::DescribeType(version));
        }
        header.version = *read;
    }
    return header;
}

std::shared_ptr<SaveModel> SaveParser::FromJson(const Engine::Json* document) const {
    if (document == nullptr || document->IsNull()) {
        return nullptr;
    }
    const Engine::DataSource source{std::string(sourceName)};
    const Engine::DataNode root(*document, source);
    if (!document->IsObject()) {
        root.Fail("Expected an object, but found {0}.", Engine::DescribeType(*document));
    }
    auto model = std::make_shared<SaveModel>();
    bool hasHeader = false;
    SaveReadContext context(sections);
    for (const auto& [name, value] : document->GetMembers()) {
        const Engine::DataNode node(value, source, name);
        if (name == "header") {
            if (hasHeader) {
                throw Engine::Error("Duplicate header in save file");
            }
            model->header = ReadHeader(node);
            hasHeader = true;
            continue;
        }
        // The lookup comes before the checks on the value, so a member whose name has no section
        // is skipped even when it is null or not an object.
        const SaveSections::Section* section = sections.FindSection(name);
        if (section == nullptr) {
            continue;
        }
        if (value.IsNull()) {
            throw Engine::Error(Engine::Format("Type {0} is not {1}!", section->type->GetName(), "ISaveComponent"));
        }
        if (!value.IsObject()) {
            node.Fail("Expected an object with the fields of {0}, but found {1}.", section->type->GetShortName(),
                      Engine::DescribeType(value));
        }
        // The record starts with its class's defaults and is filled in place through the described
        // address, so the shared pointer stored below owns the very object that was read.
        std::shared_ptr<ISaveComponent> record = section->make();
        Engine::Detail::ReadRecord(*section->type, section->described(*record), node, context);
        model->components.push_back(std::move(record));
    }
    if (!hasHeader) {
        // A document that DropOlderSavesConverter emptied ends up here: it gives a model with a
        // fresh header and no components, not a null model.
        model->header = {Engine::UtcNow(), versions.currentVersion};
    }
    return model;
}

}  // namespace Kestrova::Vortane::Services
