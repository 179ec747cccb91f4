#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace Engine {

class Content;

/// A loaded template: the prototype object tree that instances are cloned from, and the ids that its file gave.
/// It is shared and never changes, so an instance never depends on it.
class TemplateAsset final : public Asset {
    struct Token {
        explicit Token() = default;
    };

public:
    explicit TemplateAsset(Token) {}

    /// Throws Error while it is still being built (for a template that refers to itself through a field) and once
    /// its content has been closed.
    const Object& GetRoot() const;
    bool IsBuilt() const { return root != nullptr; }
    /// What "#id" or "#a/b" names in the prototype.
    const std::map<std::string, ReferenceTarget, std::less<>>& GetIds() const { return ids; }
    /// The catalogue's labels that its file gives at the root (`"labels": ["EnemyCommon"]`); a base's are not
    /// inherited.
    const std::vector<std::string>& GetLabels() const { return labels; }

private:
    friend class Content;

    std::unique_ptr<Object> root;
    std::map<std::string, ReferenceTarget, std::less<>> ids;
    std::vector<std::string> labels;
};

namespace Detail {
[[noreturn]] void ThrowEmptyTemplate();
[[noreturn]] void ThrowMissingRootComponent(const TemplateAsset& asset, std::string_view type);
}  // namespace Detail

/// A handle to a loaded template whose root has a T (an Object for any template). It shares the prototype: its
/// fields can be read without instantiating, and releasing the handle never hurts an instance.
template <class T = Object>
class Template {
public:
    /// Empty: not valid, and instantiating it throws.
    Template() = default;
    /// Throws Error when T is a component and the root has none.
    explicit Template(std::shared_ptr<const TemplateAsset> loaded) : asset(std::move(loaded)) {
        if constexpr (!std::is_same_v<T, Object>) {
            if (asset && asset->IsBuilt() && asset->GetRoot().template GetComponent<T>() == nullptr) {
                Detail::ThrowMissingRootComponent(*asset, TypeName<T>());
            }
        }
    }

    bool IsValid() const { return asset != nullptr; }
    explicit operator bool() const { return IsValid(); }
    /// The content path, such as "Missiles/Fireball"; empty for an empty handle.
    std::string_view GetPath() const { return asset ? std::string_view(asset->GetPath()) : std::string_view(); }
    const std::shared_ptr<const TemplateAsset>& GetAsset() const { return asset; }

    const Object& GetRoot() const { return Checked().GetRoot(); }
    /// The prototype's root component of type T, read-only: its fields as the file set them.
    const T& Get() const {
        if constexpr (std::is_same_v<T, Object>) {
            return GetRoot();
        } else {
            return *Find(GetRoot());
        }
    }
    const T* operator->() const { return &Get(); }

    /// A new instance, created inside this call when it lands active; without a parent it joins the active scene.
    T& Instantiate(const InstantiateOptions& options = {}) const {
        Object& instance = Engine::Instantiate(GetRoot(), options);
        if constexpr (std::is_same_v<T, Object>) {
            return instance;
        } else {
            return *Find(instance);
        }
    }

    /// The same template seen through another of its root's components; throws Error when the root has none.
    template <class U>
    Template<U> As() const {
        return Template<U>(asset);
    }

    friend bool operator==(const Template& a, const Template& b) { return a.asset == b.asset; }

private:
    /// A template that was still being built when the handle was made is checked here instead.
    T* Find(const Object& root) const {
        T* found = root.GetComponent<T>();
        if (found == nullptr) {
            Detail::ThrowMissingRootComponent(*asset, TypeName<T>());
        }
        return found;
    }

    const TemplateAsset& Checked() const {
        if (!asset) {
            Detail::ThrowEmptyTemplate();
        }
        return *asset;
    }

    std::shared_ptr<const TemplateAsset> asset;
};

/// A template in data is its content path, such as "Missiles/Fireball"; its root must have a T.
template <class T>
struct FieldTraits<Template<T>> {
    static void Read(const DataNode& node, Template<T>& value, LoadContext& context) {
        if (node.GetJson().IsNull()) {
            value = {};
            return;
        }
        auto loaded = std::static_pointer_cast<const TemplateAsset>(context.LoadAsset(node, TypeOf<TemplateAsset>()));
        if constexpr (!std::is_same_v<T, Object>) {
            if (loaded->IsBuilt() && loaded->GetRoot().template GetComponent<T>() == nullptr) {
                node.Fail("The template \"{0}\" has no {1} on its root.", loaded->GetPath(),
                          ShortTypeName(TypeName<T>()));
            }
        }
        value = Template<T>(std::move(loaded));
    }
    static void Copy(Template<T>& target, const Template<T>& source, CloneContext&) { target = source; }
    static Json Write(const Template<T>& value, WriteContext&) { return value ? Json(value.GetPath()) : Json(); }
};

}  // namespace Engine
