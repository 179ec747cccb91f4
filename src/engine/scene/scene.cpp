/*
 * Finds roots by exact name and destroys them where Object is a complete type, which the header
 * only forward-declares.
 */
#include "engine/scene/scene.h"

#include "engine/scene/object.h"

namespace Engine {

Scene::~Scene() = default;

Object* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& root : roots) {
        if (root->GetName() == rootName) {
            return root.get();
        }
    }
    return nullptr;
}

}  // namespace Engine
