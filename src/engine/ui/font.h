#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/asset.h"
#include "engine/scene/type_builder.h"

namespace Engine {

/// A glyph rasterised at one pixel size, as it lies in its font's atlas. Sizes and offsets are in pixels.
struct FontGlyph {
    /// From the pen on the baseline to the bitmap's bottom left.
    Vector2 offset{0.0F};
    Vector2 size{0.0F};
    /// In the atlas, from 0 to 1.
    Rect uv;
    float advance = 0.0F;
};

/// Lines of a font at one pixel size.
struct FontMetrics {
    /// Above the baseline, positive.
    float ascender = 0.0F;
    /// Below the baseline, positive.
    float descender = 0.0F;
    float lineHeight = 0.0F;
};

/// A typeface read from a TrueType or OpenType file of the content, as a settings asset:
/// `{"type": "Font", "file": "fonts/Dosis-ExtraBold.otf"}`. Glyphs are rasterised when first asked for, at the
/// pixel size that they show at, plain and outlined, into one atlas that every text of the font draws from; bold
/// is the face thickened, unless `boldFile` names a face of its own.
class Font final : public Asset {
public:
    static void Describe(TypeBuilder<Font>& type);

    Font();
    ~Font() override;

    /// Reads a font file; throws DataError naming `name` when it is missing, truncated or no font. A font of the
    /// content reads its files when first used, with the same error.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, const std::string& name);
    /// The font that texts without one use: the content's "Fonts/Default", loaded once.
    static std::shared_ptr<const Font> GetDefault();

    const std::string& GetName() const;
    FontMetrics GetMetrics(int pixelSize) const;
    /// Rasterises the glyph into the atlas the first time; `outline` in pixels gives its outline's shape instead.
    const FontGlyph& GetGlyph(char32_t code, int pixelSize, bool bold = false, int outline = 0) const;
    /// The pen's move between two glyphs beyond their advances, in pixels.
    float GetKerning(char32_t left, char32_t right, int pixelSize, bool bold = false) const;
    /// White pixels whose alpha is the glyphs' coverage; its pixels change as glyphs are added.
    std::shared_ptr<const Texture> GetAtlas() const;

    /// Opens the files as the font is read from data, so that a missing or damaged one shows at once, naming it.
    void CheckRead(const DataNode& node) const override;

    /// Content paths of the font files.
    std::string file;
    std::string boldFile;

private:
    struct Faces;

    /// Opens the files at the first use.
    Faces& GetFaces() const;

    mutable std::unique_ptr<Faces> faces;
};

}  // namespace Engine
