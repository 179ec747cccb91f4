#pragma once

#include <string>
#include <type_traits>

#include "engine/assets/content.h"
#include "engine/scene/field_traits.h"
#include "engine/scene/object.h"

namespace Engine {

/// The catalogue's typed reference to one template, whose root has a T (any template for Object): data names it and
/// code loads it when it needs it, rather than with the file that names it, as a Template field does.
template <class T = Object>
class AssetReference {
public:
    /// Empty: not valid, and loading it gives none.
    AssetReference() = default;
    /// `key` is the template's content path, such as "Weapons/PW_Meteor".
    explicit AssetReference(std::string key) : key(std::move(key)) {}

    bool IsValid() const { return !key.empty(); }
    explicit operator bool() const { return IsValid(); }
    const std::string& GetKey() const { return key; }

    /// The same reference, as one to any template.
    operator AssetReference<>() const  // NOLINT(google-explicit-constructor): every reference is one to a template
        requires(!std::is_same_v<T, Object>)
    {
        return AssetReference<>(key);
    }

    friend bool operator==(const AssetReference& a, const AssetReference& b) = default;

private:
    std::string key;
};

/// A reference in data is the template's content path, or null for none. The path is checked as the file is read:
/// one that leaves the content folder, or that no template file has, is a fault of the file.
template <class T>
struct FieldTraits<AssetReference<T>> {
    static void Read(const DataNode& node, AssetReference<T>& value, LoadContext&) {
        if (node.GetJson().IsNull()) {
            value = {};
            return;
        }
        const std::string key = node.AsText();
        bool found = true;
        try {
            if (const Content* content = Content::TryCurrent()) {
                found = content->FindFile(key, ".json").has_value();
            } else {
                Content::CheckPath(key);
            }
        } catch (const Error& refused) {
            node.Fail("{0}", refused.what());
        }
        if (!found) {
            node.Fail("There is no template \"{0}\": the content has no file {0}.json.", key);
        }
        value = AssetReference<T>(key);
    }
    static void Copy(AssetReference<T>& target, const AssetReference<T>& source, CloneContext&) { target = source; }
    static Json Write(const AssetReference<T>& value, WriteContext&) { return value ? Json(value.GetKey()) : Json(); }
};

}  // namespace Engine
