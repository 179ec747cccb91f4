#pragma once

#include <string>
#include <string_view>

#include "engine/async/ref.h"
#include "engine/core/math.h"
#include "engine/scene/layers.h"
#include "sdk/ads/ad_watch_result.h"

namespace Engine {
class Object;
}  // namespace Engine

namespace Kestrova::Vortane::Toolkit {

/// Whether the mask holds the layer; the index counts modulo 32, so layer 33 is layer 1.
bool Contains(Engine::LayerMask targetMask, int layerIndex);

/// The text in a colour tag of the colour's red, green and blue as two hexadecimal digits each; alpha is ignored.
std::string ToColor(std::string_view value, Engine::Color rgbColor);
std::string ToRed(std::string_view value);
std::string ToGreen(std::string_view value);
std::string ToBlue(std::string_view value);
std::string ToYellow(std::string_view value);
std::string ToCyan(std::string_view value);
std::string ToMagenta(std::string_view value);

/// The names from the scene root down to the object, joined by "/"; a root is its name alone.
std::string GetScenePath(const Engine::Object& object);

/// True for a reference that was never set or whose target has gone.
template <class T>
bool IsDestroyed(const Engine::Ref<T>& target) {
    return !target;
}

/// True for an ad that was watched or clicked.
constexpr bool IsSuccessful(Sdk::AdWatchResult adWatchResult) {
    return Sdk::IsWatched(adWatchResult);
}

}  // namespace Kestrova::Vortane::Toolkit
