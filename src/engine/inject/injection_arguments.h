#pragma once

#include <span>

#include "engine/scene/type_info.h"

namespace Engine {

/// One extra argument of a creation: a member of exactly its type receives it, whatever the member's id. The
/// member keeps a pointer to it, so the argument must outlive what it was given to.
struct InjectionArgument {
    TypeKey key;
    void* value = nullptr;

    template <class A>
    static InjectionArgument Of(A& argument) {
        return {KeyOf<A>(), &argument};
    }
};

/// Extra arguments in front of a container: they answer first, and the container answers the rest.
class ArgumentSource final : public InjectionSource {
public:
    ArgumentSource(InjectionSource& fallback, std::span<const InjectionArgument> extra)
        : container(fallback), arguments(extra) {}

    void* Resolve(TypeKey key, std::string_view id, bool optional, std::string_view requester) override;

    /// The argument of this type, or null.
    void* FindArgument(TypeKey key) const;
    /// Whoever answers after the arguments; it outlives this source, which lives for one creation.
    InjectionSource& GetFallback() const { return container; }

private:
    InjectionSource& container;
    std::span<const InjectionArgument> arguments;
};

}  // namespace Engine
