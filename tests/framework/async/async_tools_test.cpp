/*
 * Checks where and when awaited work resumes, on the main thread or in the pool, and what
 * downloads give on success, failure and cancellation. Small coroutines wait for something and
 * return a sentence that says where they woke and how much later; a table pairs them with the
 * sentence expected. The tests step the frames themselves, as waits that return to the main thread
 * need frames to go on. HTTP is tested twice, once over a loopback socket against a small server
 * thread and once by parsing raw answers.
 */
#include "framework/async/async_tools.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/text.h"
#include "engine/platform/download.h"
#include "engine/platform/process.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Framework {
namespace {

class AsyncToolsTest : public testing::Test {
protected:
    // The table expects exact frame counts, such as one frame for a hop to the pool and back.
    // These hold only if frames wait for the pool's work instead of racing it.
    AsyncToolsTest() { app.scheduler.SetWaitForBackgroundWork(true); }

    Engine::Testing::TestWorld app;
    Engine::Testing::TemporaryFolder folder;
};

std::string Where() {
    return AsyncTools::IsMainThread() ? "main" : "pool";
}

/// Where a wait resumed, and how many frames or seconds later.
struct WaitCase {
    const char* name;
    // Called when the case's turn comes, so no wait starts early. The coroutines may keep the
    // references, so the world and the folder must outlive the task.
    std::function<Engine::Task<std::string>(Engine::Testing::TestWorld&, const Engine::Testing::TemporaryFolder&)> wait;
    std::string expected;
};

// Waits in real time and reports the delay: in frames for 0 or less, otherwise in seconds rounded
// to a tenth, so that 1.52 reads as 1.5 and the length of a frame doesn't show.
Engine::Task<std::string> AfterSeconds(Engine::Testing::TestWorld& app, double seconds) {
    const double started = app.GetClock().GetRealTime();
    const std::int64_t frame = app.GetClock().GetFrameCount();
    co_await Engine::Seconds(seconds);
    if (seconds <= 0) {
        co_return Engine::Format("{0}, {1} frame later", Where(), app.GetClock().GetFrameCount() - frame);
    }
    co_return Engine::Format("{0}, {1} s later", Where(),
                             std::round((app.GetClock().GetRealTime() - started) * 10.0) / 10.0);
}

Engine::Task<std::string> HopToPool() {
    co_await Engine::ToThreadPool();
    co_return Where();
}

Engine::Task<std::string> HopThere(Engine::Testing::TestWorld& app) {
    const std::int64_t frame = app.GetClock().GetFrameCount();
    co_await Engine::ToThreadPool();
    // Has to be noted while still in the pool; after the next hop `Where` would say main for both.
    const std::string there = Where();
    co_await Engine::ToMainThread();
    co_return Engine::Format("{0} then {1}, {2} frame later", there, Where(), app.GetClock().GetFrameCount() - frame);
}

// The script is taken by value because the coroutine lives on after the call, when a caller's
// temporary string would be gone. `process` likewise stays in the coroutine until the exit code
// has come.
Engine::Task<std::string> ExitCode(std::string script) {
    const Engine::Process process = Engine::Process::Start("/bin/sh", {"-c", script});
    const int code = co_await process;
    co_return Engine::Format("{0}, exit code {1}", Where(), code);
}

Engine::Task<std::string> ExitedAlready(Engine::Testing::TestWorld& app) {
    const Engine::Process process = Engine::Process::Start("/bin/sh", {"-c", "exit 0"});
    // Blocks the main thread on purpose, for up to about five seconds, so that the process ends
    // while no frame passes. The await that follows must then go straight through, which gives 0
    // frames.
    for (int tries = 0; tries < 5000 && !process.HasExited(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::int64_t frame = app.GetClock().GetFrameCount();
    const int code = co_await process;
    co_return Engine::Format("exit code {0}, {1} frames later", code, app.GetClock().GetFrameCount() - frame);
}

// Turns each outcome into text: the thread and the body, "cancelled", or a fixed sentence if the
// error names the address. An error that doesn't name it is returned in its own words, so that a
// failed comparison shows them.
Engine::Task<std::string> Fetch(std::string address, Engine::CancellationToken token = {}) {
    try {
        std::string text = co_await AsyncTools::DownloadAsStringAsync(address, token);
        co_return Where() + ": " + text;
    } catch (const Engine::CancelledError&) {
        co_return "cancelled";
    } catch (const Engine::Error& failure) {
        co_return std::string(failure.what()).find(address) != std::string::npos ? "failed, naming the address"
                                                                                 : failure.what();
    }
}

// Escapes nothing: a blank in the name stays a blank in the address.
std::string FileAddress(const Engine::Testing::TemporaryFolder& folder, const std::string& name) {
    return "file://" + (folder / name).string();
}

TEST_F(AsyncToolsTest, EachWaitResumesWhereAndWhenItShould) {
    // The name holds a blank so that one case can ask for it as %20.
    Engine::WriteFile(folder / "levels order.json", R"(["Level_1"])");
    Engine::CancellationSource cancelled;
    // Cancelled before a case runs, so the download that gets this token must not read the file,
    // although it exists.
    cancelled.Cancel();
    // A shell killed by a signal reports 128 plus its number, so `kill -9 $$`, which a shell sends
    // to itself, gives 137.
    const std::vector<WaitCase> cases = {
        {"seconds of real time, also at time scale 0",
         [](auto& world, auto&) {
             world.GetClock().SetTimeScale(0.0F);
             return AfterSeconds(world, 1.5);
         },
         "main, 1.5 s later"},
        {"0 seconds: the next frame", [](auto& world, auto&) { return AfterSeconds(world, 0); }, "main, 1 frame later"},
        {"less than 0: as 0", [](auto& world, auto&) { return AfterSeconds(world, -1); }, "main, 1 frame later"},
        {"a hop to the pool", [](auto&, auto&) { return HopToPool(); }, "pool"},
        {"a hop to the pool and back", [](auto& world, auto&) { return HopThere(world); },
         "pool then main, 1 frame later"},
        {"a process", [](auto&, auto&) { return ExitCode("exit 3"); }, "main, exit code 3"},
        {"a process that has exited already: at once", [](auto& world, auto&) { return ExitedAlready(world); },
         "exit code 0, 0 frames later"},
        {"a process ended by a signal", [](auto&, auto&) { return ExitCode("kill -9 $$"); }, "main, exit code 137"},
        {"a download of a file address, with an escaped blank",
         [](auto&, auto& files) { return Fetch("file://" + (files / "levels%20order.json").string()); },
         R"(main: ["Level_1"])"},
        {"a download of a missing file", [](auto&, auto& files) { return Fetch(FileAddress(files, "gone.json")); },
         "failed, naming the address"},
        {"a download of an address that is not read",
         [](auto&, auto&) { return Fetch("ftp://example.invalid/levels.json"); }, "failed, naming the address"},
        {"a download cancelled before it starts",
         [&](auto&, auto& files) { return Fetch(FileAddress(files, "levels order.json"), cancelled.GetToken()); },
         "cancelled"},
    };
    for (const WaitCase& each : cases) {
        SCOPED_TRACE(each.name);
        const Engine::Task<std::string> waiting = each.wait(app, folder);
        // A wait that is over at once runs no frame. The bound of 200 keeps a stuck wait from
        // hanging the test, and the wait of 1.5 seconds has to fit into it.
        for (int frame = 0; frame < 200 && !waiting.IsCompleted(); ++frame) {
            app.Frames();
        }
        ASSERT_TRUE(waiting.IsSucceeded());
        EXPECT_EQ(waiting.GetResult(), each.expected);
        // The first case stops the clock's scaled time, so the scale is put back before the next
        // one.
        app.GetClock().SetTimeScale(1.0F);
    }
}

TEST_F(AsyncToolsTest, WhereAmINamesTheMainThreadsFrameOrTheBackgroundThread) {
    const Engine::Testing::LogCapture log;
    app.Frames(3);
    const auto report = []() -> Engine::Task<> {
        AsyncTools::WhereAmI("before");
        co_await Engine::ToThreadPool();
        AsyncTools::WhereAmI("during");
    };
    // The coroutine runs up to its first await within this call, so "before" is logged in frame 3,
    // before the next frame is stepped.
    const Engine::Task<> reporting = report();
    app.Frames();
    ASSERT_TRUE(reporting.IsSucceeded());
    const std::vector<std::string> lines = log.GetTexts(Engine::Log::Level::Log);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0], "before: main thread, frame: 3");
    // The id differs from run to run, so just the start of the line is compared.
    EXPECT_TRUE(lines[1].starts_with("during: background thread, id: ")) << lines[1];
}

/// An HTTP server on the loopback address that answers one request with `answer` and notes its first line. It gives
/// up after five seconds without a caller.
class OneAnswerServer {
public:
    // The port in the zeroed address is 0, which lets the system pick a free one; `getsockname`
    // then tells which. The socket already listens when the constructor returns, so a client can
    // connect before the thread has got as far as accepting.
    explicit OneAnswerServer(std::string answer) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 1) != 0 ||
            getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            throw std::runtime_error("no loopback socket");
        }
        port = ntohs(address.sin_port);
        // The answer moves into the thread's function, as the parameter ends with the constructor.
        server = std::thread([this, answer = std::move(answer)] { Serve(answer); });
    }
    // The thread holds `this` and the object owns a socket, so a copy would close the same socket
    // twice.
    OneAnswerServer(const OneAnswerServer&) = delete;
    OneAnswerServer& operator=(const OneAnswerServer&) = delete;
    ~OneAnswerServer() {
        // `TakeRequestLine` may have joined the thread already. If not, it must be joined here, as
        // destroying a running `std::thread` ends the program. The socket is closed after that
        // because `Serve` still uses it.
        if (server.joinable()) {
            server.join();
        }
        close(listener);
    }

    /// The first line of the request, once the server has answered it.
    std::string TakeRequestLine() {
        server.join();
        return requestLine;
    }

    int port = 0;

