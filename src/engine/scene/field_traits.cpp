#include "engine/scene/field_traits.h"

#include "engine/core/text.h"
#include "engine/scene/object.h"

namespace Engine::Detail {

void ReadRecord(const TypeInfo& type, void* record, const DataNode& node, LoadContext& context) {
    if (node.GetJson().IsNull()) {
        return;
    }
    if (!node.GetJson().IsObject()) {
        node.Fail("Expected an object with the fields of {0}.", type.GetShortName());
    }
    for (const auto& [name, member] : node.GetMembers()) {
        if (type.FindField(name) == nullptr) {
            member.Fail("{0} has no field \"{1}\"; it has {2}.", type.GetShortName(), name,
                        Join(type.GetFieldNames(), ", "));
        }
    }
    type.ForEachField(record, [&](const FieldInfo& field, void* object) {
        if (node.Has(field.name)) {
            field.access->Read(object, node[field.name], context);
        }
    });
}

void CopyRecord(const TypeInfo& type, void* target, const void* source, CloneContext& context) {
    type.CopyFields(target, source, context);
}

Json WriteRecord(const TypeInfo& type, const void* record, WriteContext& context) {
    Json object = Json::Object();
    type.ForEachField(record, [&](const FieldInfo& field, const void* at) {
        object.Set(field.name, field.access->Write(at, context));
    });
    return object;
}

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
