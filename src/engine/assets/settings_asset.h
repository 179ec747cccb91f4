#pragma once

#include <memory>

#include "engine/scene/type_builder.h"

namespace Engine {

namespace Detail {
[[noreturn]] void ThrowAssetMismatch(const DataNode& node, const Asset& asset, std::string_view expected);
Json WriteInlineAsset(const Asset& asset, WriteContext& context);
}  // namespace Detail

/// A settings asset in data: its content path ("Settings/Cache"), or an object with a "type" and its fields, which
/// gives a value of that type inline. Assets are shared, so clones share them too.
template <class T>
    requires std::derived_from<T, Asset>
struct FieldTraits<std::shared_ptr<const T>> {
    static void Read(const DataNode& node, std::shared_ptr<const T>& value, LoadContext& context) {
        if (node.GetJson().IsNull()) {
            value.reset();
            return;
        }
        std::shared_ptr<const Asset> loaded = context.LoadAsset(node, TypeOf<T>());
        value = std::dynamic_pointer_cast<const T>(loaded);
        if (!value) {
            Detail::ThrowAssetMismatch(node, *loaded, TypeName<T>());
        }
    }
    static void Copy(std::shared_ptr<const T>& target, const std::shared_ptr<const T>& source, CloneContext&) {
        target = source;
    }
    static Json Write(const std::shared_ptr<const T>& value, WriteContext& context) {
        if (!value) {
            return {};
        }
        return value->GetPath().empty() ? Detail::WriteInlineAsset(*value, context) : Json(value->GetPath());
    }
};

}  // namespace Engine
