/*
 * Supports the FieldTraits of shared assets: a mismatch on reading becomes an error at the data
 * node, and an asset without a path is written out inline.
 */
#include "engine/assets/settings_asset.h"

#include "engine/core/errors.h"

namespace Engine::Detail {

void ThrowAssetMismatch(const DataNode& node, const Asset& asset, std::string_view expected) {
    const std::string_view found = asset.GetType() != nullptr ? asset.GetType()->GetShortName() : "asset";
    // An inline asset has no path to quote, so the message gives only the two types.
    if (asset.GetPath().empty()) {
        node.Fail("Expected a {0}, but this is a {1}.", ShortTypeName(expected), found);
    }
    node.Fail("\"{0}\" is a {1}, not a {2}.", asset.GetPath(), found, ShortTypeName(expected));
}

Json WriteInlineAsset(const Asset& asset, WriteContext& context) {
    if (asset.GetType() == nullptr) {
        return {};
    }
    const TypeInfo& type = *asset.GetType();
    Json written = WriteRecord(type, type.FromAsset(const_cast<Asset&>(asset)), context);
    Json object = Json::Object();
    // The short type name goes in beside the fields, since an inline object is read back by its
    // "type".
    object.Set("type", Json(type.GetShortName()));
    for (auto& [name, value] : written.GetMembers()) {
        object.Set(name, std::move(value));
    }
    return object;
}

}  // namespace Engine::Detail
