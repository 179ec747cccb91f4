/*
 * Fetches the bytes behind an address, either from a file of this machine or over plain HTTP, and
 * returns them whole in memory. Download splits off the scheme and hands the rest to the reader
 * for it, along with the full address, which serves for the error messages. The HTTP path looks up
 * the host, tries its addresses in turn, sends one request, collects the answer until the stream
 * ends and then has the status and length checked apart from any socket. Failures that the code
 * detects leave as Error, so a caller gets no partial result from a broken-off read.
 */
#include "engine/platform/download.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

/// A blocking read gives up after this long without a byte.
constexpr int socketTimeoutSeconds = 30;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

/// `%20` and the like, as addresses spell what they cannot hold.
std::string DecodePercents(std::string_view text, std::string_view address) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded.push_back(text[i]);
            continue;
        }
        // Both digits must exist and be hexadecimal before stoi sees them, since stoi itself would
        // accept a sign or a space and throws its own exception type on bad text.
        if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            throw Error(Format("The address {0} has a % that is not followed by two hexadecimal digits.", address));
        }
        decoded.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
        // Together with the loop's own step this passes all three characters: "a%20b" gives "a b".
        // Decoded output is not scanned again, so "%2541" becomes "%41" and not "A".
        i += 2;
    }
    return decoded;
}

std::vector<std::uint8_t> ReadFileAddress(std::string_view rest, std::string_view address) {
    // file:///path and file://localhost/path name a file of this machine; other hosts are not reached.
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos || (!host.empty() && Lower(host) != "localhost")) {
        throw Error(Format("The address {0} names no file of this machine: write file:///path.", address));
    }
    const std::string path = DecodePercents(rest.substr(slash), address);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw Error(Format("The address {0} could not be downloaded: there is no readable file {1}.", address, path));
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// Closes the socket however the download ends.
class Socket {
public:
    // Takes ownership of the descriptor. A negative one, from a failed call, is allowed and is
    // never closed; copying is deleted because two owners would close the same descriptor twice.
    explicit Socket(int descriptor) : fd(descriptor) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (fd >= 0) {
            close(fd);
        }
    }
    int Get() const { return fd; }

private:
    int fd;
};

std::vector<std::uint8_t> ReadHttpAddress(std::string_view rest, std::string_view address) {
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    // The target keeps its percent codes, as the server decodes them. For "host:8080/a%20b" the
    // authority is "host:8080", the port "8080" and the target "/a%20b"; without a slash the
    // target is "/".
    const std::string target = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    const std::size_t colon = authority.rfind(':');
    const std::string host(authority.substr(0, colon));
    const std::string port = colon == std::string_view::npos ? "80" : std::string(authority.substr(colon + 1));
    if (host.empty()) {
        throw Error(Format("The address {0} names no host.", address));
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type, the lookup may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int failed = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); failed != 0) {
        throw Error(Format("The host of {0} could not be found: {1}.", address, gai_strerror(failed)));
    }
    // Frees the whole list on every way out, thrown errors included. It is made only after the
    // lookup succeeded, when the list is there to free.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, &freeaddrinfo);
    std::string lastError = "no address";
    for (const addrinfo* each = found; each != nullptr; each = each->ai_next) {
        const Socket socket(::socket(each->ai_family, each->ai_socktype, each->ai_protocol));
        if (socket.Get() < 0) {
            // The text is taken before the socket's destructor runs, because close may change
            // errno.
            lastError = std::strerror(errno);
            continue;
        }
        const timeval timeout{.tv_sec = socketTimeoutSeconds, .tv_usec = 0};
        setsockopt(socket.Get(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        setsockopt(socket.Get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        // Only a failure up to this point moves on to the next address; once connected, any
        // failure ends the download.
        if (connect(socket.Get(), each->ai_addr, each->ai_addrlen) != 0) {
            lastError = std::strerror(errno);
            continue;
        }
        // HTTP/1.0 with the connection closed after the answer, so that the answer ends where the stream does.
        const std::string request =
            Format("GET {0} HTTP/1.0\r\nHost: {1}\r\nConnection: close\r\n\r\n", target, std::string(authority));
        for (std::size_t sent = 0; sent < request.size();) {
            // May take only part of the request, hence the loop. MSG_NOSIGNAL turns a connection
            // closed by the other side into an error return instead of a SIGPIPE, which would by
            // default end the process.
            const ssize_t wrote = send(socket.Get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0) {
                throw Error(Format("The request for {0} could not be sent: {1}.", address, std::strerror(errno)));
            }
            sent += static_cast<std::size_t>(wrote);
        }
        std::string answer;
        char buffer[16384];
        for (;;) {
            const ssize_t got = recv(socket.Get(), buffer, sizeof(buffer), 0);
            if (got == 0) {
                break;
            }
            // A read that times out also arrives here, as a negative result.
            if (got < 0) {
                throw Error(Format("The download of {0} broke off: {1}.", address, std::strerror(errno)));
            }
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return Detail::ReadHttpAnswer(answer, address);
    }
    throw Error(Format("{0} could not be reached: {1}.", address, lastError));
}

}  // namespace

std::vector<std::uint8_t> Download(std::string_view address) {
    const std::size_t scheme = address.find("://");
    const std::string name = scheme == std::string_view::npos ? std::string() : Lower(address.substr(0, scheme));
    const std::string_view rest = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
    if (name == "file") {
        return ReadFileAddress(rest, address);
    }
    if (name == "http") {
        return ReadHttpAddress(rest, address);
    }
    throw Error(Format("The address {0} cannot be downloaded: only file:// and http:// addresses can.", address));
}

namespace Detail {

std::vector<std::uint8_t> ReadHttpAnswer(std::string_view answer, std::string_view address) {
    const std::size_t headEnd = answer.find("\r\n\r\n");
    if (!answer.starts_with("HTTP/") || headEnd == std::string_view::npos) {
        throw Error(Format("{0} did not answer in HTTP.", address));
    }
    const std::string_view head = answer.substr(0, headEnd);
    const std::string_view statusLine = head.substr(0, head.find("\r\n"));
    const std::size_t codeStart = statusLine.find(' ');
    // In "HTTP/1.0 404 Not Found" the first space is at 8, so the three characters from 9 give
    // 404. A line without a space gives 0, which is refused below, as are redirects, which are not
    // followed.
    const int code =
        codeStart == std::string_view::npos ? 0 : std::atoi(std::string(statusLine.substr(codeStart + 1, 3)).c_str());
    if (code < 200 || code > 299) {
        const std::string_view status =
            codeStart == std::string_view::npos ? statusLine : statusLine.substr(codeStart + 1);
        throw Error(Format("{0} answered {1}.", address, std::string(status)));
    }
    std::string_view body = answer.substr(headEnd + 4);
    const std::string lowerHead = Lower(head);
    // The leading line break ties the match to the start of a header line, so a longer name ending
    // in the same words does not count.
    if (const std::size_t length = lowerHead.find("\r\ncontent-length:"); length != std::string::npos) {
        const std::size_t stated =
            std::strtoull(lowerHead.c_str() + length + std::strlen("\r\ncontent-length:"), nullptr, 10);
        // With 10 bytes stated, 7 received is an error, while of 12 received the first 10 are
        // kept. Without the header, everything after the blank line is the body.
        if (body.size() < stated) {
            throw Error(Format("The download of {0} broke off after {1} of {2} bytes.", address, body.size(), stated));
        }
        body = body.substr(0, stated);
    }
    return {body.begin(), body.end()};
}

}  // namespace Detail

}  // namespace Engine
