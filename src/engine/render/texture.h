#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

/// An image of 8-bit RGBA pixels, rows from the top, shared by every material that shows it.
class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

    /// Reads a PNG file. Throws DataError naming the file when it is missing, truncated or not an image.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, const std::string& name);
    /// A texture of one colour, for defaults.
    static std::shared_ptr<Texture> Solid(std::string name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255);

    const std::string& GetName() const { return name; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    std::span<const std::uint8_t> GetPixels() const { return pixels; }
    /// Unique in the process, so that caches can key on it.
    std::uint64_t GetId() const { return id; }

private:
    std::string name;
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
    std::uint64_t id;
};

/// Writes 8-bit RGBA pixels, rows from the top, as a PNG file. Throws DataError naming the file when it cannot.
void WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels);

}  // namespace Engine
