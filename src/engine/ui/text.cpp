/*
 * Turns a tagged UTF-8 string into placed glyphs and those into textured quads. ParseTags takes
 * the tags out and gives each character its style; LayOutGlyphs breaks the characters into lines,
 * places them in raster pixels and converts the visible ones to canvas units; AddGeometry draws
 * from the pixel placement. The layout is kept together with the inputs it was made from and
 * rebuilt when one of them differs, so setters need not mark it, and whatever reads it calls
 * LayOutGlyphs first.
 */
#include "engine/ui/text.h"

#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

/// One character as the tags left it.
struct Styled {
    char32_t code = 0;
    std::optional<Color> color;
    bool bold = false;
    // Empty outside a link.
    std::string link;
};

/// The next code point of UTF-8 at `at`, moving past it; a broken sequence gives U+FFFD for its first byte.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80U) {
        ++at;
        return lead;
    }
    std::size_t extra = 0;
    char32_t code = 0;
    // The lead byte's high bits tell how many bytes follow and its low bits begin the code. For
    // 0xC3 0xA9 one byte follows: 3 shifted by six, with 0x29 in the low bits, gives U+00E9.
    if ((lead & 0xE0U) == 0xC0U) {
        extra = 1;
        code = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        extra = 2;
        code = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        extra = 3;
        code = lead & 0x07U;
    } else {
        // A continuation byte without a lead, or a byte that cannot begin a sequence.
        ++at;
        return U'\uFFFD';
    }
    // The sequence would run past the end of the text.
    if (at + extra >= text.size()) {
        ++at;
        return U'\uFFFD';
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0U) != 0x80U) {
            // Moves past the first byte alone, so that what broke the sequence is still read: 0xE2
            // followed by an A gives U+FFFD and then the A.
            ++at;
            return U'\uFFFD';
        }
        code = code << 6U | (next & 0x3FU);
    }
    at += extra + 1;
    return code;
}

std::string_view Unquote(std::string_view value) {
    // The length check keeps a lone quote mark from serving as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

/// The characters of a text with its tags taken out and applied. A tag that is not known, or a colour that is
/// not one, stays as text.
std::vector<Styled> ParseTags(std::string_view text) {
    std::vector<Styled> characters;
    // Open colours and links are stacks, so that closing an inner tag brings the outer one back.
    std::vector<Color> colors;
    std::vector<std::string> links;
    int bold = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '<') {
            const std::size_t end = text.find('>', at);
            // A bracket that is never closed is plain text.
            if (end != std::string_view::npos) {
                const std::string_view tag = text.substr(at + 1, end - at - 1);
                bool known = true;
                if (tag.starts_with("color=")) {
                    if (const std::optional<Color> color = Color::FromName(tag.substr(6))) {
                        colors.push_back(*color);
                    } else {
                        known = false;
                    }
                } else if (tag == "/color") {
                    // A closing tag with nothing open has no effect but is still taken out of the
                    // text.
                    if (!colors.empty()) {
                        colors.pop_back();
                    }
                } else if (tag == "b") {
                    ++bold;
                } else if (tag == "/b") {
                    // Held at zero, since a surplus closing tag would otherwise cancel the next
                    // opening one.
                    bold = std::max(bold - 1, 0);
                } else if (tag.starts_with("link=")) {
                    links.emplace_back(Unquote(tag.substr(5)));
                } else if (tag == "/link") {
                    if (!links.empty()) {
                        links.pop_back();
                    }
                } else {
                    // The bracket alone is then read as a character and parsing goes on right
                    // behind it. In "a < b <b>c" the first bracket finds the far end of the real
                    // tag, is rejected and stays, and the real tag is still recognised.
                    known = false;
                }
                if (known) {
                    at = end + 1;
                    continue;
                }
            }
        }
        Styled styled;
        styled.code = NextCodePoint(text, at);
        if (!colors.empty()) {
            styled.color = colors.back();
        }
        styled.bold = bold > 0;
        if (!links.empty()) {
            styled.link = links.back();
        }
        characters.push_back(std::move(styled));
    }
    return characters;
}

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u00A0';
}

}  // namespace

/// The glyphs of the last layout, in pixels of the raster size, with what it was made from.
struct Text::Layout {
    struct Placed {
        char32_t code;
        /// The pen on the baseline, in pixels from the rectangle's top left.
        Vector2 pen;
        bool bold;
        std::optional<Color> color;
        std::string link;
        int line;
    };

