#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

/// Whether a texture read from a file holds its pixels from the start, or only the file's bytes until the pixels are
/// first asked for, for runs that may never draw it.
enum class TexturePixels : std::uint8_t { Kept, OnDemand };

/// An image of 8-bit RGBA pixels, rows from the top, shared by every material that shows it.
class Texture {
public:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

    /// Reads a PNG file, with the nine-slice border of its text chunk "border" ("left bottom right top" in pixels).
    /// The colours of its edges spread into the pixels that are wholly transparent, so that filtering and smaller
    /// mipmaps keep the edges' colour instead of darkening them. Throws DataError naming the file when it is
    /// missing, truncated or not an image, whether the pixels are kept or not.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file, const std::string& name,
                                            TexturePixels keep = TexturePixels::Kept);
    /// A texture of one colour, for defaults.
    static std::shared_ptr<Texture> Solid(std::string name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                          std::uint8_t a = 255);

    const std::string& GetName() const { return name; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    /// Decodes the file's bytes again at the first call when the pixels were not kept; from the main thread.
    std::span<const std::uint8_t> GetPixels() const;
    /// Whether the pixels are held now rather than only the file's bytes.
    bool HasPixels() const { return encoded.empty(); }
    /// Pixels to change in place: the card's copy follows at the next frame. Raises the version.
    std::span<std::uint8_t> EditPixels();
    /// Counts the edits, so that the card's copy can follow.
    std::uint64_t GetVersion() const { return version; }
    /// Left, bottom, right and top in pixels; zero for an image without slices.
    Vector4 GetBorder() const { return border; }
    void SetBorder(Vector4 sides) { border = sides; }
    /// Unique in the process, so that caches can key on it.
    std::uint64_t GetId() const { return id; }

private:
    std::string name;
    int width;
    int height;
    mutable std::vector<std::uint8_t> pixels;
    /// The PNG file's bytes while the pixels are not held; empty once they are.
    mutable std::string encoded;
    std::uint64_t id;
    std::uint64_t version = 0;
    Vector4 border{0.0F};
};

/// Writes 8-bit RGBA pixels, rows from the top, as a PNG file. Throws DataError naming the file when it cannot.
void WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels);

}  // namespace Engine
