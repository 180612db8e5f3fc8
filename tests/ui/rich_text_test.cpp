/*
 * Checks how marked-up text is split into runs that share one colour, size and style. The table
 * feeds raw strings straight to the parser with a fixed base colour and size, and compares the
 * runs in order. The last test goes through a Text component, where runs and plain text must
 * follow changes to its public fields.
 */
#include "UITestSupport.h"

#include <fmt/format.h>

namespace {
using namespace engine;
using namespace qel::test;

struct WantRun {
    std::string text;
    std::string color;  // "" for the text's own colour, else "#RRGGBBAA"
    int size;
    bool bold, italic;
};

struct RichCase {
    const char* name;
    std::string raw;
    std::vector<WantRun> runs;
};

// Comparing colours as bytes hides float rounding and makes a failure print in the same form as
// the table.
std::string Hex(Color c) {
    auto b = c.ToBytes();
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", b.r, b.g, b.b, b.a);
}

// A grey that no tag in the table uses, so a run that wrongly keeps or loses a tag's colour shows
// up.
const Color kBase(0.5f, 0.5f, 0.5f, 1);

// Size 20 is the base size passed to the parser. Closing a tag restores the value outside it, as
// with the red "c" after the nested blue. A tag that is unknown, malformed or closes nothing stays
// as literal text and does not split its run, so "a</b>c" is one run. Empty stretches give no run
// at all.
const RichCase kRichCases[] = {
    {"Plain", "abc", {{"abc", "", 20, false, false}}},
    {"Empty", "", {}},
    {"HexColour", "x<color=#FF4E4E>12</color>y",
     {{"x", "", 20, false, false}, {"12", "#FF4E4EFF", 20, false, false}, {"y", "", 20, false, false}}},
    {"HexColourWithAlpha", "<color=#00FF0080>g</color>", {{"g", "#00FF0080", 20, false, false}}},
    {"NamedColour", "<color=red>r</color><color=lightblue>b</color>",
     {{"r", "#FF0000FF", 20, false, false}, {"b", "#ADD8E6FF", 20, false, false}}},
    {"SizeBoldItalicNest", "<size=30>A<b>B<i>C</i></b></size>D",
     {{"A", "", 30, false, false}, {"B", "", 30, true, false}, {"C", "", 30, true, true}, {"D", "", 20, false, false}}},
    {"NestedColoursRestoreTheOuter", "<color=red>a<color=blue>b</color>c</color>",
     {{"a", "#FF0000FF", 20, false, false}, {"b", "#0000FFFF", 20, false, false}, {"c", "#FF0000FF", 20, false, false}}},
    {"UnclosedTagRunsToTheEnd", "a<b>bc", {{"a", "", 20, false, false}, {"bc", "", 20, true, false}}},
    {"UnknownTagStaysText", "<u>x</u>", {{"<u>x</u>", "", 20, false, false}}},
    {"BadColourStaysText", "<color=#12>x</color>", {{"<color=#12>x</color>", "", 20, false, false}}},
    {"BadSizeStaysText", "<size=big>x", {{"<size=big>x", "", 20, false, false}}},
    {"StrayCloseStaysText", "a</b>c", {{"a</b>c", "", 20, false, false}}},
    {"LoneAngleBracket", "1 < 2 > 0", {{"1 < 2 > 0", "", 20, false, false}}},
    {"EmptyColouredRunVanishes", "<color=red></color>x", {{"x", "", 20, false, false}}},
    {"Utf8Passes", "<b>Привет</b>", {{"Привет", "", 20, true, false}}},
};

class UIRichTextTable : public qel::test::UIFixture, public ::testing::WithParamInterface<RichCase> {};

TEST_P(UIRichTextTable, Runs) {
    const RichCase& c = GetParam();
    auto runs = Text::ParseRichText(c.raw, kBase, 20);
    // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        const WantRun& want = c.runs[i];
        EXPECT_EQ(runs[i].text, want.text);
        // Checked apart from the colour itself, since a tag could name the very colour the text
        // already has.
        EXPECT_EQ(runs[i].colorFromTag, !want.color.empty());
        EXPECT_EQ(Hex(runs[i].color), want.color.empty() ? Hex(kBase) : want.color);
        EXPECT_EQ(runs[i].fontSize, want.size);
        EXPECT_EQ(runs[i].bold, want.bold);
        EXPECT_EQ(runs[i].italic, want.italic);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, UIRichTextTable, ::testing::ValuesIn(kRichCases),
                         [](const ::testing::TestParamInfo<RichCase>& i) { return std::string(i.param.name); });

class UIText : public qel::test::UIFixture {};

TEST_F(UIText, RichTextOffKeepsTagsAndRunsFollowChanges) {
    auto* t = CreateUIObject("t")->AddComponent<Text>();
    t->text = "<b>x</b>";
    EXPECT_EQ(t->plainText(), "x");
    // A plain field write, with no call to announce it: the next read must already reflect the
    // change, even though the tags were parsed once above.
    t->supportRichText = false;
    EXPECT_EQ(t->plainText(), "<b>x</b>");
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_FALSE(t->runs()[0].bold);
    // Same for the colour, which is copied into the runs and so has to be renewed there.
    t->color = Color(1, 0, 0, 1);
    EXPECT_EQ(t->runs()[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(t->text, "<b>x</b>");  // the raw text is kept
}

}  // namespace
