#pragma once

#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace Engine::Detail {

/// The GLSL ES 3.00 of each program that the graphics build: one vertex stage for meshes, one fragment stage whose
/// look is chosen by definitions, and the small programs of the sky, the shadow map and the lines.
/// What a mesh program reads beyond its look. Without `shadows` it reads no shadow map and lights everything in full;
/// without `mainTexture` its main texture is white. Either draws the same as the full program given no shadow map
/// or a white texture, only faster.
struct MeshFeatures {
    bool shadows = true;
    bool mainTexture = true;
};

/// Give both stages the same `shadows`.
std::string MeshVertexShader(bool shadows = true);
std::string MeshFragmentShader(ShaderLook look, MeshFeatures features = {});
std::string ShadowVertexShader();
/// With `dissolve`, the dissolve look's grain cuts the shadow as it cuts the surface.
std::string ShadowFragmentShader(bool dissolve = false);
std::string SkyVertexShader();
std::string SkyFragmentShader();
std::string LineVertexShader();
std::string LineFragmentShader();

}  // namespace Engine::Detail
