#pragma once

#include <memory>

#include "engine/core/json.h"
#include "services/saves/save_model.h"
#include "services/saves/save_sections.h"
#include "services/saves/save_versions.h"

namespace Kestrova::Vortane::Services {

/// Turns a save model into its JSON document and back.
class ISaveParser {
public:
    virtual ~ISaveParser() = default;
    virtual Engine::Json ToJson(const SaveModel& model) const = 0;
    /// No document gives no model. Throws for a document that does not fit the records.
    virtual std::shared_ptr<SaveModel> FromJson(const Engine::Json* document) const = 0;
};

/// The document holds "header" ("saveDate", then "serializationVersion") and then one member per record, named by
/// its section, in the model's order. Records whose class has no section are left out; members that name no
/// section are skipped on reading. Safe to use from several threads once the sections are complete.
class SaveParser final : public ISaveParser {
public:
    SaveParser(const SaveSections& sections, Serialization versions) : sections(sections), versions(versions) {}

    Engine::Json ToJson(const SaveModel& model) const override;
    std::shared_ptr<SaveModel> FromJson(const Engine::Json* document) const override;

private:
    SerializationHeader ReadHeader(const Engine::DataNode& node) const;

    const SaveSections& sections;
    Serialization versions;
};

}  // namespace Kestrova::Vortane::Services
