#pragma once

#include <memory>
#include <optional>

#include "services/saves/save_model.h"

namespace Kestrova::Vortane::Services {

class SaveMeta;

/// How two metas of saves compare: equal, or which one is the better.
struct CompareResult {
    bool areEqual = false;
    const SaveMeta* bestOne = nullptr;
};

/// What a save knows about itself beyond its records, for choosing between two copies. Nothing stores one yet, so
/// every save read from a file has none.
class SaveMeta {
public:
    virtual ~SaveMeta() = default;
    virtual bool IsEqualTo(const SaveMeta& meta) const = 0;
    /// Nothing when the metas are of different kinds.
    virtual std::optional<CompareResult> CompareTo(const SaveMeta& meta) const = 0;
};

enum class ConflictSolveStatus { Solved = 0, Forced = 1, NotSolved = 2, BothCorrupted = 3, BothEmpty = 4 };

struct ConflictSolveResult {
    ConflictSolveStatus status = ConflictSolveStatus::NotSolved;
    /// None for BothCorrupted and BothEmpty.
    std::shared_ptr<SaveData> result;
};

/// Chooses which of the two copies of the save to apply at start.
class IAutoConflictSolver {
public:
    virtual ~IAutoConflictSolver() = default;
    virtual ConflictSolveResult Solve(std::shared_ptr<SaveData> local, std::shared_ptr<SaveData> remote) const = 0;
};

/// Both unreadable: BothCorrupted. Both without records: BothEmpty. Otherwise the one with records, and of two with
/// records the remote one unless the local one's meta says otherwise.
class AutoConflictSolver final : public IAutoConflictSolver {
public:
    ConflictSolveResult Solve(std::shared_ptr<SaveData> local, std::shared_ptr<SaveData> remote) const override;
};

class RemoteOnlyConflictSolver final : public IAutoConflictSolver {
public:
    ConflictSolveResult Solve(std::shared_ptr<SaveData>, std::shared_ptr<SaveData> remote) const override {
        return {ConflictSolveStatus::Forced, std::move(remote)};
    }
};

class LocalOnlyConflictSolver final : public IAutoConflictSolver {
public:
    ConflictSolveResult Solve(std::shared_ptr<SaveData> local, std::shared_ptr<SaveData>) const override {
        return {ConflictSolveStatus::Forced, std::move(local)};
    }
};

}  // namespace Kestrova::Vortane::Services
