/*
 * Turns characters into bitmaps with FreeType, packs them into one texture and tells where each
 * lies and how far the pen moves. The public calls reach the FreeType state through GetFaces,
 * which opens the content files on first use unless Load has filled it already. GetGlyph looks in
 * a cache first; on a miss Rasterise draws the glyph, Place finds room for it and Copy writes its
 * coverage. Since that may replace the atlas with a taller one, fetch a text's glyphs before
 * calling GetAtlas.
 */
#include "engine/ui/font.h"

#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/data.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"

namespace Engine {
namespace {

// The width stays fixed, so that Grow can copy the old rows as one block and leave horizontal
// coordinates alone. The height doubles from 512 up to 4096.
constexpr int atlasWidth = 1024;
constexpr int firstAtlasHeight = 512;
constexpr int largestAtlasHeight = 4096;
/// Empty pixels around each glyph, so that filtering never reaches a neighbour.
constexpr int padding = 2;
constexpr int smallestPixelSize = 2;
constexpr int largestPixelSize = 512;

/// FreeType counts in 64ths of a pixel.
float FromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0F;
}

// Packs the character into bits 0 to 31, the size from bit 32, the outline from bit 42 and bold
// into bit 63. The fields stay apart only if the caller clamps first, as GetGlyph does: a size of
// 512 takes bits 32 to 41, an outline of 255 ends at bit 49.
std::uint64_t GlyphKey(char32_t code, int pixelSize, bool bold, int outline) {
    return static_cast<std::uint64_t>(code) | static_cast<std::uint64_t>(pixelSize) << 32U |
           static_cast<std::uint64_t>(outline) << 42U | (bold ? 1ULL << 63U : 0ULL);
}

}  // namespace

// The FreeType state of one font. FreeType does not copy the data of a face opened from memory, so
// `bytes` and `boldBytes` must stay unchanged while their faces are open.
struct Font::Faces {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    std::string bytes;
    std::string boldBytes;
    FT_Face face = nullptr;
    FT_Face boldFace = nullptr;
    std::string name;
    std::unordered_map<std::uint64_t, FontGlyph> glyphs;
    std::shared_ptr<Texture> atlas;
    // Glyphs stand on shelves filled from left to right: penX is the next free column, shelfY the
    // shelf's top row, shelfHeight its tallest glyph so far.
    int penX = padding;
    int shelfY = padding;
    int shelfHeight = 0;
    int sizeSet = 0;
    FT_Face sizedFace = nullptr;

    Faces() {
        if (FT_Init_FreeType(&library) != 0) {
            throw Error("FreeType cannot start.");
        }
        FT_Stroker_New(library, &stroker);
        atlas = std::make_shared<Texture>(
            "", atlasWidth, firstAtlasHeight,
            std::vector<std::uint8_t>(static_cast<std::size_t>(atlasWidth) * firstAtlasHeight * 4, 255));
        ClearAlpha(*atlas, 0);
    }
    Faces(const Faces&) = delete;
    Faces& operator=(const Faces&) = delete;
    ~Faces() {
        // Faces and stroker go before the library that made them; the byte strings are destroyed
        // after this body, when no face reads them any more.
        for (FT_Face open : {face, boldFace}) {
            if (open != nullptr) {
                FT_Done_Face(open);
            }
        }
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }

    static void ClearAlpha(Texture& texture, int fromRow) {
        const std::span<std::uint8_t> pixels = texture.EditPixels();
        for (std::size_t at = static_cast<std::size_t>(fromRow) * texture.GetWidth() * 4 + 3; at < pixels.size();
             at += 4) {
            pixels[at] = 0;
        }
    }

