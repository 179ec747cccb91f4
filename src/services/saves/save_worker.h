#pragma once

#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "engine/async/fire_and_forget.h"
#include "engine/inject/contracts.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/saves/save_io.h"
#include "services/saves/save_packer.h"
#include "services/saves/save_parser.h"
#include "services/saves/save_scheduler.h"

namespace Kestrova::Vortane::Services {

/// Packs each save on a pool thread, then writes it on the main thread to the local and then the remote
/// destination. Saves reach the file in the order in which they were asked for, however long each one packs: a save
/// waits for the ones before it. At the end of the run it waits for the packing still under way and writes it, and
/// from then on packs and writes at once.
class SaveWorker final : public ISaveWorker, public Engine::IDisposable {
public:
    static void Describe(Engine::TypeBuilder<SaveWorker>& type) {
        type.Inject(&SaveWorker::localWorker, "Local")
            .Inject(&SaveWorker::remoteWorker, "Remote")
            .Inject(&SaveWorker::savePacker)
            .Inject(&SaveWorker::saveParser);
    }

    void Write(std::shared_ptr<SaveData> saveData) override;
    void Dispose() override;

    /// Keeps two local writes of the process from running at once.
    static std::mutex& GetLockingObject();

private:
    struct Pending {
        std::future<std::string> bytes;
    };

    /// Writes the saves at the front whose packing is done, in order.
    Engine::FireAndForget WriteReady();
    /// Both destinations, one after the other.
    Engine::Task<> WriteBytes(std::future<std::string> packed);

    Engine::Injected<ISaveIoWorker> localWorker;
    Engine::Injected<ISaveIoWorker> remoteWorker;
    Engine::Injected<ISavePacker> savePacker;
    Engine::Injected<ISaveParser> saveParser;
    std::deque<Pending> pending;
    bool writing = false;
    bool disposed = false;
    /// Lets the packing threads' messages find out whether the worker is still there.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace Kestrova::Vortane::Services
