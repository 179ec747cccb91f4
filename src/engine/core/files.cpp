#include "engine/core/files.h"

#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

std::string Describe(int error) {
    return std::generic_category().message(error);
}

/// Closes on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    int Get() const { return descriptor; }
    /// The error of close, which can be the first sign that the data did not reach the disk.
    int Close() {
        const int result = descriptor >= 0 && close(descriptor) != 0 ? errno : 0;
        descriptor = -1;
        return result;
    }

private:
    int descriptor;
};

[[noreturn]] void ThrowWriteError(const std::filesystem::path& path, std::string_view what, int error) {
    throw DataError(
        path.string(), "",
        Format("Cannot {0} ({1}): check that the folder exists, can be written and has space.", what, Describe(error)));
}

std::mutex hookMutex;
WriteStepHook stepHook;

/// The error that the test hook puts in place of this step, or 0.
int HookedError(std::string_view step) {
    WriteStepHook hook;
    {
        const std::scoped_lock lock(hookMutex);
        hook = stepHook;
    }
    return hook ? hook(step) : 0;
}

/// Makes the folder's entries durable: a rename is not on the disk until its folder is.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        fsync(directory.Get());
    }
}

}  // namespace

void SetWriteStepHook(WriteStepHook hook) {
    const std::scoped_lock lock(hookMutex);
    stepHook = std::move(hook);
}

std::string ReadFile(const std::filesystem::path& path) {
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        const int error = errno;
        throw DataError(path.string(), "",
                        Format("Cannot open it ({0}): check that it exists and can be read.", Describe(error)));
    }
    std::string bytes;
    std::array<char, 65536> buffer{};
    for (;;) {
        const ssize_t count = read(file.Get(), buffer.data(), buffer.size());
        if (count == 0) {
            return bytes;
        }
        if (count < 0 && errno != EINTR) {
            const int error = errno;
            throw DataError(path.string(), "",
                            Format("Cannot read it ({0}): check that it is a file that can be read.", Describe(error)));
        }
        if (count > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes, const WriteOptions& options) {
    static std::atomic<unsigned> lastTemporary = 0;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code created;
    std::filesystem::create_directories(folder, created);

    // Without a name given, one of its own per process and call, so that two writers never share a temporary file.
    std::filesystem::path temporary = options.temporary;
    if (temporary.empty()) {
        temporary = path;
        temporary += Format(".{0}-{1}.tmp", getpid(), ++lastTemporary);
    }
    int error = HookedError("create");
    FileDescriptor file(error != 0 ? -1 : open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        ThrowWriteError(path, "create a temporary file beside it", error != 0 ? error : errno);
    }
    const auto fail = [&](std::string_view what, int failure) {
        file.Close();
        unlink(temporary.c_str());
        ThrowWriteError(path, what, failure);
    };
    if (error = HookedError("write"); error != 0) {
        fail("write it", error);
    }
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno != EINTR) {
            fail("write it", errno);
        }
        written += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    if (error = HookedError("sync"); error != 0 || fsync(file.Get()) != 0) {
        fail("flush it to the disk", error != 0 ? error : errno);
    }
    if (error = file.Close(); error != 0) {
        fail("close it", error);
    }
    if (!options.backup.empty()) {
        if (error = HookedError("backup"); error != 0) {
            fail("keep a backup of it", error);
        }
        std::error_code missing;
        if (std::filesystem::exists(path, missing)) {
            // The old content stays under the file's name until the new content replaces it in one step. A writer
            // that names its own temporary file is the file's only one, so its backup's temporary file has a fixed
            // name too, which the next write takes over when a crash left it behind.
            std::filesystem::path backupTemporary;
            if (!options.temporary.empty()) {
                backupTemporary = options.backup;
                backupTemporary += ".tmp";
            }
            try {
                WriteFile(options.backup, ReadFile(path), {.temporary = backupTemporary});
            } catch (const DataError&) {
                unlink(temporary.c_str());
                throw;
            }
        }
    }
    if (error = HookedError("replace"); error != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        fail("replace it", error != 0 ? error : errno);
    }
    // The new name must reach the disk too, or a crash could bring the old file back.
    SyncFolder(folder);
}

Json ReadJsonFile(const std::filesystem::path& path) {
    return ParseJson(ReadFile(path), path.string());
}

}  // namespace Engine