    /// Opens a face from bytes that stay with it, and checks that its glyphs can be read, so that a damaged file
    /// fails here and not halfway through a label.
    FT_Face Open(const std::string& data, const std::string& fileName) {
        FT_Face opened = nullptr;
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(data.data()),
                               static_cast<FT_Long>(data.size()), 0, &opened) != 0) {
            throw DataError(fileName, "", "The font cannot be read: it is truncated or no TrueType or OpenType font.");
        }
        // The caller has not stored the face yet, so the destructor would miss it; it has to be
        // closed before the throw.
        const auto fail = [&](std::string_view what) {
            FT_Done_Face(opened);
            throw DataError(fileName, "", Format("The font is damaged: {0}. Install or copy it again.", what));
        };
        if (FT_Set_Pixel_Sizes(opened, 0, 32) != 0) {
            fail("it has no scalable outlines");
        }
        // The literal's closing zero is part of the range, hence the break. A character that the
        // font lacks is skipped, so a font without Latin letters can still pass.
        for (const char32_t code : U"AaOg0.?") {
            if (code == 0) {
                break;
            }
            const FT_UInt index = FT_Get_Char_Index(opened, code);
            if (index == 0) {
                continue;
            }
            if (FT_Load_Glyph(opened, index, FT_LOAD_TARGET_LIGHT) != 0 ||
                FT_Render_Glyph(opened->glyph, FT_RENDER_MODE_NORMAL) != 0) {
                fail(Format("its glyph for '{0}' cannot be drawn", static_cast<char>(code)));
            }
        }
        return opened;
    }

    FT_Face Pick(bool bold) { return bold && boldFace != nullptr ? boldFace : face; }

    void SetSize(FT_Face chosen, int pixelSize) {
        // A face keeps its size between calls, so whatever reads glyphs, metrics or kerning must
        // come through here first.
        if (sizedFace != chosen || sizeSet != pixelSize) {
            FT_Set_Pixel_Sizes(chosen, 0, static_cast<FT_UInt>(pixelSize));
            sizedFace = chosen;
            sizeSet = pixelSize;
        }
    }

    /// A place in the atlas for a bitmap, the atlas growing downwards when it is full.
    std::optional<std::pair<int, int>> Place(int width, int height) {
        if (width + 2 * padding > atlasWidth) {
            return std::nullopt;
        }
        // With the pen at 1000, a glyph 30 wide would need 1032 columns, so it starts a new shelf.
        // If the old one began at row 2 and its tallest glyph has 40 rows, the new one begins at
        // row 44.
        if (penX + width + padding > atlasWidth) {
            shelfY += shelfHeight + padding;
            penX = padding;
            shelfHeight = 0;
        }
        while (shelfY + height + padding > atlas->GetHeight()) {
            if (atlas->GetHeight() >= largestAtlasHeight) {
                return std::nullopt;
            }
            Grow();
        }
        const std::pair<int, int> at{penX, shelfY};
        penX += width + padding;
        shelfHeight = std::max(shelfHeight, height);
        return at;
    }

    /// Doubles the atlas's height; the glyphs keep their pixels, and their coordinates follow.
    void Grow() {
        // A glyph at row 256 of 512 has a uv.y of 0.5; at height 1024 the same row is 0.25, hence
        // the halving below. The cached glyphs change in place, so references from GetGlyph see
        // the new values, while coordinates copied earlier fit only the earlier texture.
        const int oldHeight = atlas->GetHeight();
        const int newHeight = oldHeight * 2;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(atlasWidth) * newHeight * 4, 255);
        std::ranges::copy(atlas->GetPixels(), pixels.begin());
        atlas = std::make_shared<Texture>(name, atlasWidth, newHeight, std::move(pixels));
        ClearAlpha(*atlas, oldHeight);
        for (auto& [key, glyph] : glyphs) {
            glyph.uv.y /= 2.0F;
            glyph.uv.height /= 2.0F;
        }
    }

    void Copy(const FT_Bitmap& bitmap, int x, int y) {
        const std::span<std::uint8_t> pixels = atlas->EditPixels();
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            // The atlas's rows run from the top, as the bitmap's do.
            std::uint8_t* target = pixels.data() + (static_cast<std::size_t>(y + row) * atlasWidth + x) * 4;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                target[column * 4 + 3] = source[column];
            }
        }
    }

    FontGlyph Rasterise(char32_t code, int pixelSize, bool bold, int outline) {
        FT_Face chosen = Pick(bold);
        SetSize(chosen, pixelSize);
        FontGlyph result;
        // A character missing from the face is no error here: FreeType loads its glyph 0 instead.
        // Embedded bitmaps are refused because thickening and stroking need an outline.
        if (FT_Load_Char(chosen, code, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
            return result;
        }
        FT_GlyphSlot slot = chosen->glyph;
        result.advance = FromFixed(slot->advance.x);
        if (bold && chosen != boldFace && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // A face thickened by a twentieth of its size on each side reads as its bold.
            const FT_Pos strength = pixelSize * 64 / 20;
            // At 40 pixels the strength is 40 * 64 / 20 = 128, two pixels. The outline is moved
            // back by half of that to stay centred, and the advance grows by the same two pixels.
            FT_Outline_Embolden(&slot->outline, strength);
            FT_Outline_Translate(&slot->outline, -strength / 2, -strength / 2);
            result.advance += FromFixed(strength);
        }
        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(slot, &glyph) != 0) {
            return result;
        }
        if (outline > 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The radius is in 64ths too, so an outline of 2 passes 128. The call takes the outer
            // border and replaces the glyph with it; the advance stays that of the plain letter,
            // so that both line up.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1);
        }
        // On success the bitmap replaces the glyph and the old one is freed; on failure the old
        // one is still ours to release.
        if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
            FT_Done_Glyph(glyph);
            return result;
        }
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
        const int width = static_cast<int>(bitmap.width);
        const int height = static_cast<int>(bitmap.rows);
        // A space has no pixels and keeps only its advance, as does a glyph that Place finds no
        // room for.
        if (width > 0 && height > 0) {
            if (const auto at = Place(width, height)) {
                Copy(bitmap, at->first, at->second);
                // Read after Place, which may have grown the atlas; the height from before would
                // give wrong coordinates.
                const auto atlasHigh = static_cast<float>(atlas->GetHeight());
                result.offset = {static_cast<float>(bitmapGlyph->left),
                                 static_cast<float>(bitmapGlyph->top) - static_cast<float>(height)};
                result.size = {static_cast<float>(width), static_cast<float>(height)};
                // The uv's y counts from the atlas's top row, as its pixels do.
                result.uv = {static_cast<float>(at->first) / atlasWidth, static_cast<float>(at->second) / atlasHigh,
                             static_cast<float>(width) / atlasWidth, static_cast<float>(height) / atlasHigh};
            }
        }
        FT_Done_Glyph(glyph);
        return result;
    }
};

