#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/async/ref.h"
#include "engine/scene/type_info.h"

namespace Engine {

class Object;
class TypeRegistry;

/// What an "#id" in a data file names: an object, or a component when the id is a component's own.
struct ReferenceTarget {
    Object* object = nullptr;
    Component* component = nullptr;
};

/// What reading a data file needs beyond the file itself: the references inside it, the types it names and the
/// assets it refers to. The loader of templates and scenes implements it.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    /// What the reference text in `node` names; fails on the node when it names nothing.
    virtual ReferenceTarget FindReference(const DataNode& node) = 0;
    /// The described type that `name` names by its shortest unambiguous name; fails on the node otherwise.
    virtual const TypeInfo& FindType(const DataNode& node, std::string_view name) = 0;
    /// An asset or a template by its path; fails on the node when it cannot be loaded.
    virtual std::shared_ptr<const Asset> LoadAsset(const DataNode& node, const TypeInfo& type) = 0;
    /// Whether records skip members that they do not know and keep their defaults for members that are null, as
    /// stored data written by another version of the game needs. Content is read strictly.
    virtual bool IsTolerant() const { return false; }
};

/// The originals and their copies while an object tree is cloned, so that references inside the tree point into
/// the copy and references out of it stay as they were.
class CloneContext {
public:
    void Map(const Referable& original, Referable& copy) { copies[&original] = &copy; }
    Referable* FindCopy(const Referable& original) const {
        const auto found = copies.find(&original);
        return found == copies.end() ? nullptr : found->second;
    }

    template <class T>
    Ref<T> Remap(const Ref<T>& reference) const {
        T* target = reference.Get();
        if (target == nullptr) {
            return reference;
        }
        const Referable* original = nullptr;
        if constexpr (std::derived_from<T, Referable>) {
            original = target;
        } else {
            original = dynamic_cast<const Referable*>(target);
        }
        Referable* copy = original != nullptr ? FindCopy(*original) : nullptr;
        return copy == nullptr ? reference : Ref<T>(dynamic_cast<T*>(copy));
    }

    void Reserve(std::size_t count) { copies.reserve(count); }

private:
    std::unordered_map<const Referable*, Referable*> copies;
};

/// How a dump names what a reference points at.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual std::string Describe(const Referable* target) = 0;
    /// Whether records leave out the fields whose value is null.
    virtual bool LeavesOutNulls() const { return false; }
};

}  // namespace Engine
