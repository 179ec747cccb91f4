#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/data.h"
#include "engine/scene/data_contexts.h"

namespace Engine::Detail {

/// What reading any content file needs: the types that it names and the templates and assets that it refers to.
/// While collecting, a fault in one field is recorded and the next field is read, so that a check finds them all.
class ContentContext : public LoadContext {
public:
    ContentContext(Content& owner, std::vector<ContentFault>* collected) : content(owner), faults(collected) {}

    /// Settings files have no objects, so any reference in them is a fault.
    ReferenceTarget FindReference(const DataNode& node) override;
    const TypeInfo& FindType(const DataNode& node, std::string_view name) override;
    std::shared_ptr<const Asset> LoadAsset(const DataNode& node, const TypeInfo& type) override;

    /// Reads the members of `node` other than `reserved` into the described fields of `object`, of `type`.
    void ReadFields(const TypeInfo& type, void* object, const DataNode& node,
                    std::initializer_list<std::string_view> reserved);

protected:
    /// Runs `step`. While collecting, a fault in the data is recorded and false returned; otherwise it propagates.
    template <class Step>
    bool Attempt(Step&& step) {
        if (faults == nullptr) {
            step();
            return true;
        }
        try {
            step();
            return true;
        } catch (const DataError& error) {
            faults->push_back({error.GetFile(), error.GetField(), error.GetReason()});
            return false;
        }
    }

    Content& content;
    std::vector<ContentFault>* faults;
};

/// Builds the object trees that one template or scene file describes, as template objects outside any scene. It
/// builds every object first and reads the components' fields after, so that a reference may name any id in the
/// file. An object that extends a template starts as a clone of that template's prototype, which the file's
/// entries then override.
class ObjectBuilder final : public ContentContext {
public:
    ObjectBuilder(Content& owner, World& builder, std::vector<ContentFault>* collected)
        : ContentContext(owner, collected), world(builder) {}

    /// One object tree. Without a "name" it is called `fallbackName`, or else keeps its base's name or "Object".
    std::unique_ptr<Object> BuildRoot(const DataNode& node, const std::optional<std::string>& fallbackName);
    /// The root of a template file, which may also carry the catalogue's labels; they go to `labels`.
    std::unique_ptr<Object> BuildTemplateRoot(const DataNode& node, const std::string& fallbackName,
                                              std::vector<std::string>& labels);
    /// Reads every component's fields, once all the file's objects exist.
    void ReadComponentFields();

    ReferenceTarget FindReference(const DataNode& node) override;
    std::map<std::string, ReferenceTarget, std::less<>> TakeIds() { return std::move(ids); }

private:
    /// The template that an instance extends: its ids, mapped onto the instance's copies.
    struct Base {
        std::vector<std::pair<std::string, ReferenceTarget>> ids;
        /// The id that each copied component had in the base's file, for entries that override it by id.
        std::unordered_map<const Component*, std::string> componentIds;
    };
    struct PendingFields {
        DataNode node;
        Component* component;
    };

    std::unique_ptr<Object> Extend(const DataNode& node, Base& base);
    std::unique_ptr<Object> Build(const DataNode& node, const std::optional<std::string>& fallbackName,
                                  bool templateRoot);
    void BuildChild(const DataNode& node, Object& parent);
    /// Sets what the entry gives on `object`. `base` is set for an instance and everything inside it, where
    /// components and children override those of the base.
    void Apply(const DataNode& node, Object& object, const Base* base, bool templateRoot = false);
    void ApplyComponent(const DataNode& node, Object& object, const Base* base, std::vector<bool>& overridden);
    void ApplyChild(const DataNode& node, Object& object, const Base* base, std::size_t inheritedChildren);
    void Declare(const DataNode& node, ReferenceTarget target);
    /// Makes the base's ids reachable as "instance/id".
    void DeclareNested(const DataNode& node, const Object& instance, const Base& base);

    World& world;
    std::map<std::string, ReferenceTarget, std::less<>> ids;
    std::vector<PendingFields> pending;
};

}  // namespace Engine::Detail
