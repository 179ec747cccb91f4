/*
 * Gives a test a freshly made, uniquely named directory under the system's temporary path and ties
 * its lifetime to one object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace Engine::Testing {

/// An empty folder of its own, removed with everything in it when this goes.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vortane-test-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs the string's writable buffer, and the
        // name is final only after it succeeds.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::filesystem::filesystem_error("cannot make a temporary folder",
                                                    std::error_code(errno, std::generic_category()));
        }
        path = pattern;
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        // The overload with an error code reports failure instead of throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(path, ignored);
    }

    const std::filesystem::path& Get() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& part) const { return path / part; }

private:
    std::filesystem::path path;
};

}  // namespace Engine::Testing
