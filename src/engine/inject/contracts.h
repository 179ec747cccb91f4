#pragma once

namespace Engine {

// What a bound service takes part in. A binding enlists its instance in every one of these that the
// implementation derives from; the binding need not name them as contracts.

/// Runs once when the container starts, after the eager bindings are made, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// Runs each frame in the update, from the container's Tick.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Runs each frame after the late updates, from the container's LateTick.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

/// Runs once when the container is torn down, in reverse binding order.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Engine
