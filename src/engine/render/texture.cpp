/*
 * Loads PNG images into RGBA textures, hands out their pixels and writes pixels back out as PNG.
 * Loading decodes the image, spreads edge colours into transparent pixels and reads an optional
 * border from the file's text. A texture loaded on demand then drops the pixels and keeps the
 * encoded bytes, which the first request for pixels decodes again. Either the bytes or the pixels
 * are held, and whether the bytes are empty tells which.
 */
#include "engine/render/texture.h"

#include <atomic>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/text.h"

namespace Engine {
namespace {

// Raised before use, so the first texture gets 1 and 0 is never handed out early on. Being atomic,
// it gives distinct ids to textures made on different threads.
std::atomic<std::uint64_t> lastTextureId{0};

/// The text of a PNG's tEXt chunk with that keyword, if it has one.
std::optional<std::string> FindTextChunk(std::string_view png, std::string_view keyword) {
    constexpr std::size_t signature = 8;
    // PNG stores numbers with the highest byte first: the bytes 0, 0, 1, 2 give 258. The cast to
    // unsigned keeps bytes from 128 up from turning negative.
    const auto number = [&png](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8U | static_cast<unsigned char>(png[at + i]);
        }
        return value;
    };
    // A chunk has 12 bytes around its data: length and kind of 4 each before it, a checksum of 4
    // after it. The condition ensures that these fit before the length is read.
    for (std::size_t at = signature; at + 12 <= png.size();) {
        const std::size_t length = number(at);
        const std::string_view kind = png.substr(at + 4, 4);
        // Compares with what is left instead of adding to the position, so a huge length cannot
        // wrap round. In 40 bytes with a chunk at 8, at most 20 bytes of data fit.
        if (length > png.size() - at - 12) {
            break;
        }
        if (kind == "tEXt") {
            const std::string_view body = png.substr(at + 8, length);
            // The keyword ends at a zero byte and the text fills the rest of the chunk. A chunk
            // without that byte is passed over.
            const std::size_t end = body.find('\0');
            if (end != std::string_view::npos && body.substr(0, end) == keyword) {
                return std::string(body.substr(end + 1));
            }
        }
        // Stops at the image data, so a text chunk placed after it is not found.
        if (kind == "IDAT" || kind == "IEND") {
            break;
        }
        at += length + 12;
    }
    return std::nullopt;
}

/// Gives each wholly transparent pixel the mean colour of its visible neighbours, ring by ring, and what stays
/// out of reach the mean of the whole image.
void SpreadEdgeColors(int width, int height, std::vector<std::uint8_t>& pixels) {
    const auto count = static_cast<std::size_t>(width) * height;
    std::vector<std::uint8_t> known(count);
    double sum[3] = {0, 0, 0};
    std::size_t seen = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // An alpha of 1 already counts as visible. Only colours are changed further down, so the
        // transparent pixels stay transparent.
        known[i] = pixels[i * 4 + 3] != 0 ? 1 : 0;
        if (known[i] != 0) {
            for (int c = 0; c < 3; ++c) {
                sum[c] += pixels[i * 4 + c];
            }
            ++seen;
        }
    }
    // With nothing visible there is no colour to spread, and the mean below would divide by zero;
    // with everything visible there is nothing to fill.
    if (seen == 0 || seen == count) {
        return;
    }
    constexpr int rings = 8;
    // Pixels filled in this ring are marked only after the whole image was scanned. Marked at
    // once, they would pass their colour on to the right and downwards within the same ring, and
    // the spread would depend on the scan order.
    std::vector<std::size_t> filled;
    for (int ring = 0; ring < rings; ++ring) {
        filled.clear();
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * width + x;
                if (known[at] != 0) {
                    continue;
                }
                int total[3] = {0, 0, 0};
                int neighbours = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width || ny >= height) {
                            continue;
                        }
                        const std::size_t other = static_cast<std::size_t>(ny) * width + nx;
                        if (known[other] == 1) {
                            for (int c = 0; c < 3; ++c) {
                                total[c] += pixels[other * 4 + c];
                            }
                            ++neighbours;
                        }
                    }
                }
                if (neighbours > 0) {
                    for (int c = 0; c < 3; ++c) {
                        // A whole-number mean, rounded down: reds of 10, 20 and 25 give 18.
                        pixels[at * 4 + c] = static_cast<std::uint8_t>(total[c] / neighbours);
                    }
                    filled.push_back(at);
                }
            }
        }
        for (const std::size_t at : filled) {
            known[at] = 1;
        }
    }
    // Pixels more than eight steps from a visible one, diagonals included, are still unknown here.
    // The mean counts the originally visible pixels only, as the sums were taken before any ring
    // was filled.
    for (std::size_t i = 0; i < count; ++i) {
        if (known[i] == 0) {
            for (int c = 0; c < 3; ++c) {
                pixels[i * 4 + c] = static_cast<std::uint8_t>(sum[c] / static_cast<double>(seen));
            }
        }
    }
}

