#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/contact_listener.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// Decides whether a touched transform is worth reporting.
class ITriggerFilter {
public:
    virtual ~ITriggerFilter() = default;

    virtual bool FilterTransform(Engine::Transform& target) = 0;
};

/// Reports each T it finds on a touched object or up its active parents once: two colliders of one enemy make one
/// report.
template <class T>
class TriggerFilter final : public ITriggerFilter {
public:
    explicit TriggerFilter(std::function<void(T&)> onApproved) : OnApprovedCallback(std::move(onApproved)) {}

    bool FilterTransform(Engine::Transform& target) override {
        T* found = target.GetObject().template GetComponentInParent<T>();
        if (found == nullptr || std::ranges::find(approvedComponents, found) != approvedComponents.end()) {
            return false;
        }
        approvedComponents.push_back(found);
        if (OnApprovedCallback) {
            OnApprovedCallback(*found);
        }
        return true;
    }

    std::function<void(T&)> OnApprovedCallback;

private:
    std::vector<T*> approvedComponents;
};

/// A trigger collider that, while an attack runs, reports each T it touches once.
class AttackingTrigger final : public Engine::Component, public Engine::ContactListener {
public:
    static void Describe(Engine::TypeBuilder<AttackingTrigger>& type) { (void)type; }

    template <class T>
    void StartAttack(std::function<void(T&)> callback) {
        triggerFilter = std::make_unique<TriggerFilter<T>>(std::move(callback));
    }
    void EndAttack() { triggerFilter.reset(); }

    void OnTriggerEnter(const Engine::Contact& contact) override;

protected:
    void Created() override;

private:
    std::unique_ptr<ITriggerFilter> triggerFilter;
};

}  // namespace Kestrova::Vortane::Game
