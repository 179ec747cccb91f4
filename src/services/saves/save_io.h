#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"

namespace Kestrova::Vortane::Services {

/// A source of save bytes. No bytes means no data.
class ISaveIoReader {
public:
    virtual ~ISaveIoReader() = default;
    virtual Engine::Task<std::optional<std::string>> Read(std::optional<std::string> key) = 0;
    /// For the log.
    virtual std::string GetName() const = 0;
};

/// A destination of save bytes; the task's result says whether they arrived.
class ISaveIoWriter {
public:
    virtual ~ISaveIoWriter() = default;
    virtual Engine::Task<bool> Write(std::string bytes, std::optional<std::string> key) = 0;
};

class ISaveIoWorker : public ISaveIoReader, public ISaveIoWriter {
public:
    /// Copies what the source holds, and its backup, under names of their own, so that a fresh start that replaces
    /// an unreadable save loses nothing; gives the names of the copies. A copy made before of the same bytes serves.
    virtual std::vector<std::filesystem::path> KeepAside() { return {}; }
};

/// The save file "save.dat" in the data folder, whatever the key. A write goes to "save.dat.tmp", reaches the disk,
/// and replaces the file in one step, after the previous file has been copied whole to "save.dat.bak": whenever the
/// process ends, "save.dat" holds the old save or the new one. Its tasks are complete when the calls return.
class LocalSaveWorker final : public ISaveIoWorker {
public:
    static constexpr std::string_view fileName = "save.dat";

    explicit LocalSaveWorker(const std::filesystem::path& dataFolder) : path(dataFolder / fileName) {}

    /// Nothing when the file does not exist; the backup and the temporary file are never read.
    Engine::Task<std::optional<std::string>> Read(std::optional<std::string> key) override;
    /// A failure is logged as an error and gives false; the file keeps its previous content.
    Engine::Task<bool> Write(std::string bytes, std::optional<std::string> key) override;
    std::string GetName() const override { return "LocalSaveWorker"; }
    /// "save.dat.damaged" and "save.dat.bak.damaged", or the first of "-2", "-3"... after them that is free.
    std::vector<std::filesystem::path> KeepAside() override;

    const std::filesystem::path& GetPath() const { return path; }

private:
    std::filesystem::path path;
};

}  // namespace Kestrova::Vortane::Services
