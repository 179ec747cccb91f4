/*
 * Draws an SVG with the external program rsvg-convert and stores the root's border attribute
 * inside the resulting PNG. The border is read from the SVG text, checked against the size in the
 * drawn PNG's header, and then spliced in as a text chunk. The target is written last, so a
 * failure before that leaves it untouched.
 */
#include "bake/images/bake_image.h"

#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace Kestrova::Bake {
namespace {

using Engine::DataError;

/// The signature and the header chunk, which every PNG file starts with, and two places in them.
constexpr size_t pngHeaderSize = 33;
// 8 bytes of signature, 4 of chunk length and 4 of chunk type come before the width; the height
// follows 4 bytes later.
constexpr size_t widthOffset = 16;
constexpr size_t heightOffset = 20;

constexpr std::string_view borderAttribute = "data-border";

/// Runs the converter with an argument list, so that no shell ever reads a file's name.
std::string Rasterise(const std::filesystem::path& source) {
    std::array<int, 2> pipeEnds{};
    // Close-on-exec keeps the child from inheriting the pipe's own descriptors. The copy made on
    // its standard output does not carry the flag and stays open.
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) {
        throw DataError(source.string(), "", "Cannot open a pipe: " + std::generic_category().message(errno));
    }
    const auto [readEnd, writeEnd] = pipeEnds;
    std::string program = "rsvg-convert";
    std::string input = std::filesystem::absolute(source).string();
    const std::array<char*, 3> arguments{program.data(), input.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, STDOUT_FILENO);
    pid_t process = 0;
    const int failure = posix_spawnp(&process, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy must be closed before reading, or the loop below would never see the end
    // of the data.
    close(writeEnd);

    std::string png;
    std::array<char, 16384> buffer{};
    // The pipe is emptied before waiting for the process, since a child that fills the pipe blocks
    // until someone reads.
    for (ssize_t count = 0; (count = read(readEnd, buffer.data(), buffer.size())) > 0;) {
        png.append(buffer.data(), static_cast<size_t>(count));
    }
    close(readEnd);

    // Checked after both ends are closed, so that the throw leaks no descriptor.
    if (failure != 0) {
        throw DataError(source.string(), "",
                        "Cannot run rsvg-convert (install librsvg2-bin): " + std::generic_category().message(failure));
    }
    int status = 0;
    if (waitpid(process, &status, 0) != process || status != 0 || png.size() < pngHeaderSize) {
        throw DataError(source.string(), "", "rsvg-convert could not draw it.");
    }
    return png;
}

// Looks in the root's opening tag alone. A missing attribute gives npos, and a search for a quote
// from there finds nothing either, which ends as no border. Either kind of quote is taken, and the
// value runs to the next one of the same kind.
std::optional<std::string> FindBorder(std::string_view svg) {
    const size_t start = std::min(svg.find("<svg"), svg.size());
    const std::string_view root = svg.substr(start, svg.find('>', start) - start);
    const size_t quote = root.find_first_of("\"'", root.find(borderAttribute));
    if (quote == std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(root.substr(quote + 1, root.find(root[quote], quote + 1) - quote - 1));
}

std::int64_t ReadBigEndian(std::string_view bytes, size_t offset) {
    std::int64_t value = 0;
    for (const char byte : bytes.substr(offset, 4)) {
        // Through unsigned char, since a byte above 127 could otherwise count as negative and
        // spoil the higher bits.
        value = value << 8 | static_cast<unsigned char>(byte);
    }
    return value;
}

std::string BigEndian(size_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A word that is no number becomes -1 and fails the range check. The count is tested first because
// the minimum of an empty list is undefined. On an image 16 wide, left 10 and right 10 make 20 and
// do not fit.
bool BorderFits(std::string_view border, std::string_view png) {
    std::vector<std::int64_t> sides;
    for (const std::string& word : Engine::Split(border, ' ')) {
        sides.push_back(Engine::ParseInt(word).value_or(-1));
    }
    return sides.size() == 4 && std::ranges::min(sides) >= 0 &&
           sides[0] + sides[2] <= ReadBigEndian(png, widthOffset) &&
           sides[1] + sides[3] <= ReadBigEndian(png, heightOffset);
}

// The checksum that PNG uses, worked out bit by bit from the low end.
std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = ~0U;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1U) != 0 ? 0xEDB88320U : 0U);
        }
    }
    return ~crc;
}

std::string TextChunk(const std::string& keyword, const std::string& text) {
    const std::string body = keyword + '\0' + text;
    // The length counts the body alone, while the checksum also covers the type. "border", a zero
    // and "4 4 4 4" give a length of 14.
    return BigEndian(body.size()) + "tEXt" + body + BigEndian(Crc32("tEXt" + body));
}

}  // namespace

void BakeImage(const std::filesystem::path& source, const std::filesystem::path& target) {
    const std::optional<std::string> border = FindBorder(Engine::ReadFile(source));
    std::string png = Rasterise(source);
    if (border) {
        if (!BorderFits(*border, png)) {
            throw DataError(source.string(), borderAttribute,
                            "Expected \"left bottom right top\" in whole pixels that fit into the image.");
        }
        // Directly after the header chunk, which must stay first, and ahead of the image data.
        png.insert(pngHeaderSize, TextChunk("border", *border));
    }
    Engine::WriteFile(target, png);
}

}  // namespace Kestrova::Bake
