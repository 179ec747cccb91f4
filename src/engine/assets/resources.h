#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content.h"
#include "engine/assets/template.h"

namespace Engine {

namespace Detail {
[[noreturn]] void ThrowWrongAssetType(const Asset& asset, std::string_view expected);
}  // namespace Detail

/// Loading at once by content path from the current Content. Each file is read and built once and then shared;
/// what is absent gives nothing, a path that leaves the content folder throws Error, and bad content DataError.
class Resources {
public:
    /// Empty when there is no such template; throws Error when T is a component that the root lacks.
    template <class T = Object>
    static Template<T> LoadTemplate(std::string_view path) {
        return Template<T>(Content::Current().LoadTemplate(path));
    }

    /// Null when there is no such file; a settings asset of another type throws Error.
    template <class T>
        requires std::derived_from<T, Asset>
    static std::shared_ptr<const T> Load(std::string_view path) {
        const std::shared_ptr<const Asset> loaded = Content::Current().LoadAsset(path);
        if (!loaded) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<const T>(loaded);
        if (!typed) {
            Detail::ThrowWrongAssetType(*loaded, TypeName<T>());
        }
        return typed;
    }

    /// The settings assets of type T in a folder and its sub-folders, in sorted path order.
    template <class T>
        requires std::derived_from<T, Asset>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> found;
        for (const std::shared_ptr<const Asset>& loaded : Content::Current().LoadAllAssets(folder)) {
            if (auto typed = std::dynamic_pointer_cast<const T>(loaded)) {
                found.push_back(std::move(typed));
            }
        }
        return found;
    }

    /// The templates of a folder and its sub-folders whose root has a T, in sorted path order.
    template <class T = Object>
    static std::vector<Template<T>> LoadAllTemplates(std::string_view folder) {
        std::vector<Template<T>> found;
        for (const std::shared_ptr<const TemplateAsset>& loaded : Content::Current().LoadAllTemplates(folder)) {
            Template<Object> any(loaded);
            if constexpr (std::is_same_v<T, Object>) {
                found.push_back(any);
            } else if (any.GetRoot().template GetComponent<T>() != nullptr) {
                found.push_back(any.template As<T>());
            }
        }
        return found;
    }

    /// The text of `<path>.json` or `<path>.txt`, or of the file that `path` names with its own extension.
    static std::optional<std::string> LoadText(std::string_view path) { return Content::Current().LoadText(path); }
};

}  // namespace Engine