    // What the layout depends on.
    std::string text;
    // Serves as a key to compare; the font itself is fetched again for drawing.
    const Font* font = nullptr;
    int pixelSize = 0;
    float scale = 0.0F;
    Rect rect;
    bool wrap = false;
    float lineSpacing = 0.0F;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;

    std::vector<Placed> placed;
    std::vector<TextGlyph> glyphs;
    int lines = 0;
    Vector2 preferred{0.0F};
};

void Text::Describe(TypeBuilder<Text>& type) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("horizontalAlignment", &Text::horizontalAlignment)
        .Field("verticalAlignment", &Text::verticalAlignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
}

void Text::SetText(std::string value) {
    text = std::move(value);
}

std::string Text::GetShownText() const {
    std::string shown;
    // Encodes each code point again, the reverse of NextCodePoint: U+20AC becomes 0xE2 0x82 0xAC.
    // A broken byte of the source comes out as the three bytes of U+FFFD.
    for (const Styled& styled : ParseTags(text)) {
        const char32_t code = styled.code;
        if (code < 0x80) {
            shown += static_cast<char>(code);
        } else if (code < 0x800) {
            shown += static_cast<char>(0xC0 | (code >> 6U));
            shown += static_cast<char>(0x80 | (code & 0x3FU));
        } else if (code < 0x10000) {
            shown += static_cast<char>(0xE0 | (code >> 12U));
            shown += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
            shown += static_cast<char>(0x80 | (code & 0x3FU));
        } else {
            shown += static_cast<char>(0xF0 | (code >> 18U));
            shown += static_cast<char>(0x80 | ((code >> 12U) & 0x3FU));
            shown += static_cast<char>(0x80 | ((code >> 6U) & 0x3FU));
            shown += static_cast<char>(0x80 | (code & 0x3FU));
        }
    }
    return shown;
}

const std::vector<TextGlyph>& Text::GetGlyphs() {
    LayOutGlyphs();
    // Refers into the kept layout, whose glyphs are replaced when it is next rebuilt.
    return layout->glyphs;
}

int Text::GetLineCount() {
    LayOutGlyphs();
    return layout->lines;
}

Vector2 Text::GetPreferredSize() {
    LayOutGlyphs();
    return layout->preferred;
}

std::optional<std::string> Text::FindLinkAt(Vector2 point) {
    auto* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    // Brings the transform and the rectangle up to date before the point is taken into their
    // space.
    rect->LayOut();
    const Matrix4 toLocal = GetTransform().GetWorldToLocal();
    const Vector2 local(toLocal * Vector4(point, 0.0F, 1.0F));
    // Blanks have no glyph here, so a point in the gap between two words of a link finds nothing.
    for (const TextGlyph& glyph : GetGlyphs()) {
        if (!glyph.link.empty() && local.x >= glyph.box.x && local.x <= glyph.box.x + glyph.box.width &&
            local.y >= glyph.box.y && local.y <= glyph.box.y + glyph.box.height) {
            return glyph.link;
        }
    }
    return std::nullopt;
}

