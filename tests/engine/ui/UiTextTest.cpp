// Rich text, wrapping, alignment, and what happens without a font file.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/PlatformLog.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIResources.h"
#include "engine/ui/Utf8.h"

using namespace engine;
using uitest::UiScene;

// The base style is size 10 and not bold. The last character shows whether a style ended: in
// "<size=30>a</size>b" the b is back at 10, while an unclosed tag runs on to the end of the text.
TEST(UiRichText, TagsStyleCharactersAndUnknownTagsStayAsText) {
    struct Case {
        const char* text;
        std::string visible;
        int firstColored; // index of the first coloured char, -1 none
        float lastSize;
        bool lastBold;
    };
    const Case cases[] = {
        {"a<color=#FF0000>b</color>c", "abc", 1, 10, false},
        {"<size=30>a</size>b", "ab", -1, 10, false},
        {"<size=30>ab", "ab", -1, 30, false},
        {"<b>x</b>y<b>z", "xyz", -1, 10, true},
        {"<color=red>r", "r", 0, 10, false},
        {"a<wave>b", "a<wave>b", -1, 10, false},
        {"a<color=#zz>b", "a<color=#zz>b", -1, 10, false},
        {"a < b", "a < b", -1, 10, false},
    };
    for (const Case& c : cases) {
        auto chars = ParseRichText(utf8::Decode(c.text), 10, false, true);
        std::u32string vis;
        int first = -1;
        for (size_t i = 0; i < chars.size(); ++i) {
            // Rebuilds the text without its tags. The index of the first coloured character counts
            // visible characters, so in the first case it is 1, for the b.
            vis.push_back(chars[i].cp);
            if (chars[i].color && first < 0) first = static_cast<int>(i);
        }
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8::Encode(vis), c.visible);
        EXPECT_EQ(first, c.firstColored);
        // back() needs at least one character, so every text in the table must leave something
        // visible.
        EXPECT_FLOAT_EQ(chars.back().size, c.lastSize);
        EXPECT_EQ(chars.back().bold, c.lastBold);
    }
    auto plain = ParseRichText(utf8::Decode("<b>x</b>"), 10, false, false);
    // With tags switched off they count as ordinary text: 3 + 1 + 4 characters.
    EXPECT_EQ(plain.size(), 8u);
}

TEST(UiText, WrapsWordsAndAlignsInsideTheRect) {
    UiScene ui;
    RectTransform* rt = ui.Box("Label", nullptr, 100, 100, 120, 200);
    Text* t = ui.scene.CreateObject("T", rt->transform())->AddComponent<Text>();
    t->rectTransform()->Stretch();
    t->text = "grow the little tree";
    t->fontSize = 20;
    t->alignment = TextAnchor::UpperCenter;
    UIResources& res = ui.scene.Service<UIResources>();
    // The label's rectangle must be known before glyphs are placed, since both the wrapping and
    // the alignment depend on its width.
    ui.canvas->Layout();
    t->LayoutGlyphs(res);
    // Reports the lines of the latest LayoutGlyphs call, so it is read after one here and again
    // once wrapping is turned off.
    int wrapped = t->lineCount();
    EXPECT_GE(wrapped, 2);
    for (const auto& g : t->LayoutGlyphs(res)) {
        EXPECT_GE(g.rect.xMin, -1.0f);
        // Glyph rectangles are relative to the text's own 120x200 rectangle, not to the screen,
        // where the box starts at 100. One unit of overhang is allowed on each side checked.
        EXPECT_LE(g.rect.xMax, 121.0f);
        EXPECT_LE(g.rect.yMax, 201.0f);
    }
    t->wrap = false;
    t->LayoutGlyphs(res);
    EXPECT_EQ(t->lineCount(), 1);
    // Twice the window: glyphs are rasterised twice as big, not stretched.
    ui.scene.screen().width = 2560;
    ui.scene.screen().height = 1440;
    // Measured before the canvas is laid out again, so it still has the old scale of 1 although
    // the window has already grown.
    float h1 = t->LayoutGlyphs(res).front().rect.height();
    ui.canvas->Layout();
    float h2 = t->LayoutGlyphs(res).front().rect.height();
    EXPECT_NEAR(h2, 2 * h1, 2.0f);
    UIDrawList list;
    Canvas::BuildDrawList(ui.scene, list);
    EXPECT_NE(list.commands().back().textureId, 0);
}

TEST(UiText, MissingFontFallsBackWithALogLine) {
    std::vector<std::string> lines;
    auto id = PlatformLog::Get().Subscribe([&](const LogMessage& m) { lines.push_back(m.text); });
    UIResources res;
    // The first path is missing and the second is a system font, so this test needs DejaVu Sans
    // installed at that place.
    res.RegisterFontFile("Nope", "/nonexistent/font.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    res.RegisterFontFile("Nothing", "/nonexistent/a.ttf", "/nonexistent/b.ttf");
    Font& f = res.GetFont("Nope");
    EXPECT_TRUE(f.loaded());
    EXPECT_NE(f.GetGlyph(U'A', 16), nullptr);
    Font& none = res.GetFont("Nothing");
    EXPECT_FALSE(none.loaded());
    // A font that failed to load is still returned as an object but gives null glyphs, so whoever
    // draws with it has to check.
    EXPECT_EQ(none.GetGlyph(U'A', 16), nullptr);
    // The subscriber holds a reference to a local vector, so it must go before the function
    // returns. A failing ASSERT returns at once, which is why this stands above it.
    PlatformLog::Get().Unsubscribe(id);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[0].find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(UiText, IconFontHasTheToolGlyphs) {
    UIResources res;
    Font& icons = res.GetFont("Icons");
    // The cast makes a failure print the code point as a hexadecimal number.
    for (char32_t cp : {U'\ue14e', U'\ue5d2', U'\ue01f', U'\ue798'}) EXPECT_TRUE(icons.HasGlyph(cp)) << std::hex << static_cast<uint32_t>(cp);
}