private:
    void Serve(const std::string& answer) {
        pollfd waiting{.fd = listener, .events = POLLIN, .revents = 0};
        // Waits with a limit, since `accept` alone would block for good without a caller, and the
        // destructor with it.
        if (poll(&waiting, 1, 5000) != 1) {
            return;
        }
        const int caller = accept(listener, nullptr, nullptr);
        std::string request;
        char buffer[1024];
        // The request may come in pieces, so they are gathered until the blank line that ends the
        // headers. A timeout counts as 0 bytes and ends the loop like a closed connection; the
        // answer is sent all the same.
        while (request.find("\r\n\r\n") == std::string::npos) {
            pollfd reading{.fd = caller, .events = POLLIN, .revents = 0};
            const ssize_t got = poll(&reading, 1, 5000) == 1 ? recv(caller, buffer, sizeof(buffer), 0) : 0;
            if (got <= 0) {
                break;
            }
            request.append(buffer, static_cast<std::size_t>(got));
        }
        requestLine = request.substr(0, request.find("\r\n"));
        // Without `MSG_NOSIGNAL`, a client that has hung up would raise SIGPIPE and end the whole
        // test program.
        send(caller, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(caller);
    }

    int listener = -1;
    std::string requestLine;
    std::thread server;
};

TEST_F(AsyncToolsTest, AnHttpDownloadAsksForThePathAndGivesTheBody) {
    // The length of 14 is that of the body, `["Level_1", 2]`, quotes, comma and blank counted.
    OneAnswerServer server("HTTP/1.0 200 OK\r\nContent-Length: 14\r\n\r\n[\"Level_1\", 2]");
    const Engine::Task<std::string> fetching =
        AsyncTools::DownloadAsStringAsync(Engine::Format("http://127.0.0.1:{0}/Configs/levels.json", server.port));
    for (int frame = 0; frame < 200 && !fetching.IsCompleted(); ++frame) {
        app.Frames();
    }
    ASSERT_TRUE(fetching.IsSucceeded());
    EXPECT_EQ(fetching.GetResult(), R"(["Level_1", 2])");
    // The request names the path without the host and port.
    EXPECT_EQ(server.TakeRequestLine(), "GET /Configs/levels.json HTTP/1.0");
}

