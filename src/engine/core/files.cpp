#include "engine/core/files.h"

#include <atomic>
#include <cerrno>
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

}  // namespace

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

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    static std::atomic<unsigned> lastTemporary = 0;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code created;
    std::filesystem::create_directories(folder, created);

    // A name of its own per process and call, so that two writers never share a temporary file.
    std::filesystem::path temporary = path;
    temporary += Format(".{0}-{1}.tmp", getpid(), ++lastTemporary);
    FileDescriptor file(open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        ThrowWriteError(path, "create a temporary file beside it", errno);
    }
    const auto fail = [&](std::string_view what, int error) {
        file.Close();
        unlink(temporary.c_str());
        ThrowWriteError(path, what, error);
    };
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = write(file.Get(), bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno != EINTR) {
            fail("write it", errno);
        }
        written += count > 0 ? static_cast<std::size_t>(count) : 0;
    }
    if (fsync(file.Get()) != 0) {
        fail("flush it to the disk", errno);
    }
    if (const int error = file.Close(); error != 0) {
        fail("close it", error);
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        fail("replace it", errno);
    }
    // The new name must reach the disk too, or a crash could bring the old file back.
    FileDescriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        fsync(directory.Get());
    }
}

Json ReadJsonFile(const std::filesystem::path& path) {
    return ParseJson(ReadFile(path), path.string());
}

}  // namespace Engine