void Font::Describe(TypeBuilder<Font>& type) {
    type.Field("file", &Font::file).Field("boldFile", &Font::boldFile);
}

void Font::CheckRead(const DataNode& node) const {
    if (file.empty()) {
        node.Fail("A font names its \"file\" in the content.");
    }
    for (const auto& [contentPath, field] : {std::pair{&file, "file"}, std::pair{&boldFile, "boldFile"}}) {
        if (!contentPath->empty() && !Content::Current().FindFile(*contentPath, "")) {
            node[field].Fail("There is no font file \"{0}\" in the content.", *contentPath);
        }
    }
    GetFaces();
}

// Both are defined here, where Faces is complete, because the unique_ptr needs the whole type to
// delete it.
Font::Font() = default;
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& path, const std::string& name) {
    auto font = std::make_shared<Font>();
    // With `faces` filled here, GetFaces returns at once and never looks at `file` or `boldFile`,
    // so bold is always the thickened face.
    font->faces = std::make_unique<Faces>();
    font->faces->name = name;
    if (!std::filesystem::is_regular_file(path)) {
        throw DataError(name, "", "There is no such font file.");
    }
    font->faces->bytes = ReadFile(path);
    font->faces->face = font->faces->Open(font->faces->bytes, name);
    return font;
}

std::shared_ptr<const Font> Font::GetDefault() {
    return Resources::Load<Font>("Fonts/Lettering");
}

Font::Faces& Font::GetFaces() const {
    if (faces) {
        return *faces;
    }
    // Built aside and stored only once every file has opened, so that after an error the next call
    // starts afresh.
    auto opened = std::make_unique<Faces>();
    const std::string owner = GetPath().empty() ? file : GetPath();
    opened->name = file;
    const auto read = [&](const std::string& contentPath, std::string& bytes, std::string_view field) {
        const std::optional<std::filesystem::path> found = Content::Current().FindFile(contentPath, "");
        if (!found) {
            throw DataError(owner, field, Format("There is no font file \"{0}\" in the content.", contentPath));
        }
        bytes = ReadFile(*found);
        return contentPath;
    };
    // Open takes the bytes by reference, and `read` fills them while the arguments are evaluated,
    // so they are there before Open's body runs.
    opened->face = opened->Open(opened->bytes, read(file, opened->bytes, "file"));
    if (!boldFile.empty()) {
        opened->boldFace = opened->Open(opened->boldBytes, read(boldFile, opened->boldBytes, "boldFile"));
    }
    faces = std::move(opened);
    return *faces;
}

const std::string& Font::GetName() const {
    return GetFaces().name;
}

FontMetrics Font::GetMetrics(int pixelSize) const {
    Faces& open = GetFaces();
    pixelSize = std::clamp(pixelSize, smallestPixelSize, largestPixelSize);
    open.SetSize(open.face, pixelSize);
    // These metrics belong to the size just set. FreeType counts the descender as negative below
    // the baseline, hence the sign.
    const FT_Size_Metrics& metrics = open.face->size->metrics;
    return {FromFixed(metrics.ascender), -FromFixed(metrics.descender), FromFixed(metrics.height)};
}

const FontGlyph& Font::GetGlyph(char32_t code, int pixelSize, bool bold, int outline) const {
    Faces& open = GetFaces();
    pixelSize = std::clamp(pixelSize, smallestPixelSize, largestPixelSize);
    outline = std::clamp(outline, 0, 255);
    const std::uint64_t key = GlyphKey(code, pixelSize, bold, outline);
    if (const auto found = open.glyphs.find(key); found != open.glyphs.end()) {
        return found->second;
    }
    // Rasterise finishes before the insertion, so Grow never walks the map while it changes. An
    // empty result is cached as well, and the reference survives later insertions, as an
    // unordered_map does not move its elements.
    return open.glyphs.emplace(key, open.Rasterise(code, pixelSize, bold, outline)).first->second;
}

float Font::GetKerning(char32_t left, char32_t right, int pixelSize, bool bold) const {
    Faces& open = GetFaces();
    FT_Face chosen = open.Pick(bold);
    if (!FT_HAS_KERNING(chosen)) {
        return 0.0F;
    }
    open.SetSize(chosen, std::clamp(pixelSize, smallestPixelSize, largestPixelSize));
    FT_Vector kerning{};
    FT_Get_Kerning(chosen, FT_Get_Char_Index(chosen, left), FT_Get_Char_Index(chosen, right), FT_KERNING_DEFAULT,
                   &kerning);
    // Stays zero if FreeType fails, since the vector starts at zero.
    return FromFixed(kerning.x);
}

std::shared_ptr<const Texture> Font::GetAtlas() const {
    return GetFaces().atlas;
}

}  // namespace Engine