void Text::LayOutGlyphs() {
    if (!layout) {
        layout = std::make_shared<Layout>();
    }
    std::shared_ptr<const Font> shownFont = font ? font : Font::GetDefault();
    auto* rectTransform = GetComponent<RectTransform>();
    const Rect rect = rectTransform != nullptr ? rectTransform->GetRect() : Rect{};
    const Canvas* canvas = GetObject().GetComponentInParent<Canvas>(true);
    // Glyphs are rasterised at the size they show at on the screen, so that they stay sharp at any resolution.
    const float scale = canvas != nullptr ? std::max(canvas->GetScaleFactor(), 1e-3F) : 1.0F;
    // A font size of 20 at a scale of 1.5 is rasterised at 30 pixels.
    const int pixelSize = std::max(static_cast<int>(std::lround(fontSize * scale)), 1);
    Layout& last = *layout;
    // A finished layout has at least one line, even for an empty text, so a line count of zero
    // marks one that was never made.
    if (last.text == text && last.font == shownFont.get() && last.pixelSize == pixelSize && last.scale == scale &&
        last.rect == rect && last.wrap == wrap && last.lineSpacing == lineSpacing &&
        last.horizontal == horizontalAlignment && last.vertical == verticalAlignment && last.lines > 0) {
        return;
    }
    last = Layout{};
    last.text = text;
    last.font = shownFont.get();
    last.pixelSize = pixelSize;
    last.scale = scale;
    last.rect = rect;
    last.wrap = wrap;
    last.lineSpacing = lineSpacing;
    last.horizontal = horizontalAlignment;
    last.vertical = verticalAlignment;
    if (!shownFont) {
        // Counts as finished, so that it is not made again on each call; a font that turns up
        // later differs from the null kept here.
        last.lines = 1;
        return;
    }
    const Font& face = *shownFont;
    const FontMetrics metrics = face.GetMetrics(pixelSize);
    const float lineHeight = metrics.lineHeight * lineSpacing;
    // Line breaking and placement work in raster pixels, as the glyph advances do.
    const float width = rect.width * scale;
    const std::vector<Styled> characters = ParseTags(text);

    // Lines by their characters' ranges, broken at blanks where a word would pass the width.
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };
    std::vector<Line> lines;
    const auto advanceOf = [&](std::size_t i) {
        const Styled& styled = characters[i];
        float advance = face.GetGlyph(styled.code, pixelSize, styled.bold).advance;
        // Kerning belongs to a pair, so it is added to the first of the two, and not across a line
        // break.
        if (i + 1 < characters.size() && characters[i + 1].code != U'\n') {
            advance += face.GetKerning(styled.code, characters[i + 1].code, pixelSize, styled.bold);
        }
        return advance;
    };
    // Measured once by index, so that breaking, aligning and placing agree on the same widths.
    std::vector<float> advances(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) {
        advances[i] = characters[i].code == U'\n' ? 0.0F : advanceOf(i);
    }
    /// The width of a line without the blanks at its end.
    const auto measure = [&](std::size_t begin, std::size_t end) {
        // Blanks at the end would push a centred or right-aligned line away from where its visible
        // text should stand.
        while (end > begin && IsBlank(characters[end - 1].code)) {
            --end;
        }
        float sum = 0.0F;
        for (std::size_t i = begin; i < end; ++i) {
            sum += advances[i];
        }
        return sum;
    };
    // The current line starts at begin and is pen wide so far; lastBreak is the index after its
    // latest blank, where the next line could start.
    std::size_t begin = 0;
    float pen = 0.0F;
    std::size_t lastBreak = std::string::npos;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t code = characters[i].code;
        if (code == U'\n') {
            // The line break itself belongs to no line, and two in a row give an empty line of
            // zero width.
            lines.push_back({begin, i, measure(begin, i)});
            begin = i + 1;
            pen = 0.0F;
            lastBreak = std::string::npos;
            continue;
        }
        if (IsBlank(code)) {
            // A blank does not wrap by itself: it may hang over the edge, where it is neither seen
            // nor measured.
            lastBreak = i + 1;
            pen += advances[i];
            continue;
        }
        // The last condition gives each line at least one character, so a rectangle narrower than
        // a glyph still makes progress. The small allowance keeps rounding from wrapping a text
        // whose rectangle is just its preferred width.
        if (wrap && width > 0.0F && pen + advances[i] > width + 0.01F && i > begin) {
            // Back to the last blank, or inside a word that fills the line by itself.
            const std::size_t breakAt = lastBreak != std::string::npos && lastBreak > begin ? lastBreak : i;
            lines.push_back({begin, breakAt, measure(begin, breakAt)});
            begin = breakAt;
            lastBreak = std::string::npos;
            pen = 0.0F;
            // Characters after the break move to the new line and count towards its width. With
            // advances of 10 and a width of 45, "aa bb" overflows at the second b: the first line
            // measures 20 without its blank, and the pen starts again at 10 for the b carried
            // over.
            for (std::size_t j = begin; j < i; ++j) {
                pen += advances[j];
            }
        }
        pen += advances[i];
    }
    // Added even when empty, so there is at least one line and the count less one below cannot
    // wrap around.
    lines.push_back({begin, characters.size(), measure(begin, characters.size())});

    // Line spacing counts between baselines alone. Three lines with an ascender of 16, a descender
    // of 4 and a line height of 24 make 16 + 4 + 48 = 68.
    const float blockHeight = metrics.ascender + metrics.descender + static_cast<float>(lines.size() - 1) * lineHeight;
    const float height = rect.height * scale;
    float top = 0.0F;
    if (verticalAlignment == VerticalAlignment::Middle) {
        // Negative for a block taller than the rectangle, which then spills equally above and
        // below.
        top = (height - blockHeight) * 0.5F;
    } else if (verticalAlignment == VerticalAlignment::Bottom) {
        top = height - blockHeight;
    }
    float widest = 0.0F;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.width);
        float x = 0.0F;
        if (horizontalAlignment == HorizontalAlignment::Center) {
            x = (width - line.width) * 0.5F;
        } else if (horizontalAlignment == HorizontalAlignment::Right) {
            x = width - line.width;
        }
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        x = std::round(x);
        // Rounded from the exact position of each line, so that the rounding does not add up down
        // the block.
        const float baseline = std::round(top + metrics.ascender + static_cast<float>(l) * lineHeight);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Styled& styled = characters[i];
            last.placed.push_back(
                {styled.code, {x, baseline}, styled.bold, styled.color, styled.link, static_cast<int>(l)});
            x += advances[i];
        }
    }
    last.lines = static_cast<int>(lines.size());
    // Back in canvas units. With wrapping on, this is the size as wrapped at the present width,
    // not that of the unbroken text.
    last.preferred = Vector2(widest, blockHeight) / scale;

    // The same glyphs in the rectangle's own space, in canvas units.
    for (const Layout::Placed& placed : last.placed) {
        const FontGlyph& glyph = face.GetGlyph(placed.code, pixelSize, placed.bold);
        // A character without a visible shape has already moved the pen and needs no box.
        if (glyph.size.x <= 0.0F || IsBlank(placed.code)) {
            continue;
        }
        TextGlyph shown;
        shown.code = placed.code;
        // The pen is measured downwards from the top and the box upwards, so the sign turns. With
        // the rectangle's top at 50, a baseline of 30, an offset of -5 and a scale of 2, the box
        // starts at 50 - 17.5 = 32.5.
        const Vector2 corner(placed.pen.x + glyph.offset.x, -placed.pen.y + glyph.offset.y);
        shown.box = {rect.x + corner.x / scale, rect.y + rect.height + corner.y / scale, glyph.size.x / scale,
                     glyph.size.y / scale};
        shown.color = placed.color.value_or(color);
        shown.bold = placed.bold;
        shown.line = placed.line;
        shown.link = placed.link;
        last.glyphs.push_back(std::move(shown));
    }
}

