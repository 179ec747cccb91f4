#pragma once

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/files.h"
#include "support/temporary_folder.h"

namespace Engine::Testing {

struct ProgramResult {
    /// The exit status, or -1 when the program did not exit by itself.
    int status = -1;
    std::string output;
    std::string errors;
};

/// Runs a built program to its end with `input` as its standard input, and collects what it wrote. With `killAfter`,
/// a program still running then is ended at once by SIGKILL, as the system ends a process.
inline ProgramResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                std::string_view input = {},
                                std::optional<std::chrono::milliseconds> killAfter = std::nullopt) {
    const TemporaryFolder folder;
    WriteFile(folder / "input", input);
    const std::string inputPath = folder / "input";
    const std::string outputPath = folder / "output";
    const std::string errorPath = folder / "errors";

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    ProgramResult result;
    pid_t process = 0;
    const int failure = posix_spawn(&process, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        result.errors = "cannot start " + program.string();
        return result;
    }
    int status = 0;
    if (killAfter) {
        const auto deadline = std::chrono::steady_clock::now() + *killAfter;
        while (waitpid(process, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(process, SIGKILL);
                waitpid(process, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else {
        waitpid(process, &status, 0);
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = ReadFile(outputPath);
    result.errors = ReadFile(errorPath);
    return result;
}

}  // namespace Engine::Testing
