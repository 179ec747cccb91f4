#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/transform.h"

namespace Engine {

class Scene;

/// A node of a scene: a name, an active flag, a layer, a transform, components and children. Scenes own their
/// root objects, objects own their components and children; everyone else holds a Ref.
class Object final : public Referable {
public:
    ~Object() override;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// The object's own flag, as distinct from being active in the hierarchy.
    bool IsActiveSelf() const { return activeSelf; }
    /// Active itself, under active parents, in an open scene.
    bool IsActive() const { return activeInHierarchy; }
    void SetActive(bool active);

    /// 0 to 31.
    int GetLayer() const { return layer; }
    void SetLayer(int value);
    void SetLayerRecursively(int value);

    Transform& GetTransform() const { return *transform; }
    Scene* GetScene() const { return scene; }
    /// Templates hold the objects that instances are cloned from; they never run.
    bool IsTemplate() const { return isTemplate; }
    /// Hidden objects are kept out of dumps and searches by name.
    bool IsHidden() const { return hidden; }
    void SetHidden(bool value) { hidden = value; }

    Object* GetParent() const { return parent; }
    std::size_t GetChildCount() const { return children.size(); }
    Object& GetChild(std::size_t index) const { return *children.at(index); }
    /// A direct child by name, or null.
    Object* FindChild(std::string_view childName) const;
    /// A descendant by a path of names such as "Body/Head", or null.
    Object* FindByPath(std::string_view path) const;

    /// Moves the object under `newParent`, or to the roots of its scene when null, keeping its world placement or
    /// its local one. An object cannot go under itself or its own children.
    void SetParent(Object* newParent, bool keepWorldPlacement = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// Adds a component with its defaults. It is created (and enabled) inside this call when the object is active.
    template <class T>
    T& AddComponent() {
        auto component = std::make_unique<T>();
        T& added = *component;
        Attach(std::move(component), TypeOf<T>());
        return added;
    }
    /// Adds a component of a described type, for data.
    Component& AddComponent(const TypeInfo& type);

    std::span<const std::unique_ptr<Component>> GetComponents() const { return components; }

    /// The first component of type T (a class, a base class or an interface) on this object, or null.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    /// This object first, then up the parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Object* at = this; at != nullptr; at = at->parent) {
            if (includeInactive || at->IsActive()) {
                if (T* found = at->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    /// This object first, then down the children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&found](const Object& object) {
            found = object.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(includeInactive, [&found](const Object& object) {
            for (T* match : object.GetComponents<T>()) {
                found.push_back(match);
            }
            return true;
        });
        return found;
    }

    /// Visits this object and its descendants depth first, while `visit` returns true.
    template <class Visit>
    bool VisitTree(bool includeInactive, Visit&& visit) const {
        if (!includeInactive && !IsActive() && !isTemplate) {
            return true;
        }
        if (!visit(*this)) {
            return false;
        }
        for (const auto& child : children) {
            if (!child->VisitTree(includeInactive, visit)) {
                return false;
            }
        }
        return true;
    }

    /// "Scene/Root/Child", for messages.
    std::string GetPath() const;

    bool IsDestroyRequested() const { return destroyRequested; }

    /// Objects alive in this process, templates included, for the statistics.
    static std::int64_t CountLive();

private:
    friend class World;
    friend class Scene;
    friend class Transform;

    explicit Object(std::string objectName);

    void Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    /// The owning slot of this object: in its parent's children or its scene's roots.
    std::vector<std::unique_ptr<Object>>& GetSiblings() const;

    std::string name;
    Transform* transform = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<Object>> children;
    Object* parent = nullptr;
    Scene* scene = nullptr;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isTemplate = false;
    bool hidden = false;
    bool destroyRequested = false;
};

template <class T>
T* Component::GetComponent() const {
    return object->GetComponent<T>();
}

}  // namespace Engine
