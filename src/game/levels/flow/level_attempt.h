#pragma once

#include <cstdint>

#include "engine/inject/contracts.h"
#include "engine/inject/signal_bus.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"

namespace Kestrova::Vortane::Game {

/// How the attempt at the running level ended.
enum class LevelAttemptEnd : std::int32_t { Completed = 0, Failed = 1, Left = 2 };

/// Whether the level that started last is still being played. The first of finishing, dying and leaving ends the
/// attempt, so that a death during the completion, a second tap on the home button or a finish after leaving opens
/// no second result and goes home once. A rewarded skip still completes a failed attempt. The result of an ended
/// attempt is taken once, so that a second press on a result window moves no level on twice.
class LevelAttempt final : public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<LevelAttempt>& type) { type.Inject(&LevelAttempt::signalBus); }

    /// Follows LevelStarted.
    void Initialize() override;

    bool IsRunning() const { return running; }
    /// Ends the running attempt in that way; false, changing nothing, when none is running and no skip of a failure
    /// was granted for a completion.
    bool TryEnd(LevelAttemptEnd end);
    /// Lets a failed attempt be completed once, for a watched rewarded skip; false, granting nothing, for any other.
    bool GrantSkip();
    /// Takes the result of the attempt that ended in that way; false when there is none or it was taken already.
    bool TryTakeResult(LevelAttemptEnd end);

private:
    Engine::Injected<Engine::SignalBus> signalBus;
    bool running = false;
    LevelAttemptEnd lastEnd = LevelAttemptEnd::Left;
    bool skipGranted = false;
    bool resultTaken = false;
};

/// The first step of the chains that end a level: goes on only when it ends the attempt, else ends its chain.
template <LevelAttemptEnd End>
class EndLevelAttemptCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<EndLevelAttemptCommand>& type) {
        type.Inject(&EndLevelAttemptCommand::attempt);
    }

protected:
    void Run() override {
        if (!attempt->TryEnd(End)) {
            Cancel();
        }
    }

private:
    Engine::Injected<LevelAttempt> attempt;
};

/// The first step of the chains that take a level's result: goes on only for the result of an attempt that ended
/// that way and was not taken yet, else ends its chain.
template <LevelAttemptEnd End>
class TakeLevelResultCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<TakeLevelResultCommand>& type) {
        type.Inject(&TakeLevelResultCommand::attempt);
    }

protected:
    void Run() override {
        if (!attempt->TryTakeResult(End)) {
            Cancel();
        }
    }

private:
    Engine::Injected<LevelAttempt> attempt;
};

/// The first step of a rewarded skip: goes on only for a failed attempt, which the skip may then complete.
class GrantLevelSkipCommand final : public Framework::LockableCommand {
public:
    static void Describe(Engine::TypeBuilder<GrantLevelSkipCommand>& type) {
        type.Inject(&GrantLevelSkipCommand::attempt);
    }

protected:
    void Run() override {
        if (!attempt->GrantSkip()) {
            Cancel();
        }
    }

private:
    Engine::Injected<LevelAttempt> attempt;
};

}  // namespace Kestrova::Vortane::Game
