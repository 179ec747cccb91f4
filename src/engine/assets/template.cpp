/*
 * Holds the checks and errors behind template handles, which turn a missing prototype, an empty
 * handle or a missing root component into an Error.
 */
#include "engine/assets/template.h"

#include "engine/core/errors.h"

namespace Engine {

const Object& TemplateAsset::GetRoot() const {
    // Code that may meet an unfinished template asks IsBuilt() first, as Template's constructor
    // does.
    if (root == nullptr) {
        throw Error(
            Format("The template \"{0}\" has no prototype: it is still being built, or its content has "
                   "been closed.",
                   GetPath()));
    }
    return *root;
}

namespace Detail {

void ThrowEmptyTemplate() {
    throw Error("An empty template was used: load one, or test IsValid() first.");
}

void ThrowMissingRootComponent(const TemplateAsset& asset, std::string_view type) {
    throw Error(Format("The template \"{0}\" has no {1} on its root.", asset.GetPath(), ShortTypeName(type)));
}

}  // namespace Detail
}  // namespace Engine
