#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/animation/animator.h"
#include "engine/async/routine.h"
#include "engine/core/random.h"

namespace Kestrova::Vortane::Toolkit {

/// The base of the game's animators: plays states of the animator on its object by name, and keeps the float
/// parameter "RandomNumber" moving, so that graphs and code can pick random variants.
class AnimatorController : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<AnimatorController>& type) {
        type.Field("randomsUpdateTime", &AnimatorController::randomsUpdateTime)
            .Field("randomsRange", &AnimatorController::randomsRange);
    }

    /// The parameter that carries the random value.
    static const std::int32_t RandomNumberParam;
    /// Offered to subclasses for comparing floats.
    static constexpr float FloatTolerance = 0.001F;

    /// The animator found on this object when it was created; null without one.
    Engine::Animator* GetAnimatorComponent() const { return targetAnimator.Get(); }

    float GetRandomNumber() const { return randomNumber; }
    /// Stores the value and writes it to the animator's "RandomNumber".
    void SetRandomNumber(float value);

    /// Plays the animator state of that name on the first layer, from its start.
    void Play(std::string_view stateName);
    /// Plays the name at floor(RandomNumber x count), kept within the list; draws no new number. The list must not
    /// be empty.
    void PlayRandom(std::span<const std::string> statesNames);

    /// Seconds of game time between two random values.
    float randomsUpdateTime = 1.0F;
    /// x is the smallest random value, y the largest; both can come out.
    Engine::Vector2 randomsRange{0.0F, 1.0F};

protected:
    void Created() override;
    void Destroyed() override;

private:
    Engine::Routine UpdateRandoms();
    Engine::Random& GetRandom();

    Engine::Ref<Engine::Animator> targetAnimator;
    float randomNumber = 0.0F;
    Engine::Routine randomsUpdateRoutine;
    /// Used only where no application runs, as in a bare test world.
    Engine::Random ownRandom{0};
};

}  // namespace Kestrova::Vortane::Toolkit
