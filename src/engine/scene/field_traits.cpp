/*
 * Holds the parts of field reading and writing that need no template. The FieldTraits of a
 * described record pass its TypeInfo and an untyped pointer here, and each field's `access` leads
 * back to the traits of that field's type, so nested records recurse through these functions.
 */
#include "engine/scene/field_traits.h"

#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/type_builder.h"

namespace Engine {

void Bounds::Describe(TypeBuilder<Bounds>& type) {
    type.Field("centre", &Bounds::centre).Field("extents", &Bounds::extents);
}

void FieldTraits<UtcTime>::Read(const DataNode& node, UtcTime& value, LoadContext&) {
    const Json& json = node.GetJson();
    if (json.IsDate()) {
        value = json.GetDate();
        return;
    }
    // Text that does not parse and values of other kinds both end up as an empty optional and
    // share one error. The dereference below relies on Fail not returning.
    const std::optional<UtcTime> parsed = json.IsString() ? ParseIsoText(json.GetString()) : std::nullopt;
    if (!parsed) {
        node.Fail("Expected a date, or its text such as \"2024-05-01T12:30:00.000Z\", but found {0}.",
                  DescribeType(json));
    }
    value = *parsed;
}

}  // namespace Engine

namespace Engine::Detail {

// Null leaves the record as it was, defaults included, and so does a missing member for its field.
void ReadRecord(const TypeInfo& type, void* record, const DataNode& node, LoadContext& context) {
    if (node.GetJson().IsNull()) {
        return;
    }
    if (!node.GetJson().IsObject()) {
        node.Fail("Expected an object with the fields of {0}.", type.GetShortName());
    }
    // Unknown names are looked for before any field is read, so a misspelt member fails before the
    // record is touched.
    const bool tolerant = context.IsTolerant();
    for (const auto& [name, member] : node.GetMembers()) {
        if (!tolerant && type.FindField(name) == nullptr) {
            member.Fail("{0} has no field \"{1}\"; it has {2}.", type.GetShortName(), name,
                        Join(type.GetFieldNames(), ", "));
        }
    }
    // The type's fields drive the reading, not the members in the data. In a strict read a null
    // still reaches the field's own Read, where an optional or a reference is cleared; a tolerant
    // read skips it and keeps the present value.
    type.ForEachField(record, [&](const FieldInfo& field, void* object) {
        if (node.Has(field.name) && !(tolerant && node.GetJson()[field.name].IsNull())) {
            field.access->Read(object, node[field.name], context);
        }
    });
}

void CopyRecord(const TypeInfo& type, void* target, const void* source, CloneContext& context) {
    type.CopyFields(target, source, context);
}

Json WriteRecord(const TypeInfo& type, const void* record, WriteContext& context) {
    Json object = Json::Object();
    const bool leaveOutNulls = context.LeavesOutNulls();
    type.ForEachField(record, [&](const FieldInfo& field, const void* at) {
        Json value = field.access->Write(at, context);
        // An empty optional or an unset reference writes null, so this is where such fields drop
        // out when the context asks for it.
        if (!leaveOutNulls || !value.IsNull()) {
            object.Set(field.name, std::move(value));
        }
    });
    return object;
}

// Takes a plain function pointer so that the templates in the header can pass a cast test without
// needing the definition of Object. With several matches, the earliest in the object's component
// order wins.
Component* FindComponentOn(Object& object, bool (*test)(Component&)) {
    for (const auto& component : object.GetComponents()) {
        if (test(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

void ThrowReferenceMismatch(const DataNode& node, std::string_view type) {
    node.Fail("\"{0}\" has no {1}.", node.AsText(), ShortTypeName(type));
}

}  // namespace Engine::Detail