TEST(HttpAnswers, GiveTheBodyOfASuccessAndNameTheAddressOtherwise) {
    const std::string address = "http://127.0.0.1/levels.json";
    struct Answer {
        const char* raw;
        // The expected body, or the whole error message if the answer is to be refused.
        const char* bodyOrError;
    };
    // Without a length the body is all that follows the headers. With one, whose name may be in
    // lower case, the rest is cut to it, so 3 of "abcdef" gives "abc", and too few bytes are an
    // error.
    const Answer answers[] = {
        {"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n[1, 2]", "[1, 2]"},
        {"HTTP/1.1 200 OK\r\ncontent-length: 3\r\n\r\nabcdef", "abc"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc",
         "The download of http://127.0.0.1/levels.json broke off after 3 of 10 bytes."},
        {"HTTP/1.0 404 Not Found\r\n\r\nmissing", "http://127.0.0.1/levels.json answered 404 Not Found."},
        {"SSH-2.0\r\n\r\n", "http://127.0.0.1/levels.json did not answer in HTTP."},
    };
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.raw);
        try {
            // Either way the outcome is compared with the same field, so a body where an error was
            // due, or the reverse, fails as a mismatch.
            const std::vector<std::uint8_t> body = Engine::Detail::ReadHttpAnswer(answer.raw, address);
            EXPECT_EQ(std::string(body.begin(), body.end()), answer.bodyOrError);
        } catch (const Engine::Error& failure) {
            EXPECT_STREQ(failure.what(), answer.bodyOrError);
        }
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
