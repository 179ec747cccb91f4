/*
 * Builds and rearranges the tree of objects. An object in a scene is owned by exactly one vector,
 * its parent's children or its scene's roots; GetSiblings finds that vector, and moving an object
 * means moving its unique_ptr from one vector to another. The parent, scene and transform pointers
 * own nothing and must be kept in step with that. Changes that can affect activity end in a call
 * to the current World, which templates skip.
 */
#include "engine/scene/object.h"

#include <atomic>

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

std::atomic<std::int64_t> liveObjects = 0;

}  // namespace

Object::Object(std::string objectName) : name(std::move(objectName)) {
    ++liveObjects;
    // Wired by hand because Attach refuses transforms. The raw pointer stays valid as the vector
    // grows, since only the unique_ptr moves.
    auto created = std::make_unique<Transform>();
    created->object = this;
    created->type = &TypeOf<Transform>();
    transform = created.get();
    components.push_back(std::move(created));
}

Object::~Object() {
    // Children and components go first, while their object still stands.
    children.clear();
    // Popped from the back, so components go in reverse order and the transform, put in first,
    // goes last.
    while (!components.empty()) {
        components.pop_back();
    }
    --liveObjects;
}

std::int64_t Object::CountLive() {
    return liveObjects;
}

void Object::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    if (!isTemplate) {
        World::Current().RefreshActivity(*this);
    }
}

void Object::SetLayer(int value) {
    if (value < 0 || value > 31) {
        throw Error(Format("Layer {0} of \"{1}\" is outside 0 to 31.", value, name));
    }
    layer = value;
}

void Object::SetLayerRecursively(int value) {
    // Checks the value before any child is touched, so a layer out of range throws with the whole
    // tree unchanged.
    SetLayer(value);
    for (const auto& child : children) {
        child->SetLayerRecursively(value);
    }
}

Object* Object::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

// Follows the first child that matches each name and never backtracks. With two children named
// "Body", "Body/Head" gives null if only the second has a "Head".
Object* Object::FindByPath(std::string_view path) const {
    const Object* at = this;
    for (const std::string& part : Split(path, '/')) {
        at = at->FindChild(part);
        if (at == nullptr) {
            return nullptr;
        }
    }
    return const_cast<Object*>(at);
}

std::vector<std::unique_ptr<Object>>& Object::GetSiblings() const {
    if (parent != nullptr) {
        return parent->children;
    }
    if (scene == nullptr) {
        throw Error(Format("\"{0}\" belongs to a template or to nothing, so it has no siblings.", name));
    }
    return scene->roots;
}

void Object::SetParent(Object* newParent, bool keepWorldPlacement) {
    if (newParent == parent) {
        return;
    }
    // Walks up from the new parent; meeting this object on the way means that the move would close
    // a loop.
    for (const Object* at = newParent; at != nullptr; at = at->parent) {
        if (at == this) {
            throw Error(Format("\"{0}\" cannot go under itself or one of its own children.", name));
        }
    }
    if (newParent != nullptr && newParent->isTemplate != isTemplate) {
        throw Error(Format("\"{0}\" cannot move between a template and a scene; instantiate it instead.", name));
    }
    // Read before the move, because world values depend on the old chain of parents.
    const Vector3 position = transform->GetPosition();
    const Quaternion rotation = transform->GetRotation();
    const Vector3 scale = transform->GetLossyScale();

    auto& from = GetSiblings();
    const auto slot = std::ranges::find_if(from, [this](const auto& sibling) { return sibling.get() == this; });
    // Takes ownership before the erase, which would otherwise destroy this object. Until the
    // push_back below, `self` is its only owner.
    std::unique_ptr<Object> self = std::move(*slot);
    from.erase(slot);

    Scene* newScene = newParent != nullptr ? newParent->scene : scene;
    if (newParent == nullptr && newScene == nullptr) {
        newScene = &World::Current().GetActiveScene();
    }
    parent = newParent;
    // Passes true so that inactive descendants change scene too; their parent links stay as they
    // are.
    VisitTree(true, [newScene](const Object& object) {
        const_cast<Object&>(object).scene = newScene;
        return true;
    });
    (newParent != nullptr ? newParent->children : newScene->roots).push_back(std::move(self));

    if (keepWorldPlacement) {
        const Vector3 parentScale = newParent != nullptr ? newParent->transform->GetLossyScale() : Vector3(1.0F);
        transform->SetPosition(position);
        transform->SetRotation(rotation);
        // Local scale is the world scale divided by the new parent's: 6 under a parent of 2
        // becomes 3. A parent axis of 0 gives 0 instead of a division by zero.
        transform->SetLocalScale({parentScale.x == 0.0F ? 0.0F : scale.x / parentScale.x,
                                  parentScale.y == 0.0F ? 0.0F : scale.y / parentScale.y,
                                  parentScale.z == 0.0F ? 0.0F : scale.z / parentScale.z});
    } else {
        // The local values stay, so a world placement worked out under the old parent no longer
        // holds.
        transform->Invalidate();
    }
    if (!isTemplate) {
        World::Current().RefreshActivity(*this);
    }
}

int Object::GetSiblingIndex() const {
    // Answers 0 where GetSiblings would throw, as for the root of a template.
    if (parent == nullptr && scene == nullptr) {
        return 0;
    }
    const auto& siblings = GetSiblings();
    const auto found = std::ranges::find_if(siblings, [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<int>(found - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (parent == nullptr && scene == nullptr) {
        return;
    }
    auto& siblings = GetSiblings();
    const auto found = std::ranges::find_if(siblings, [this](const auto& sibling) { return sibling.get() == this; });
    std::unique_ptr<Object> self = std::move(*found);
    siblings.erase(found);
    // Counted after the removal, so it is also the last valid place. Among four siblings it is 3,
    // and -1, 3 and 10 all put the object last.
    const auto count = static_cast<int>(siblings.size());
    const int position = index < 0 || index > count ? count : index;
    siblings.insert(siblings.begin() + position, std::move(self));
}

Component& Object::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> component = type.NewComponent();
    if (!component) {
        throw Error(Format("{0} cannot be added to \"{1}\": it is abstract or needs constructor arguments.",
                           type.GetShortName(), name));
    }
    Component& added = *component;
    Attach(std::move(component), type);
    return added;
}

void Object::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    if (type.IsA(TypeOf<Transform>())) {
        throw Error(Format("\"{0}\" has its transform already; an object has exactly one.", name));
    }
    // The owner, the type and the place in the list are all set before Join, since joining can run
    // the component's own code.
    component->object = this;
    component->type = &type;
    // Refers to the component itself, not to its slot, so it holds even if Join leads to more
    // components being added and the vector grows.
    Component& added = *component;
    components.push_back(std::move(component));
    if (activeInHierarchy) {
        World::Current().Join(added);
    }
}

std::string Object::GetPath() const {
    std::string path = name;
    for (const Object* at = parent; at != nullptr; at = at->parent) {
        // Builds from the leaf upwards: "Head", then "Body/Head", then "Hero/Body/Head". The
        // scene's name goes in front last, if there is a scene.
        path.insert(0, at->name + '/');
    }
    return scene != nullptr ? scene->GetName() + '/' + path : path;
}

}  // namespace Engine
