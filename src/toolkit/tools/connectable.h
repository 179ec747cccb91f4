#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Kestrova::Vortane::Toolkit {

/// A scene object with a connection box, an axis-aligned box kept relative to the object's position (neither its
/// rotation nor its scale applies), for the level designers' tools.
class IConnectable {
public:
    virtual ~IConnectable() = default;

    virtual Engine::Bounds GetLocalConnectionBounds() const = 0;
    virtual void SetLocalConnectionBounds(const Engine::Bounds& bounds) = 0;
    virtual Engine::Bounds GetWorldConnectionBounds() const = 0;
    virtual void SetWorldConnectionBounds(const Engine::Bounds& bounds) = 0;
    virtual Engine::Vector3 GetBoundsOffCenterOffset() const = 0;
    virtual Engine::Bounds GetDefaultLocalBounds() const = 0;
};

class ConnectableObject final : public Engine::Component, public IConnectable {
public:
    static void Describe(Engine::TypeBuilder<ConnectableObject>& type) {
        type.Field("localConnectionBounds", &ConnectableObject::localConnectionBounds);
    }

    /// The stored box, or the renderers' box while the stored one is all zero.
    Engine::Bounds GetLocalConnectionBounds() const override;
    void SetLocalConnectionBounds(const Engine::Bounds& bounds) override { localConnectionBounds = bounds; }
    Engine::Bounds GetWorldConnectionBounds() const override;
    void SetWorldConnectionBounds(const Engine::Bounds& bounds) override;
    Engine::Vector3 GetBoundsOffCenterOffset() const override { return GetLocalConnectionBounds().centre; }
    /// The renderers' box, relative to the object's position.
    Engine::Bounds GetDefaultLocalBounds() const override;

    Engine::Bounds localConnectionBounds;
};

/// A designer's aid on a connectable object: shows its box and sets it from another object's renderers.
class ConnectableBoundsEditor final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ConnectableBoundsEditor>& type) {
        type.Field("externalBoundsSource", &ConnectableBoundsEditor::externalBoundsSource)
            .Field("previewBounds", &ConnectableBoundsEditor::previewBounds)
            .Field("previewColor", &ConnectableBoundsEditor::previewColor)
            .Method("ApplyExternalBounds", &ConnectableBoundsEditor::ApplyExternalBounds)
            .Method("ResetBounds", &ConnectableBoundsEditor::ResetBounds)
            .Method("DrawPreview", &ConnectableBoundsEditor::DrawPreview);
    }

    /// Sets the box to the one round the source's renderers; logs an error and changes nothing without a source.
    void ApplyExternalBounds();
    /// Sets the box back to the renderers' own.
    void ResetBounds();
    /// Draws the box in debug lines for one frame, when previewBounds is set.
    void DrawPreview();

    Engine::Ref<Engine::Object> externalBoundsSource;
    bool previewBounds = false;
    Engine::Color previewColor{1.0F, 1.0F, 1.0F, 1.0F};

private:
    /// The connectable on this object; throws Error, in a sentence, without one.
    IConnectable& GetEditTarget() const;
};

/// The ordered platforms of a piece of level, for the designers' tools.
class ConnectionsEditor final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ConnectionsEditor>& type) {
        type.Field("orderedPlatforms", &ConnectionsEditor::orderedPlatforms);
    }

    const std::vector<Engine::Ref<ConnectableObject>>& GetPlatforms() const { return orderedPlatforms; }

    std::vector<Engine::Ref<ConnectableObject>> orderedPlatforms;
};

}  // namespace Kestrova::Vortane::Toolkit
