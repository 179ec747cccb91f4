#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/settings_asset.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"

namespace Engine {

enum class HorizontalAlignment : std::uint8_t { Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };

/// One glyph as a text lays it out, in the rectangle's own space (the pivot at the origin), in canvas units.
struct TextGlyph {
    char32_t code = 0;
    /// The glyph's box, from its bottom left.
    Rect box;
    Color color = Color::White();
    bool bold = false;
    int line = 0;
    /// The `<link=id>` it lies in; empty outside links.
    std::string link;
};

/// A label laid out in its object's rectangle, from a font rasterised to fit the screen. The text may hold tags,
/// which it keeps as they were written: `<color=#RRGGBB>`, `<color=#RRGGBBAA>` or a named colour
/// (`<color=green>`), `<b>` and `<link=id>`, each ended by `</color>`, `</b>` or `</link>` or by the end of the
/// text. Any other `<...>` shows as it is.
class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& type);

    /// With its tags.
    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// In canvas units: the height from one baseline to the next at a line spacing of 1.
    float GetFontSize() const { return fontSize; }
    void SetFontSize(float size) { fontSize = size; }
    HorizontalAlignment GetHorizontalAlignment() const { return horizontalAlignment; }
    void SetHorizontalAlignment(HorizontalAlignment value) { horizontalAlignment = value; }
    VerticalAlignment GetVerticalAlignment() const { return verticalAlignment; }
    void SetVerticalAlignment(VerticalAlignment value) { verticalAlignment = value; }
    const std::shared_ptr<const Font>& GetFont() const { return font; }
    void SetFont(std::shared_ptr<const Font> value) { font = std::move(value); }

    /// The text without its tags, as it shows.
    std::string GetShownText() const;
    /// The glyphs as laid out now, blanks left out.
    const std::vector<TextGlyph>& GetGlyphs();
    /// The number of lines after wrapping.
    int GetLineCount();
    /// The size that the text takes, in canvas units.
    Vector2 GetPreferredSize();
    /// The id of the link under a screen point, if any.
    std::optional<std::string> FindLinkAt(Vector2 point);

    void AddGeometry(InterfaceGeometry& geometry) override;

    /// Breaks lines at spaces (or inside a word too long for a line) to fit the rectangle's width.
    bool wrap = true;
    /// Times the font size from one baseline to the next.
    float lineSpacing = 1.0F;
    /// Drawn around each glyph under it; a width of 0 draws none.
    Color outlineColor = Color::Black();
    /// In canvas units.
    float outlineWidth = 0.0F;

private:
    struct Layout;

    /// Lays the glyphs out again when anything that they depend on changed.
    void LayOutGlyphs();

    std::string text;
    std::shared_ptr<const Font> font;
    float fontSize = 36.0F;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    std::shared_ptr<Layout> layout;
};

}  // namespace Engine
