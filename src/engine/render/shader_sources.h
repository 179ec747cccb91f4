#pragma once

#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace Engine::Detail {

/// The GLSL ES 3.00 of each program that the graphics build: one vertex stage for meshes, one fragment stage whose
/// look is chosen by definitions, and the small programs of the sky, the shadow map and the lines.
std::string MeshVertexShader();
std::string MeshFragmentShader(ShaderLook look);
std::string ShadowVertexShader();
/// With `dissolve`, the dissolve look's grain cuts the shadow as it cuts the surface.
std::string ShadowFragmentShader(bool dissolve = false);
std::string SkyVertexShader();
std::string SkyFragmentShader();
std::string LineVertexShader();
std::string LineFragmentShader();

}  // namespace Engine::Detail
