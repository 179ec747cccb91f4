/*
 * Runs a ladder of checks in which later steps lean on earlier ones: past the two single-side
 * emptiness checks both models exist and may be dereferenced. Metas decide from there, and the
 * remote copy wins when they give no verdict.
 */
#include "services/saves/conflict_solver.h"

namespace Kestrova::Vortane::Services {

ConflictSolveResult AutoConflictSolver::Solve(std::shared_ptr<SaveData> local, std::shared_ptr<SaveData> remote) const {
    if (local->HasErrors() && remote->HasErrors()) {
        return {ConflictSolveStatus::BothCorrupted, nullptr};
    }
    if (local->IsEmpty() && remote->IsEmpty()) {
        return {ConflictSolveStatus::BothEmpty, nullptr};
    }
    if (local->IsEmpty()) {
        return {ConflictSolveStatus::Solved, std::move(remote)};
    }
    if (remote->IsEmpty()) {
        return {ConflictSolveStatus::Solved, std::move(local)};
    }
    const std::shared_ptr<const SaveMeta>& localMeta = local->GetResult()->meta;
    const std::shared_ptr<const SaveMeta>& remoteMeta = remote->GetResult()->meta;
    // Covers the case of both metas missing as well, so saves without metas end here with the
    // remote copy.
    if (localMeta == nullptr) {
        return {ConflictSolveStatus::Solved, std::move(remote)};
    }
    if (remoteMeta != nullptr && localMeta->IsEqualTo(*remoteMeta)) {
        // Equal timestamps keep the local copy.
        const bool remoteLater = remote->GetResult()->GetTimeStamp() > local->GetResult()->GetTimeStamp();
        return {ConflictSolveStatus::Solved, remoteLater ? std::move(remote) : std::move(local)};
    }
    const std::optional<CompareResult> compared =
        remoteMeta != nullptr ? localMeta->CompareTo(*remoteMeta) : std::nullopt;
    // Worked out before either pointer is moved, since localMeta refers into the model that local
    // holds.
    const bool localWins = compared && (compared->areEqual || compared->bestOne == localMeta.get());
    return {ConflictSolveStatus::Solved, localWins ? std::move(local) : std::move(remote)};
}

}  // namespace Kestrova::Vortane::Services