void Text::AddGeometry(InterfaceGeometry& geometry) {
    LayOutGlyphs();
    std::shared_ptr<const Font> shownFont = font ? font : Font::GetDefault();
    if (!shownFont || layout->placed.empty()) {
        return;
    }
    const Font& face = *shownFont;
    const Layout& shown = *layout;
    const float scale = shown.scale;
    const float alpha = CanvasGroup::GetAlphaAt(GetObject());
    const Rect& rect = shown.rect;
    const auto quad = [&](const Layout::Placed& placed, const FontGlyph& glyph, Color tint) {
        // Worked out again instead of reusing the kept boxes, since an outlined glyph comes with
        // an offset and a size of its own.
        const Vector2 corner(placed.pen.x + glyph.offset.x, -placed.pen.y + glyph.offset.y);
        geometry.AddQuad({rect.x + corner.x / scale, rect.y + rect.height + corner.y / scale, glyph.size.x / scale,
                          glyph.size.y / scale},
                         glyph.uv, tint);
    };
    // Outlines first, under every glyph, so that one glyph's outline never covers its neighbour.
    const int outline = outlineWidth > 0.0F ? std::max(static_cast<int>(std::lround(outlineWidth * scale)), 1) : 0;
    // Every glyph is in the atlas before the first quad takes its place there, as a growing atlas moves them.
    for (const Layout::Placed& placed : shown.placed) {
        face.GetGlyph(placed.code, shown.pixelSize, placed.bold);
        if (outline > 0) {
            face.GetGlyph(placed.code, shown.pixelSize, placed.bold, outline);
        }
    }
    if (outline > 0) {
        Color tint = outlineColor;
        tint.a *= alpha;
        for (const Layout::Placed& placed : shown.placed) {
            const FontGlyph& glyph = face.GetGlyph(placed.code, shown.pixelSize, placed.bold, outline);
            if (glyph.size.x > 0.0F && !IsBlank(placed.code)) {
                quad(placed, glyph, tint);
            }
        }
    }
    for (const Layout::Placed& placed : shown.placed) {
        const FontGlyph& glyph = face.GetGlyph(placed.code, shown.pixelSize, placed.bold);
        if (glyph.size.x > 0.0F && !IsBlank(placed.code)) {
            // A tag's colour replaces the text's but is still faded by the text's alpha. An opaque
            // tag in a text of alpha 0.5 under groups of alpha 0.5 is drawn at 0.25.
            Color tint = placed.color
                             ? Color(placed.color->r, placed.color->g, placed.color->b, placed.color->a * color.a)
                             : color;
            tint.a *= alpha;
            quad(placed, glyph, tint);
        }
    }
    // Taken after the glyphs, which may have grown the atlas into a new texture.
    geometry.texture = face.GetAtlas();
}

}  // namespace Engine