/// The RGBA pixels of a PNG, the colours of its edges spread into what is wholly transparent.
std::vector<std::uint8_t> DecodePng(std::string_view bytes, const std::string& name, int& width, int& height) {
    int channels = 0;
    // The last argument asks for four channels whatever the image holds, so the size below is
    // always width times height times 4.
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        throw DataError(name, "",
                        Format("The image cannot be read ({0}): export it again as a PNG.", stbi_failure_reason()));
    }
    // Copied so that the decoder's own buffer can be released straight away.
    std::vector<std::uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    SpreadEdgeColors(width, height, pixels);
    return pixels;
}

}  // namespace

Texture::Texture(std::string textureName, int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba)
    : name(std::move(textureName)),
      width(pixelsWide),
      height(pixelsHigh),
      pixels(std::move(rgba)),
      id(++lastTextureId) {
    // The sizes are tested before the product, so a negative one never enters it. An image of 2 by
    // 3 needs 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        throw Error(Format("The texture \"{0}\" needs {1} by {2} RGBA pixels, but was given {3} bytes.", name, width,
                           height, pixels.size()));
    }
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file, const std::string& name,
                                          TexturePixels keep) {
    std::string bytes = ReadFile(file);
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels = DecodePng(bytes, name, width, height);
    auto texture = std::make_shared<Texture>(name, width, height, std::move(pixels));
    if (const std::optional<std::string> border = FindTextChunk(bytes, "border")) {
        const std::vector<std::string> words = Split(*border, ' ');
        Vector4 sides{0.0F};
        bool fits = words.size() == 4;
        // Ends at the first word that is no number or is negative. The order is left, bottom,
        // right, top, so x and z share the width and y and w the height. For 16 by 12 pixels, "4 6
        // 4 6" just fits with sums of 8 and 12, while "10 0 8 0" fails with 18.
        for (std::size_t i = 0; fits && i < 4; ++i) {
            const std::optional<int> side = ParseInt(words[i]);
            fits = side.has_value() && *side >= 0;
            sides[static_cast<int>(i)] = fits ? static_cast<float>(*side) : 0.0F;
        }
        if (!fits || sides.x + sides.z > static_cast<float>(width) || sides.y + sides.w > static_cast<float>(height)) {
            throw DataError(
                name, "border",
                Format("\"{0}\" is no \"left bottom right top\" in whole pixels that fit into the image.", *border));
        }
        texture->SetBorder(sides);
    }
    if (keep == TexturePixels::OnDemand) {
        // Decoded once all the same, so that a broken file is told at once and not at its first drawing.
        texture->pixels = std::vector<std::uint8_t>();
        texture->encoded = std::move(bytes);
    }
    return texture;
}

// Fills the mutable members behind a const call and takes no lock. The size decoded here is
// dropped, since the same bytes already gave the texture its width and height.
std::span<const std::uint8_t> Texture::GetPixels() const {
    if (!encoded.empty()) {
        int decodedWidth = 0;
        int decodedHeight = 0;
        pixels = DecodePng(encoded, name, decodedWidth, decodedHeight);
        // Emptied only after decoding succeeded, so an exception leaves the texture still holding
        // its bytes.
        encoded = std::string();
    }
    return pixels;
}

std::span<std::uint8_t> Texture::EditPixels() {
    // Decodes first if need be; otherwise a later GetPixels would overwrite the edits. The version
    // rises with the call and not with the writing, so each new round of edits needs its own call.
    GetPixels();
    ++version;
    return pixels;
}

std::shared_ptr<Texture> Texture::Solid(std::string name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a) {
    return std::make_shared<Texture>(std::move(name), 1, 1, std::vector<std::uint8_t>{r, g, b, a});
}

void WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels) {
    std::string bytes;
    // Captures nothing, so it can be passed as a plain function pointer; the string to fill
    // arrives as the context.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The size is checked first, so the encoder never reads past the span. The image is encoded in
    // memory, and a failure throws before anything is written to the file.
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4 ||
        stbi_write_png_to_func(append, &bytes, width, height, 4, pixels.data(), width * 4) == 0) {
        throw DataError(file.generic_string(), "", "The picture could not be encoded as a PNG.");
    }
    WriteFile(file, bytes);
}

}  // namespace Engine
