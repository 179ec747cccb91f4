/*
 * Names a material's fields for its type description and builds one from a look and a tint, stored
 * as the "color" parameter.
 */
#include "engine/render/material.h"

namespace Engine {

void Material::Describe(TypeBuilder<Material>& type) {
    type.Field("look", &Material::look)
        .Field("parameters", &Material::parameters)
        .Field("doubleSided", &Material::doubleSided)
        .Field("queueOffset", &Material::queueOffset);
}

Material::Material(ShaderLook shaderLook, Color tint) : look(shaderLook) {
    parameters.SetColor("color", tint);
}

}  // namespace Engine
