/*
 * Checks rich text tags, line layout, errors on bad fonts and the layout after a change of screen
 * size, on the shared `UiTest` fixture. The layout tests set a text, read back its glyphs with
 * their boxes, lines and colours, and compare these with the rectangle or with the font's own
 * metrics. The font test writes broken files into the fixture's content folder and expects a
 * `DataError` that names the right one.
 */
#include "engine/core/errors.h"
#include "ui_fixture.h"

namespace Engine {
namespace {

using Testing::UiTest;

// Gives eight digits with the alpha last, so opaque red reads #FF0000FF.
std::string Hex(Color color) {
    return color.ToHex();
}

TEST_F(UiTest, TagsColourEmboldenAndLinkTheirGlyphsAndStayInTheStoredText) {
    const std::string white = Hex(Color::White());
    // A tag left open runs to the end of the text, and closing an inner colour brings the outer
    // one back. What isn't a known tag or colour stays as plain letters: "<i>a</i>" shows all its
    // 8 characters. Blanks get no glyph, so "a < b" has three. The named green is (0, 0.8, 0), not
    // full green.
    const struct {
        std::string text;
        std::string shown;
        /// Per shown glyph: its colour, B where bold, and its link after a colon.
        std::vector<std::string> glyphs;
    } cases[] = {
        {"ab", "ab", {white, white}},
        {"<color=#FF0000>a</color>b", "ab", {"#FF0000FF", white}},
        {"<color=#00FF0080>a", "a", {"#00FF0080"}},
        {"<color=green>a<color=#0000FF>b</color>c",
         "abc",
         {Hex(Color(0, 0.8F, 0)), "#0000FFFF", Hex(Color(0, 0.8F, 0))}},
        {"a<b>b</b>c", "abc", {white, white + " B", white}},
        {"<b>a<link=shop>b", "ab", {white + " B", white + " B:shop"}},
        {"<link=\"more\">a</link>b", "ab", {white + ":more", white}},
        {"<i>a</i>", "<i>a</i>", std::vector<std::string>(8, white)},
        {"<color=nope>a", "<color=nope>a", std::vector<std::string>(13, white)},
        {"a < b", "a < b", {white, white, white}},
    };
    for (const auto& test : cases) {
        Text& text = AddText(canvasObject, test.text, {2000, 200});
        // The stored text keeps its tags, also where the shown text drops them.
        EXPECT_EQ(text.GetText(), test.text);
        EXPECT_EQ(text.GetShownText(), test.shown) << test.text;
        std::vector<std::string> glyphs;
        for (const TextGlyph& glyph : text.GetGlyphs()) {
            glyphs.push_back(Hex(glyph.color) + (glyph.bold ? " B" : "") +
                             (glyph.link.empty() ? "" : ":" + glyph.link));
        }
        EXPECT_EQ(glyphs, test.glyphs) << test.text;
    }
}

TEST_F(UiTest, LinesWrapAtBlanksAlignInTheRectangleAndSpaceByTheFont) {
    Text& text = AddText(canvasObject, "one two three four five six", {400, 600});
    const auto lineOf = [&text](std::size_t glyph) { return text.GetGlyphs().at(glyph).line; };
    // The right edge of the widest line: the largest x + width over the glyph boxes.
    const auto right = [](const std::vector<TextGlyph>& glyphs) {
        float edge = 0.0F;
        for (const TextGlyph& glyph : glyphs) {
            edge = std::max(edge, glyph.box.x + glyph.box.width);
        }
        return edge;
    };
    ASSERT_GT(text.GetLineCount(), 1);
    // Words stay whole: every line begins with the first letter of a word.
    std::vector<char32_t> firsts;
    // A glyph starts a line if it is the first of all or its line differs from that of the glyph
    // before it. As blanks have no glyphs, this is the first letter shown on the line.
    for (std::size_t i = 0; i < text.GetGlyphs().size(); ++i) {
        if (i == 0 || lineOf(i) != lineOf(i - 1)) {
            firsts.push_back(text.GetGlyphs()[i].code);
        }
    }
    for (const char32_t first : firsts) {
        EXPECT_TRUE(first == U'o' || first == U't' || first == U'f' || first == U's') << static_cast<char>(first);
    }
    EXPECT_LE(right(text.GetGlyphs()), 400.0F);
    EXPECT_LE(text.GetPreferredSize().x, 400.0F);

    // Right and centred lines end at and around the middle; bottom text sits on the rectangle's bottom.
    text.SetText("ab");
    text.SetHorizontalAlignment(HorizontalAlignment::Right);
    EXPECT_NEAR(right(text.GetGlyphs()), 400.0F, 6.0F);
    text.SetHorizontalAlignment(HorizontalAlignment::Center);
    // The reference is into the text's own glyphs, so it is used before the next change lays the
    // text out again.
    const auto& centred = text.GetGlyphs();
    EXPECT_NEAR((centred.front().box.x + right(centred)) / 2.0F, 200.0F, 6.0F);
    // 60 is the size `AddText` sets by default, and the metrics have to be taken at that same
    // size. A text without a font of its own is measured by the default font.
    const FontMetrics metrics = text.GetFont() ? text.GetFont()->GetMetrics(60) : Font::GetDefault()->GetMetrics(60);
    text.SetVerticalAlignment(VerticalAlignment::Top);
    const float top = text.GetGlyphs().front().box.y;
    text.SetVerticalAlignment(VerticalAlignment::Bottom);
    // y grows upwards, so going from top to bottom lowers the glyph by the free height, 600 less
    // the ascender and the descender, which counts as a positive depth. Hence the minus sign.
    EXPECT_NEAR(text.GetGlyphs().front().box.y - top, -(600.0F - metrics.ascender - metrics.descender), 1.0F);

    // Line spacing scales the distance between baselines; a newline always breaks; a word wider than the line
    // breaks inside.
    text.SetVerticalAlignment(VerticalAlignment::Top);
    text.SetText("a\na");
    const float single = text.GetGlyphs()[0].box.y - text.GetGlyphs()[1].box.y;
    EXPECT_NEAR(single, metrics.lineHeight, 1.0F);
    // A plain field, like `wrap` below: no setter runs, so the next read of the glyphs has to
    // notice the change by itself.
    text.lineSpacing = 2.0F;
    EXPECT_NEAR(text.GetGlyphs()[0].box.y - text.GetGlyphs()[1].box.y, 2.0F * metrics.lineHeight, 1.0F);
    // Twenty letters without a blank leave no word boundary to break at.
    text.SetText("mmmmmmmmmmmmmmmmmmmm");
    EXPECT_GT(text.GetLineCount(), 1);
    EXPECT_LE(right(text.GetGlyphs()), 400.0F);
    text.wrap = false;
    EXPECT_EQ(text.GetLineCount(), 1);
}

TEST_F(UiTest, ADamagedOrMissingFontNamesItsFile) {
    // Each broken file is cut from the real font or made up, so they fail at different depths: a
    // third of the data, the first 200 bytes, 4000 equal bytes and nothing at all.
    const std::string whole = ReadFile(folder / "fonts/Dosis-ExtraBold.otf");
    const struct {
        std::string name;
        std::string bytes;
    } cases[] = {
        {"fonts/Truncated.otf", whole.substr(0, whole.size() / 3)},
        {"fonts/Header.otf", whole.substr(0, 200)},
        {"fonts/Garbage.ttf", std::string(4000, 'x')},
        {"fonts/Empty.ttf", ""},
    };
    for (const auto& test : cases) {
        Write(test.name, test.bytes);
        try {
            // The second argument is the name the error must report, in place of the full path of
            // the temporary folder.
            const auto font = Font::Load(folder / test.name, test.name);
            // What opens must still draw its glyphs.
            font->GetGlyph(U'A', 40);
            ADD_FAILURE() << test.name << " was read";
        } catch (const DataError& error) {
            // Another kind of exception isn't caught here and fails the test.
            EXPECT_EQ(error.GetFile(), test.name);
        }
    }
    // A font of the content opens its files as it is read, so that the content check finds what is wrong.
    const struct {
        std::string text;
        std::string file;
        std::string field;
    } assets[] = {
        {R"({"type": "Font", "file": "fonts/Lost.otf"})", "Fonts/Asset.json", "file"},
        {R"({"type": "Font", "file": "fonts/Dosis-ExtraBold.otf", "boldFile": "fonts/Lost.otf"})", "Fonts/Asset.json",
         "boldFile"},
        {R"({"type": "Font"})", "Fonts/Asset.json", ""},
        {R"({"type": "Font", "file": "fonts/Truncated.otf"})", "fonts/Truncated.otf", ""},
    };
    for (const auto& test : assets) {
        // The same asset is written over for each case, so a load has to read the file afresh
        // after a failed one.
        Write("Fonts/Asset.json", test.text);
        try {
            Resources::Load<Font>("Fonts/Asset");
            ADD_FAILURE() << test.text << " was read";
        } catch (const DataError& error) {
            EXPECT_EQ(error.GetFile(), test.file) << test.text;
            EXPECT_EQ(error.GetField(), test.field) << test.text;
        }
    }
    // A good asset under the same name must load after the failures, and its glyph must have a
    // width to advance by.
    Write("Fonts/Asset.json", R"({"type": "Font", "file": "fonts/Dosis-ExtraBold.otf"})");
    EXPECT_GT(Resources::Load<Font>("Fonts/Asset")->GetGlyph(U'A', 40).advance, 0.0F);
}

TEST_F(UiTest, ANewScreenSizeLaysImagesAndTextOutAgainAtItsOwnSharpness) {
    Object& bar = app.world.CreateObject("Bar", &canvasObject);
    auto& rect = bar.AddComponent<RectTransform>();
    // Stretched along the canvas's top edge with the pivot at the top centre. The width is the
    // canvas's less 100, which leaves 50 on each side.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5F, 1});
    rect.SetSizeDelta({-100, 200});
    bar.AddComponent<Image>();
    Text& text = AddText(bar, "Coins 1250 and more", {600, 200});
    ui.SetScreen({1080, 1920});
    // Measured at the reference size as the yardstick for the other screens.
    const int lines = text.GetLineCount();
    const float glyphHigh = text.GetGlyphs().front().box.height;

    for (const Vector2& screen : {Vector2(540, 960), Vector2(1080, 2520)}) {
        ui.SetScreen(screen);
        // The canvas scales by the width alone: 540 gives 0.5, while 1080 by 2520 gives 1 and just
        // a taller canvas. At 540 the bar runs from 25 to 515 pixels.
        const float scale = screen.x / 1080.0F;
        // Corner 0 is the bottom left and corner 2 the top right, in screen pixels.
        const auto corners = rect.GetWorldCorners();
        EXPECT_NEAR(corners[2].y, screen.y, 0.01F);
        EXPECT_NEAR(corners[0].x, 50.0F * scale, 0.01F);
        EXPECT_NEAR(corners[2].x, screen.x - 50.0F * scale, 0.01F);
        // The glyphs are rasterised at the size they show at, so they keep their size in canvas units.
        EXPECT_EQ(text.GetLineCount(), lines);
        // Boxes are in canvas units, so unlike the corners they aren't multiplied by the scale.
        EXPECT_NEAR(text.GetGlyphs().front().box.height, glyphHigh, glyphHigh * 0.1F);
    }
}

}  // namespace
}  // namespace Engine
