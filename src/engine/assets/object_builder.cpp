/*
 * Turns parsed JSON into objects, components and settings assets, and resolves the references
 * between them. Build and BuildChild create an object or clone it from a template, Apply writes
 * its members and goes down through its components and children, and Declare records ids on the
 * way. Component fields are only queued in `pending` during that walk. ReadComponentFields has to
 * run once the whole tree stands, because a field may refer to an id that comes later in the file.
 */
#include "engine/assets/object_builder.h"

#include "engine/assets/template.h"
#include "engine/core/errors.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"

namespace Engine::Detail {
namespace {

constexpr std::initializer_list<std::string_view> objectMembers = {
    "extends", "name", "id", "active", "layer", "position", "rotation", "scale", "components", "children"};
constexpr std::initializer_list<std::string_view> templateRootMembers = {
    "extends", "name", "id", "active", "layer", "position", "rotation", "scale", "components", "children", "labels"};

/// Edits from one name to the other, ignoring case, for suggesting names near a misspelt one.
std::size_t Distance(std::string_view a, std::string_view b) {
    // Only one row of the edit table is kept. Until it is overwritten, row[j] belongs to the
    // previous letter of `a`, and `diagonal` saves the old value to its left. "Imp" against "Lamp"
    // gives 2: one letter inserted and one replaced.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = ToLower(a.substr(i - 1, 1)) == ToLower(b.substr(j - 1, 1));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The allowance is a third of the name's length but at least 2: 4 edits for 12 letters, 2 for 5.
// Pairs sort by distance and then by name, so the three names kept are the nearest, with ties in
// alphabetical order.
std::vector<std::string> NearNames(const TypeRegistry& types, std::string_view name) {
    std::vector<std::pair<std::size_t, std::string>> scored;
    const std::size_t limit = std::max<std::size_t>(2, name.size() / 3);
    for (const TypeInfo* type : types.GetTypes()) {
        const std::size_t distance = Distance(name, type->GetShortName());
        if (distance <= limit) {
            scored.emplace_back(distance, std::string(type->GetShortName()));
        }
    }
    std::ranges::sort(scored);
    std::vector<std::string> near;
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
        near.push_back(scored[i].second);
    }
    return near;
}

void ExpectObject(const DataNode& node, std::string_view what) {
    if (!node.GetJson().IsObject()) {
        node.Fail("{0} is written in braces, but this is {1}.", what, DescribeType(node.GetJson()));
    }
}

// Finds what a target in the template became in the clone. The id of an object has no component,
// so null is a normal input and maps to null.
template <class T>
T* MapCopy(const CloneContext& context, T* original) {
    return original != nullptr ? dynamic_cast<T*>(context.FindCopy(*original)) : nullptr;
}

}  // namespace

ReferenceTarget ContentContext::FindReference(const DataNode& node) {
    node.Fail("A settings file has no objects, so \"{0}\" names nothing; refer to objects in templates and scenes.",
              node.GetJson().IsString() ? node.GetJson().GetString() : ToJsonText(node.GetJson()));
}

// Comes back only with a type. An ambiguous name reaches this point as an Error from the registry
// and is raised again on the node, so that the fault is tied to its place in the data.
const TypeInfo& ContentContext::FindType(const DataNode& node, std::string_view name) {
    const TypeInfo* type = nullptr;
    try {
        type = content.GetTypes().Find(name);
    } catch (const Error& ambiguous) {
        node.Fail("{0}", ambiguous.what());
    }
    if (type == nullptr) {
        const std::vector<std::string> near = NearNames(content.GetTypes(), name);
        if (near.empty()) {
            node.Fail("There is no type \"{0}\": register it with the application's types.", name);
        }
        node.Fail("There is no type \"{0}\"; did you mean {1}?", name, Join(near, ", "));
    }
    return *type;
}

// The field's type and the shape of the JSON choose the source. A template field takes a path;
// another field takes the path of a settings asset or, written in braces, an asset built here from
// its "type" and fields. One in braces has no path and enters no cache here, so each such place
// gets its own.
std::shared_ptr<const Asset> ContentContext::LoadAsset(const DataNode& node, const TypeInfo& type) {
    if (&type == &TypeOf<TemplateAsset>()) {
        return content.LoadTemplateFor(node.AsText(), node, false);
    }
    if (!node.GetJson().IsObject()) {
        return content.LoadAssetFor(node.AsText(), node);
    }
    const DataNode typeNode = node["type"];
    const TypeInfo& inlineType = FindType(typeNode, typeNode.AsText());
    if (inlineType.GetKind() != TypeKind::Asset) {
        typeNode.Fail("{0} is not a settings asset type.", inlineType.GetShortName());
    }
    std::shared_ptr<Asset> asset = inlineType.NewAsset();
    if (!asset) {
        typeNode.Fail("{0} cannot be made from data: it is abstract or needs constructor arguments.",
                      inlineType.GetShortName());
    }
    asset->SetType(inlineType);
    // With 3 faults before the fields are read and 4 after, CheckRead is skipped, as it would
    // judge an asset that was only partly read.
    const std::size_t faultsBefore = faults != nullptr ? faults->size() : 0;
    ReadFields(inlineType, inlineType.FromAsset(*asset), node, {"type"});
    if (faults == nullptr || faults->size() == faultsBefore) {
        Attempt([&] { asset->CheckRead(node); });
    }
    return asset;
}

void ContentContext::ReadFields(const TypeInfo& type, void* object, const DataNode& node,
                                std::initializer_list<std::string_view> reserved) {
    // This pass goes over the data rather than the type, since a misspelt member matches no field
    // and the pass below would silently ignore it.
    for (const auto& [name, member] : node.GetMembers()) {
        if (type.FindField(name) == nullptr && std::ranges::find(reserved, name) == reserved.end()) {
            Attempt([&, &unknown = name, &at = member] {
                at.Fail("{0} has no field \"{1}\"; it has {2}.", type.GetShortName(), unknown,
                        Join(type.GetFieldNames(), ", "));
            });
        }
    }
    // Fields are read in the type's order, whatever order the file has. One that the data leaves
    // out is not touched, so an inherited component keeps the value from its base.
    type.ForEachField(object, [&](const FieldInfo& field, void* at) {
        if (node.Has(field.name)) {
            Attempt([&] { field.access->Read(at, node[field.name], *this); });
        }
    });
}

std::unique_ptr<Object> ObjectBuilder::BuildRoot(const DataNode& node, const std::optional<std::string>& fallbackName) {
    return Build(node, fallbackName, false);
}

std::unique_ptr<Object> ObjectBuilder::BuildTemplateRoot(const DataNode& node, const std::string& fallbackName,
                                                         std::vector<std::string>& labels) {
    std::unique_ptr<Object> root = Build(node, fallbackName, true);
    // Labels do not change the object; they only go into the caller's list, and an item that fails
    // is not added to it.
    std::vector<DataNode> items;
    Attempt([&] { items = node["labels"].GetItems(); });
    for (const DataNode& item : items) {
        Attempt([&] {
            std::string label = item.AsText();
            if (label.empty()) {
                item.Fail("A label is a name such as \"EnemyCommon\", not an empty text.");
            }
            labels.push_back(std::move(label));
        });
    }
    return root;
}

std::unique_ptr<Object> ObjectBuilder::Build(const DataNode& node, const std::optional<std::string>& fallbackName,
                                             bool templateRoot) {
    ExpectObject(node, "An object");
    std::unique_ptr<Object> root;
    Base base;
    const bool isInstance = node.Has("extends");
    if (isInstance) {
        root = Extend(node["extends"], base);
    } else {
        root = world.CreateTemplateObject("Object");
    }
    // Comes after the clone, so a template that extends another without a "name" takes the
    // fallback name instead of its base's. Without a fallback, the cloned name stays.
    if (fallbackName && !node.Has("name")) {
        root->SetName(*fallbackName);
    }
    Apply(node, *root, isInstance ? &base : nullptr, templateRoot);
    // Has to follow Apply, which declares the "id" that DeclareNested looks up.
    if (isInstance) {
        DeclareNested(node, *root, base);
    }
    return root;
}

// Without "extends" the child has no base, so everything in it is new. With it, the clone is
// adopted by the parent before its overrides are applied, and it gets a Base of its own: ids from
// the parent's base play no part in it.
void ObjectBuilder::BuildChild(const DataNode& node, Object& parent) {
    ExpectObject(node, "A child");
    if (!node.Has("extends")) {
        Apply(node, world.CreateObject("Object", &parent), nullptr);
        return;
    }
    Base base;
    Object& child = world.AdoptIntoTemplate(Extend(node["extends"], base), parent);
    Apply(node, child, &base);
    DeclareNested(node, child, base);
}

// The template's own root is not handed out but cloned, and `copies` tells which copy stands for
// which original. The ids in `base` therefore point into the new instance, not into the shared
// template.
std::unique_ptr<Object> ObjectBuilder::Extend(const DataNode& node, Base& base) {
    const std::shared_ptr<const TemplateAsset> extended = content.LoadTemplateFor(node.AsText(), node, true);
    CloneContext copies;
    std::unique_ptr<Object> instance = world.CloneDetached(extended->GetRoot(), copies);
    for (const auto& [id, target] : extended->GetIds()) {
        const ReferenceTarget copy{MapCopy(copies, target.object), MapCopy(copies, target.component)};
        base.ids.emplace_back(id, copy);
        // An id such as "gun/muzzle" lies in an instance nested in the base. It stays in base.ids
        // for references, but a component entry can only carry a plain id, so only plain ones can
        // select an override.
        if (copy.component != nullptr && id.find('/') == std::string::npos) {
            base.componentIds.emplace(copy.component, id);
        }
    }
    return instance;
}

// Writes just the members that the data has, so an instance keeps its base's values for the rest.
// `base` is null when nothing is inherited; an inherited child is given the base of the instance
// that it came with.
void ObjectBuilder::Apply(const DataNode& node, Object& object, const Base* base, bool templateRoot) {
    Attempt([&] { node.AllowOnly(templateRoot ? templateRootMembers : objectMembers); });
    if (node.Has("name")) {
        Attempt([&] { object.SetName(node["name"].AsText()); });
    }
    if (node.Has("active")) {
        Attempt([&] { object.SetActive(node["active"].As<bool>()); });
    }
    if (node.Has("layer")) {
        Attempt([&] { object.SetLayer(Layers::Current().Read(node["layer"])); });
    }
    Transform& transform = object.GetTransform();
    if (node.Has("position")) {
        Attempt([&] { transform.SetLocalPosition(node["position"].As<Vector3>()); });
    }
    if (node.Has("rotation")) {
        Attempt([&] { transform.SetLocalRotation(Euler(node["rotation"].As<Vector3>())); });
    }
    if (node.Has("scale")) {
        Attempt([&] {
            const DataNode scale = node["scale"];
            transform.SetLocalScale(scale.GetJson().IsNumber() ? Vector3(scale.As<float>()) : scale.As<Vector3>());
        });
    }
    if (node.Has("id")) {
        Attempt([&] { Declare(node["id"], {&object, nullptr}); });
    }

    // Only what the base brought can be overridden; what this file adds comes after it.
    std::vector<bool> overridden(base != nullptr ? object.GetComponents().size() : 0, false);
    std::vector<DataNode> components;
    Attempt([&] { components = node["components"].GetItems(); });
    for (const DataNode& component : components) {
        Attempt([&] { ApplyComponent(component, object, base, overridden); });
    }
    // Counted before the loop adds children, so two new entries with the same name make two
    // children instead of the second overriding the first.
    const std::size_t inheritedChildren = base != nullptr ? object.GetChildCount() : 0;
    std::vector<DataNode> children;
    Attempt([&] { children = node["children"].GetItems(); });
    for (const DataNode& child : children) {
        Attempt([&] { ApplyChild(child, object, base, inheritedChildren); });
    }
}

// Settles which component an entry means, an inherited one or a new one, and queues its fields for
// ReadComponentFields.
void ObjectBuilder::ApplyComponent(const DataNode& node, Object& object, const Base* base,
                                   std::vector<bool>& overridden) {
    ExpectObject(node, "A component");
    const DataNode typeNode = node["type"];
    const TypeInfo& type = FindType(typeNode, typeNode.AsText());
    if (type.GetKind() != TypeKind::Component) {
        typeNode.Fail("{0} is not a component.", type.GetShortName());
    }
    if (type.IsA(TypeOf<Transform>())) {
        typeNode.Fail("An object has its transform already: give its position, rotation and scale on the object.");
    }
    const std::optional<std::string> id = node.Has("id") ? std::optional(node["id"].AsText()) : std::nullopt;
    Component* component = nullptr;
    const auto inherited = object.GetComponents();
    // An inherited component is taken by one entry at most. If the base brings two of a type and
    // three entries name that type without ids, the first two take them in order and the third
    // adds a new one. An entry with an id takes only the component that has this id in the base,
    // or else adds one. Without a base `overridden` is empty, so `base` is not null inside the
    // loop.
    for (std::size_t i = 1; i < overridden.size() && component == nullptr; ++i) {
        Component& candidate = *inherited[i];
        if (overridden[i]) {
            continue;
        }
        if (id) {
            const auto found = base->componentIds.find(&candidate);
            if (found == base->componentIds.end() || found->second != *id) {
                continue;
            }
            // Types are compared by identity, so even a derived type does not count as a match for
            // the inherited component.
            if (&candidate.GetType() != &type) {
                typeNode.Fail("The inherited component \"{0}\" is a {1}, not a {2}.", *id,
                              candidate.GetType().GetShortName(), type.GetShortName());
            }
        } else if (&candidate.GetType() != &type) {
            continue;
        }
        overridden[i] = true;
        component = &candidate;
    }
    if (component == nullptr) {
        // DataError is caught first so that it passes unchanged; the handler for Error would
        // otherwise wrap it in a second fault. Other errors are reported on the "type" member.
        try {
            component = &object.AddComponent(type);
        } catch (const DataError&) {
            throw;
        } catch (const Error& error) {
            typeNode.Fail("{0}", error.what());
        }
    }
    // The plain ids of a base are not ids of this file, so repeating one on an override is also
    // what lets "#id" reach the component from here.
    if (id) {
        Declare(node["id"], {&object, component});
    }
    // Keeps a bare pointer, so the component must stay alive until ReadComponentFields has run.
    pending.push_back({node, component});
}

// A name that equals an inherited child's makes the entry an override, and the first such child
// wins. An entry without a name, or with a name that the base did not bring, becomes a new child.
void ObjectBuilder::ApplyChild(const DataNode& node, Object& object, const Base* base, std::size_t inheritedChildren) {
    ExpectObject(node, "A child");
    if (base != nullptr && node.Has("name")) {
        const std::string name = node["name"].AsText();
        for (std::size_t i = 0; i < inheritedChildren; ++i) {
            Object& child = object.GetChild(i);
            if (child.GetName() != name) {
                continue;
            }
            if (node.Has("extends")) {
                node["extends"].Fail(
                    "\"{0}\" comes from the base template already: override its members without \"extends\", or "
                    "give the new child another name.",
                    name);
            }
            // The same base is passed down because its componentIds cover the components of the
            // whole clone, so overriding by id works at any depth.
            Apply(node, child, base);
            return;
        }
    }
    BuildChild(node, object);
}

void ObjectBuilder::Declare(const DataNode& node, ReferenceTarget target) {
    const std::string id = node.AsText();
    // "#" opens a reference and "/" joins the id of an instance to an id inside it, so neither may
    // occur in a declared id.
    if (id.empty() || id.find_first_of("/#") != std::string::npos) {
        node.Fail("\"{0}\" cannot be an id: an id is a plain name such as \"spawner\", without \"/\" or \"#\".", id);
    }
    if (target.component != nullptr) {
        target.object = &target.component->GetObject();
    }
    // On a duplicate the first holder keeps the id; DeclareNested relies on this.
    if (!ids.emplace(id, target).second) {
        node.Fail("The id \"{0}\" is used twice; ids are unique within their file.", id);
    }
}

// Makes the ids inside an instance reachable through the instance's own id. If the instance is
// "gun" and its base has "muzzle", this adds "gun/muzzle", which "#gun/muzzle" then finds. Without
// an id on the instance, its inner ids are not entered.
void ObjectBuilder::DeclareNested(const DataNode& node, const Object& instance, const Base& base) {
    if (!node.Has("id") || !node["id"].GetJson().IsString()) {
        return;
    }
    const std::string& id = node["id"].GetJson().GetString();
    const auto declared = ids.find(id);
    // If the id was a duplicate, it belongs to another target. Going on would file this instance's
    // inner ids under that other target's name.
    if (declared == ids.end() || declared->second.object != &instance || declared->second.component != nullptr) {
        return;
    }
    const std::string prefix = id + '/';
    for (const auto& [path, target] : base.ids) {
        ids.emplace(prefix + path, target);
    }
}

void ObjectBuilder::ReadComponentFields() {
    for (const PendingFields& entry : pending) {
        const TypeInfo& type = entry.component->GetType();
        // "type" and "id" were used up by ApplyComponent, so they are reserved here and not
        // reported as unknown fields.
        ReadFields(type, type.FromComponent(*entry.component), entry.node, {"type", "id"});
    }
}

// Plain ids and nested paths share one map, so both resolve with a single lookup of the text after
// "#". In the result `component` is null when the id names an object, while `object` is set in
// both cases.
ReferenceTarget ObjectBuilder::FindReference(const DataNode& node) {
    const std::string text = node.AsText();
    if (text.size() < 2 || text.front() != '#') {
        node.Fail("A reference is written as \"#id\", such as \"#spawner\", but this is \"{0}\".", text);
    }
    const auto found = ids.find(std::string_view(text).substr(1));
    if (found == ids.end()) {
        std::vector<std::string> known;
        // The message lists only plain ids; paths into instances are left out.
        for (const auto& [id, target] : ids) {
            if (id.find('/') == std::string::npos) {
                known.push_back(id);
            }
        }
        if (known.empty()) {
            node.Fail("Nothing in this file has the id \"{0}\"; give the object or component an \"id\".",
                      text.substr(1));
        }
        node.Fail("Nothing in this file has the id \"{0}\"; its ids are {1}.", text.substr(1), Join(known, ", "));
    }
    return found->second;
}

}  // namespace Engine::Detail
