#include "engine/render/texture.h"

#include <atomic>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace Engine {
namespace {

std::atomic<std::uint64_t> lastTextureId{0};

}  // namespace

Texture::Texture(std::string textureName, int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba)
    : name(std::move(textureName)),
      width(pixelsWide),
      height(pixelsHigh),
      pixels(std::move(rgba)),
      id(++lastTextureId) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        throw Error(Format("The texture \"{0}\" needs {1} by {2} RGBA pixels, but was given {3} bytes.", name, width,
                           height, pixels.size()));
    }
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file, const std::string& name) {
    const std::string bytes = ReadFile(file);
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        throw DataError(name, "",
                        Format("The image cannot be read ({0}): export it again as a PNG.", stbi_failure_reason()));
    }
    std::vector<std::uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return std::make_shared<Texture>(name, width, height, std::move(pixels));
}

std::shared_ptr<Texture> Texture::Solid(std::string name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a) {
    return std::make_shared<Texture>(std::move(name), 1, 1, std::vector<std::uint8_t>{r, g, b, a});
}

void WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels) {
    std::string bytes;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4 ||
        stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4) == 0) {
        throw DataError(file.generic_string(), "", "The picture could not be encoded as a PNG.");
    }
    WriteFile(file, bytes);
}

}  // namespace Engine
