#pragma once

#include "engine/core/errors.h"
#include "engine/inject/container.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"

namespace Kestrova::Vortane::Framework {

/// A scene component that services and commands reach by its type: when it is created it takes the place of any
/// earlier T in the container above its scene, and has itself injected from its own. `T` is the view's own class,
/// which names this base in its description with `.Base<InjectableView<T>>()`.
template <class T>
class InjectableView : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<InjectableView>& type) { type.Inject(&InjectableView::container); }

protected:
    void Created() override {
        Engine::Container* above = container->GetParent();
        if (above == nullptr) {
            throw Engine::Error(Engine::Format(
                "{0} publishes itself above its scene's container, which has none: open it in a scene, not in the "
                "application's own.",
                Engine::ShortTypeName(Engine::TypeName<T>())));
        }
        T& self = static_cast<T&>(*this);
        above->Replace<T>(self);
        container->QueueForInject(self);
    }

    Engine::Container& GetContainer() const { return *container; }

private:
    Engine::Injected<Engine::Container> container;
};

}  // namespace Kestrova::Vortane::Framework
