/*
 * Words the error that Resources::Load throws on a type mismatch; an asset without type info is
 * called "asset".
 */
#include "engine/assets/resources.h"

#include "engine/core/errors.h"

namespace Engine::Detail {

void ThrowWrongAssetType(const Asset& asset, std::string_view expected) {
    throw Error(Format("\"{0}\" is a {1}, not a {2}.", asset.GetPath(),
                       asset.GetType() != nullptr ? asset.GetType()->GetShortName() : "asset",
                       ShortTypeName(expected)));
}

}  // namespace Engine::Detail
