/*
 * Queues a future for every requested save, packs on the pool, and feeds the two destinations from
 * a single writing loop. Write fills the back of the queue, and a message posted after each pooled
 * packing runs WriteReady, which drains the front while its futures are ready. Dispose waits for
 * the futures still open and starts a last drain.
 */
#include "services/saves/save_worker.h"

#include "engine/async/scheduler.h"
#include "engine/async/thread_pool.h"
#include "engine/core/log.h"

namespace Kestrova::Vortane::Services {
namespace {

bool IsReady(const std::future<std::string>& bytes) {
    return bytes.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

std::mutex& SaveWorker::GetLockingObject() {
    static std::mutex lockingObject;
    return lockingObject;
}

void SaveWorker::Write(std::shared_ptr<SaveData> saveData) {
    std::promise<std::string> promise;
    // The place is taken before the packing starts: if a second save packs sooner, the first one's
    // unready future stops WriteReady, and the first one's message later writes both.
    pending.push_back({promise.get_future()});
    std::shared_ptr<SaveModel> model = saveData->GetResult();
    const ISaveParser* parser = saveParser.Get();
    const ISavePacker* packer = savePacker.Get();
    const auto pack = [model, parser, packer](std::promise<std::string>& packed) {
        try {
            packed.set_value(packer->Pack(parser->ToJson(*model)));
        } catch (...) {
            // A failed packing still makes its future ready, so it cannot block the saves behind
            // it; WriteBytes gets the exception from get().
            packed.set_exception(std::current_exception());
        }
    };
    if (disposed) {
        pack(promise);
        WriteReady();
        return;
    }
    Engine::Scheduler& scheduler = Engine::Scheduler::Current();
    scheduler.GetThreadPool().Submit([pack, promise = std::make_shared<std::promise<std::string>>(std::move(promise)),
                                      &scheduler, token = std::weak_ptr<int>(alive), this]() mutable {
        pack(*promise);
        scheduler.Post([token, this] {
            if (!token.expired()) {
                WriteReady();
            }
        });
    });
}

Engine::FireAndForget SaveWorker::WriteReady() {
    // The running loop looks at the front again after each write, so it also takes saves that
    // became ready meanwhile.
    if (writing) {
        co_return;
    }
    writing = true;
    while (!pending.empty() && IsReady(pending.front().bytes)) {
        std::future<std::string> bytes = std::move(pending.front().bytes);
        pending.pop_front();
        co_await WriteBytes(std::move(bytes));
    }
    writing = false;
}

Engine::Task<> SaveWorker::WriteBytes(std::future<std::string> packed) {
    std::string bytes;
    try {
        bytes = packed.get();
    } catch (...) {
        // Nothing of this save is written; the next one carries the same state on.
        Engine::Log::ReportUnhandled(std::current_exception());
        co_return;
    }
    Engine::Task<bool> local;
    {
        const std::scoped_lock lock(GetLockingObject());
        local = localWorker->Write(bytes, std::nullopt);
    }
    co_await local;
    co_await remoteWorker->Write(std::move(bytes), std::nullopt);
}

void SaveWorker::Dispose() {
    disposed = true;
    for (Pending& save : pending) {
        save.bytes.wait();
    }
    WriteReady();
}

}  // namespace Kestrova::Vortane::Services
